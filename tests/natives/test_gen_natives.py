"""The catalogue generator: its output for a small fixture catalogue, its
split of the shipped catalogue, and its refusal of broken catalogues."""
import os
import re
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
ROOT = os.path.join(HERE, "..", "..")
GENERATOR = os.environ.get("TOLVANE_NATIVE_GENERATOR") or \
    os.path.join(ROOT, "binding", "natives", "gen_natives.py")
CATALOGUE = os.environ.get("TOLVANE_CATALOGUE") or os.path.join(ROOT, "binding", "natives", "natives.tsv")
SMALL = os.path.join(FIXTURES, "small.tsv")


def generate(catalogue, output_dir, *options):
    output = os.path.join(output_dir, "NativeRows.inc")
    run = subprocess.run([sys.executable, GENERATOR, *options, catalogue, output],
                         capture_output=True, text=True)
    return run, output


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.readlines()


def test_fixture_gives_the_checked_in_output(tmp_path):
    run, _ = generate(SMALL, tmp_path, "--no-totals", "--row-shards", "2", "--signature-shards", "2")
    assert run.returncode == 0, run.stderr
    expected_dir = os.path.join(FIXTURES, "expected")
    assert sorted(os.listdir(tmp_path)) == sorted(os.listdir(expected_dir))
    for name in os.listdir(expected_dir):
        assert read(tmp_path / name) == read(os.path.join(expected_dir, name)), name


def test_same_input_gives_the_same_bytes_and_an_unchanged_file_is_not_rewritten(tmp_path):
    run, output = generate(SMALL, tmp_path, "--no-totals")
    assert run.returncode == 0, run.stderr
    first = read(output)
    os.utime(output, (1_000_000, 1_000_000))
    run, _ = generate(SMALL, tmp_path, "--no-totals")
    assert run.returncode == 0
    assert read(output) == first
    assert os.stat(output).st_mtime == 1_000_000   # nothing that includes it rebuilds


def test_shipped_catalogue_passes_every_check_and_splits_whole(tmp_path):
    run, output = generate(CATALOGUE, tmp_path, "--row-shards", "3", "--signature-shards", "4")
    assert run.returncode == 0, run.stderr
    rows = [l for l in lines_of(output) if l.startswith("NATIVE(")]
    assert len(rows) == 4824
    assert [int(re.match(r"NATIVE\((\d+),", l).group(1)) for l in rows] == list(range(1, 4825))
    shards = [l for k in range(3) for l in lines_of(tmp_path / f"NativeRows.{k}.inc") if l.startswith("NATIVE(")]
    assert shards == rows
    signatures = [l for k in range(4) for l in lines_of(tmp_path / f"NativeSignatures.{k}.inc")
                  if l.startswith("SIGNATURE(")]
    from_rows = {re.match(r'NATIVE\(\d+, "[^"]*", 0x[0-9A-F]{16}ULL, (.*)\)$', l.strip()).group(1) for l in rows}
    bodies = [re.match(r"SIGNATURE\((.*)\)$", l.strip()).group(1) for l in signatures]
    assert len(bodies) == len(set(bodies)) == 855
    assert set(bodies) == from_rows


def test_rows_keep_hash_digits_and_names(tmp_path):
    run, output = generate(CATALOGUE, tmp_path)
    assert run.returncode == 0, run.stderr
    text = read(output)
    assert 'NATIVE(4723, "TIMESTEP", 0x0000000050597EE2ULL, ResultFloat)\n' in text
    assert 'NATIVE(48, "_0x0032A6DBA562C518", 0x0032A6DBA562C518ULL, ResultVoid)\n' in text
    assert ('NATIVE(3231, "DRAW_MARKER", 0x28477EC23D892089ULL, ResultVoid, Int' + ", Float" * 12 +
            ", Any, Any, Any, Int, Bool, Bool, Int, Bool, CharPtr, CharPtr, Bool)\n") in text


def small_lines():
    return lines_of(SMALL)


