"""natives.pyi, generated from the catalogue by gen_stub.py."""
import ast
import os
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
GENERATOR = os.path.join(ROOT, "python", "gen_stub.py")
CATALOGUE = os.environ.get("TOLVANE_CATALOGUE", os.path.join(ROOT, "binding", "natives", "natives.tsv"))
HEADER = "row\tname\thash\tresult_class\tresult_type\tparameter_types\tparameter_names\n"


def generate(tmp_path, catalogue_text=None, catalogue=None):
    if catalogue is None:
        catalogue = tmp_path / "natives.tsv"
        catalogue.write_text(catalogue_text)
    output = tmp_path / "natives.pyi"
    run = subprocess.run([sys.executable, GENERATOR, str(catalogue), str(output)],
                         capture_output=True, text=True)
    return run, output


def test_the_small_catalogue_gives_the_expected_stub(tmp_path):
    run, output = generate(tmp_path, catalogue=os.path.join(HERE, "stub", "small.tsv"))
    assert run.returncode == 0, run.stderr
    with open(os.path.join(HERE, "stub", "small.pyi"), "rb") as expected:
        assert output.read_bytes() == expected.read()


def test_the_output_depends_only_on_the_input(tmp_path):
    (tmp_path / "1").mkdir()
    (tmp_path / "2").mkdir()
    first, out1 = generate(tmp_path / "1", catalogue=CATALOGUE)
    second, out2 = generate(tmp_path / "2", catalogue=CATALOGUE)
    assert first.returncode == second.returncode == 0
    assert out1.read_bytes() == out2.read_bytes()


def _signatures(path):
    tree = ast.parse(open(path).read())
    return {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}


def test_every_native_of_the_catalogue_has_a_positional_only_signature(tmp_path):
    run, output = generate(tmp_path, catalogue=CATALOGUE)
    assert run.returncode == 0, run.stderr
    functions = _signatures(output)
    rows = open(CATALOGUE).read().splitlines()[1:]
    assert len(functions) == len(rows) == 4824
    for row in rows:
        fields = row.split("\t")
        node = functions[fields[1]]
        types = [t for t in fields[5].split(", ") if t]
        assert len(node.args.posonlyargs) == len(types) and not node.args.args
        assert all(a.annotation is not None for a in node.args.posonlyargs)
        assert node.returns is not None


TYPE_CASES = [
    # parameter type, annotation;   result class/type, annotation
    ("Player", "int"), ("BOOL", "int"), ("Hash", "int"), ("float", "float"), ("char *", "str | None"),
    ("int *", "IntOut | None"), ("Vehicle *", "IntOut | None"), ("float *", "FloatOut | None"),
    ("Hash *", "HashOut | None"), ("Any *", "HashOut | NativePointer | None"),
    ("Vector3 *", "Vector3 | None"),
]


@pytest.mark.parametrize("native_type, annotation", TYPE_CASES)
def test_parameter_types_become_python_types(tmp_path, native_type, annotation):
    run, output = generate(tmp_path, HEADER + "1\tF\t0x1\tvoid\tvoid\t%s\tvalue\n" % native_type)
    assert run.returncode == 0, run.stderr
    assert "def F(value: %s, /) -> None:" % annotation in output.read_text()


RESULT_CASES = [("signed\tPed", "int"), ("unsigned\tHash", "int"), ("float\tfloat", "float"),
                ("Vector3\tVector3", "Vector3"), ("string\tchar *", "str | None"),
                ("pointer\tAny *", "NativePointer | None"), ("void\tvoid", "None")]


@pytest.mark.parametrize("result, annotation", RESULT_CASES)
def test_result_classes_become_python_types(tmp_path, result, annotation):
    run, output = generate(tmp_path, HEADER + "1\tF\t0x1\t%s\t\t\n" % result)
    assert run.returncode == 0, run.stderr
    assert "def F() -> %s:" % annotation in output.read_text()


BROKEN = [
    # catalogue text,                                                   reason
    ("row\tname\n",                                                     "natives.tsv:1: header is not"),
    (HEADER + "1\tA\t0x1\tvoid\tvoid\t\n",                              "natives.tsv:2: 6 fields, expected 7"),
    (HEADER + "1\tA\t0x1\tvoid\tvoid\t\t\n2\tA\t0x2\tvoid\tvoid\t\t\n", "natives.tsv:3: duplicate name A"),
    (HEADER + "1\tA\t0x1\tvoid\tvoid\t\t\n2\tB\t0x1\tvoid\tvoid\t\t\n", "natives.tsv:3: duplicate hash 0x1"),
    (HEADER + "1\tA B\t0x1\tvoid\tvoid\t\t\n",                          "natives.tsv:2: native name 'A B' is not"),
    (HEADER + "1\tA\tzz\tvoid\tvoid\t\t\n",                             "natives.tsv:2: hash 'zz' is not hexadecimal"),
    (HEADER + "1\tA\t0x1\tmaybe\tvoid\t\t\n",                           "natives.tsv:2: unknown result class 'maybe'"),
    (HEADER + "1\tA\t0x1\tsigned\tHash\t\t\n",                          "natives.tsv:2: result type 'Hash' does not belong"),
    (HEADER + "1\tA\t0x1\tvoid\tvoid\tint, int\tx\n",                   "natives.tsv:2: 2 parameter types but 1 parameter names"),
    (HEADER + "1\tA\t0x1\tvoid\tvoid\tdouble\tx\n",                     "natives.tsv:2: unknown parameter type 'double'"),
]


@pytest.mark.parametrize("text, reason", BROKEN)
def test_a_broken_catalogue_is_refused_by_line_and_nothing_is_written(tmp_path, text, reason):
    run, output = generate(tmp_path, text)
    assert run.returncode == 1
    assert run.stderr.startswith(reason)
    assert not output.exists()