def replace_field(line, column, value):
    fields = line.rstrip("\n").split("\t")
    fields[column] = value
    return "\t".join(fields) + "\n"


def small_with(line_number, change):
    lines = small_lines()
    lines[line_number - 1] = change(lines[line_number - 1])
    return lines


BROKEN_SMALL = [
    # what is broken,             catalogue lines,                                              message
    ("duplicate name",            small_with(5, lambda l: replace_field(l, 1, "GET_PLAYER_PED")),
     "small.tsv:5: duplicate name GET_PLAYER_PED (first at line 2)"),
    ("duplicate name later",      small_with(14, lambda l: replace_field(l, 1, "SET_PLAYER_MODEL")),
     "small.tsv:14: duplicate name SET_PLAYER_MODEL (first at line 4)"),
    ("duplicate hash",            small_with(13, lambda l: replace_field(l, 2, "0x00A1CADD00108836")),
     "small.tsv:13: duplicate hash 0x00A1CADD00108836 (first at line 4)"),
    ("nameless row misnamed",     small_with(6, lambda l: replace_field(l, 1, "_0x0032A6DBA562C519")),
     "small.tsv:6: nameless row _0x0032A6DBA562C519 must be named _0x0032A6DBA562C518"),
    ("nameless row in lower case", small_with(6, lambda l: replace_field(l, 1, "_0x0032a6dba562c518")),
     "small.tsv:6: nameless row _0x0032a6dba562c518 must be named _0x0032A6DBA562C518"),
    ("unknown parameter type",    small_with(3, lambda l: replace_field(l, 5, "Cam")),
     "small.tsv:3: unknown parameter type 'Cam'"),
    ("pointer without the blank", small_with(15, lambda l: replace_field(l, 5, "Ped*")),
     "small.tsv:15: unknown parameter type 'Ped*'"),
    ("unknown result class",      small_with(2, lambda l: replace_field(l, 3, "double")),
     "small.tsv:2: unknown result class 'double'"),
    ("result type of another class", small_with(14, lambda l: replace_field(l, 4, "Hash")),
     "small.tsv:14: result type 'Hash' is not of class signed"),
    ("bad hash",                  small_with(2, lambda l: replace_field(l, 2, "0x43a66c31c68491c0")),
     "small.tsv:2: bad hash '0x43a66c31c68491c0'"),
    ("short hash",                small_with(2, lambda l: replace_field(l, 2, "0x43A66C31C68491C")),
     "small.tsv:2: bad hash '0x43A66C31C68491C'"),
    ("bad name",                  small_with(2, lambda l: replace_field(l, 1, "get_player_ped")),
     "small.tsv:2: bad name 'get_player_ped'"),
    ("name reserved by Python",   small_with(2, lambda l: replace_field(l, 1, "__INIT__")),
     "small.tsv:2: bad name '__INIT__'"),
    ("row out of order",          small_with(3, lambda l: replace_field(l, 0, "3")),
     "small.tsv:3: row number 3 out of order, expected 2"),
    ("missing column",            small_with(4, lambda l: "\t".join(l.split("\t")[:6]) + "\n"),
     "small.tsv:4: expected 7 columns, found 6"),
    ("names do not match types",  small_with(4, lambda l: replace_field(l, 6, "player")),
     "small.tsv:4: 2 parameter types but 1 names"),
    ("no header",                 small_lines()[1:],
     "small.tsv:1: header must be row name hash result_class result_type parameter_types parameter_names"),
]


def write_catalogue(tmp_path, name, lines):
    path = tmp_path / name
    path.write_text("".join(lines), encoding="utf-8")
    return str(path)


@pytest.mark.parametrize("what, lines, message", BROKEN_SMALL, ids=[b[0] for b in BROKEN_SMALL])
def test_broken_catalogue_is_refused_naming_the_row(tmp_path, what, lines, message):
    catalogue = write_catalogue(tmp_path, "small.tsv", lines)
    out = tmp_path / "out"
    out.mkdir()
    run, _ = generate(catalogue, out, "--no-totals", "--row-shards", "2", "--signature-shards", "2")
    assert run.returncode == 1
    assert run.stderr.strip() == f"{tmp_path / message}"
    assert os.listdir(out) == []   # nothing written


def shipped_with(change):
    lines = lines_of(CATALOGUE)
    change(lines)
    return lines


def drop_last(lines):
    del lines[-1]


def swap_a_type(lines):
    # row 2 takes a Ped instead of a Player
    lines[2] = lines[2].replace("\tPlayer\t", "\tPed\t")


def add_a_parameter(lines):
    lines[1] = replace_field(replace_field(lines[1], 5, "Player, int"), 6, "player, extra")


def change_a_result(lines):
    lines[1] = replace_field(replace_field(lines[1], 3, "unsigned"), 4, "Hash")


BROKEN_TOTALS = [
    ("a row missing",        drop_last,       "natives.tsv:4824: 4823 rows, expected 4824"),
    ("a parameter too many", add_a_parameter, "natives.tsv:4825: 10140 parameters, expected 10139"),
    ("a type changed",       swap_a_type,     "natives.tsv:4825: 403 parameters of type 'Ped', expected 402"),
    ("a result changed",     change_a_result, "natives.tsv:4825: 1166 rows of result class signed, expected 1167"),
]


@pytest.mark.parametrize("what, change, message", BROKEN_TOTALS, ids=[b[0] for b in BROKEN_TOTALS])
def test_catalogue_with_wrong_totals_is_refused(tmp_path, what, change, message):
    catalogue = write_catalogue(tmp_path, "natives.tsv", shipped_with(change))
    out = tmp_path / "out"
    out.mkdir()
    run, _ = generate(catalogue, out)
    assert run.returncode == 1
    assert run.stderr.strip() == f"{tmp_path / message}"
    assert os.listdir(out) == []


NATIVE_TYPES = os.path.join(ROOT, "native", "NativeTypes.h")


def with_parameters(count):
    return small_with(2, lambda l: replace_field(replace_field(l, 5, ", ".join(["int"] * count)),
                                                 6, ", ".join(f"p{i}" for i in range(count))))


def native_limit():
    found = re.search(r"^inline constexpr int kMaxParameters = (\d+);$", read(NATIVE_TYPES), re.M)
    assert found, "native/NativeTypes.h states the parameter limit"
    return int(found.group(1))


@pytest.mark.parametrize("header", ["default", "given"])
def test_parameter_limit_is_the_native_layers_constant(tmp_path, header):
    # The header that the C++ code sizes its arrays by: the generator takes
    # its limit from there, by default and when CMake names it.
    limit = native_limit()
    options = ["--no-totals"] + (["--limits", NATIVE_TYPES] if header == "given" else [])
    at_limit = write_catalogue(tmp_path, "at.tsv", with_parameters(limit))
    run, _ = generate(at_limit, tmp_path, *options)
    assert run.returncode == 0, run.stderr
    over = write_catalogue(tmp_path, "over.tsv", with_parameters(limit + 1))
    run, _ = generate(over, tmp_path, *options)
    assert run.returncode == 1
    assert run.stderr.strip() == f"{over}:2: {limit + 1} parameters, at most {limit}"


def test_parameter_limit_follows_the_header(tmp_path):
    header = tmp_path / "Limits.h"
    header.write_text("inline constexpr int kMaxParameters = 3;\n")
    catalogue = write_catalogue(tmp_path, "four.tsv", with_parameters(4))
    run, _ = generate(catalogue, tmp_path, "--no-totals", "--limits", str(header))
    assert run.returncode == 1
    assert run.stderr.strip() == f"{catalogue}:2: 4 parameters, at most 3"
    header.write_text("constexpr int kMaxParameters = 3;\n")
    run, _ = generate(catalogue, tmp_path, "--no-totals", "--limits", str(header))
    assert run.returncode == 1
    assert run.stderr.strip() == f"{header}: no line 'inline constexpr int kMaxParameters = N;'"
