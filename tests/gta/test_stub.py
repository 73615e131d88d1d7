"""natives.pyi, generated from the catalogue and the names table by gen_stub.py."""
import ast
import os
import shutil
import subprocess
import sys
import textwrap

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
GENERATOR = os.path.join(ROOT, "python", "gen_stub.py")
CATALOGUE = os.environ.get("TOLVANE_CATALOGUE", os.path.join(ROOT, "binding", "natives", "natives.tsv"))
NAMES = os.environ.get("TOLVANE_NATIVE_NAMES", os.path.join(ROOT, "binding", "natives", "native-names.tsv"))
HEADER = "row\tname\thash\tresult_class\tresult_type\tparameter_types\tparameter_names\n"
NAMES_HEADER = "row\thash\tcatalogue_name\tname\tnamespace\tresult_type\tparameter_types\tparameter_names\n"
SMALL = os.path.join(HERE, "stub", "small.tsv")
SMALL_NAMES = os.path.join(HERE, "stub", "small-names.tsv")


def generate(tmp_path, catalogue_text=None, catalogue=None, names=None):
    """Runs the generator; without a names table, one with no rows."""
    if catalogue is None:
        catalogue = tmp_path / "natives.tsv"
        catalogue.write_text(catalogue_text)
    if names is None:
        names = tmp_path / "native-names.tsv"
        names.write_text(NAMES_HEADER)
    output = tmp_path / "natives.pyi"
    run = subprocess.run([sys.executable, GENERATOR, str(catalogue), str(names), str(output)],
                         capture_output=True, text=True)
    return run, output


def test_the_small_catalogue_gives_the_expected_stub(tmp_path):
    run, output = generate(tmp_path, catalogue=SMALL, names=SMALL_NAMES)
    assert run.returncode == 0, run.stderr
    with open(os.path.join(HERE, "stub", "small.pyi"), "rb") as expected:
        assert output.read_bytes() == expected.read()


def test_the_output_depends_only_on_the_input(tmp_path):
    (tmp_path / "1").mkdir()
    (tmp_path / "2").mkdir()
    first, out1 = generate(tmp_path / "1", catalogue=CATALOGUE, names=NAMES)
    second, out2 = generate(tmp_path / "2", catalogue=CATALOGUE, names=NAMES)
    assert first.returncode == second.returncode == 0
    assert out1.read_bytes() == out2.read_bytes()


def _module(path):
    """The stub's functions, its aliases {alias: function} and its classes
    {class: {attribute: function}}."""
    tree = ast.parse(open(path).read())
    functions = {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}
    aliases = {node.targets[0].id: node.value.id for node in tree.body
               if isinstance(node, ast.Assign) and isinstance(node.value, ast.Name)}
    classes = {node.name: {item.targets[0].id: item.value.id for item in node.body if isinstance(item, ast.Assign)}
               for node in tree.body if isinstance(node, ast.ClassDef)}
    return functions, aliases, classes


def _table(path):
    return [line.split("\t") for line in open(path, encoding="utf-8").read().splitlines()[1:]]


def test_every_native_of_the_catalogue_has_a_positional_only_signature(tmp_path):
    run, output = generate(tmp_path, catalogue=CATALOGUE, names=NAMES)
    assert run.returncode == 0, run.stderr
    functions, aliases, _ = _module(output)
    rows = _table(CATALOGUE)
    assert len(functions) - 1 == len(rows) == 4824      # and invoke
    for fields in rows:
        node = functions[aliases.get(fields[1], fields[1])]
        types = [t for t in fields[5].split(", ") if t]
        assert len(node.args.posonlyargs) == len(types) and not node.args.args
        assert all(a.annotation is not None for a in node.args.posonlyargs)
        assert node.returns is not None


TYPE_CASES = [
    # parameter type, annotation;   result class/type, annotation
    ("Player", "int"), ("BOOL", "int"), ("Hash", "int"), ("float", "float"), ("char *", "str | None"),
    ("int *", "IntOut | IntArrayOut | None"), ("Vehicle *", "IntOut | None"), ("float *", "FloatOut | None"),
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


def _hash_in(node):
    return ast.get_docstring(node).split("hash ")[1].split()[0]


def test_each_native_is_listed_under_todays_name_with_its_older_name_as_alias(tmp_path):
    run, output = generate(tmp_path, catalogue=CATALOGUE, names=NAMES)
    assert run.returncode == 0, run.stderr
    functions, aliases, classes = _module(output)
    catalogue = {fields[1]: fields[2] for fields in _table(CATALOGUE)}
    for row, hash_text, old, new, space, *_ in _table(NAMES):
        top = new if new != old and new not in catalogue else old
        assert _hash_in(functions[top]) == hash_text
        if top != old:
            assert aliases[old] == top
        assert classes[space][new] == top
    assert sum(1 for a in aliases.values() if a in functions) == len(aliases) == 2252


def test_a_todays_name_that_is_another_rows_catalogue_name_keeps_the_catalogue_meaning(tmp_path):
    run, output = generate(tmp_path, catalogue=CATALOGUE, names=NAMES)
    assert run.returncode == 0, run.stderr
    functions, aliases, classes = _module(output)
    name = "USE_PLAYER_COLOUR_INSTEAD_OF_TEAM_COLOUR"
    # The catalogue's row of that name is today's SET_LOCAL_PLAYER_AS_GHOST.
    assert aliases[name] == "SET_LOCAL_PLAYER_AS_GHOST"
    assert _hash_in(functions["SET_LOCAL_PLAYER_AS_GHOST"]) == "0x5FFE9B4144F9712F"
    # The row that has it as today's name keeps its catalogue name at the top.
    assert classes["NETWORK"][name] == "_0x77758139EC9B66C7"
    assert "use NETWORK.%s" % name in ast.get_docstring(functions["_0x77758139EC9B66C7"])


def test_rows_whose_parameter_count_differs_today_keep_the_catalogues_and_show_todays(tmp_path):
    run, output = generate(tmp_path, catalogue=CATALOGUE, names=NAMES)
    assert run.returncode == 0, run.stderr
    functions, aliases, _ = _module(output)
    catalogue = {fields[1]: fields for fields in _table(CATALOGUE)}
    differing = 0
    for row, hash_text, old, new, space, result, types, _ in _table(NAMES):
        node = functions[aliases.get(old, old)]
        count = len([t for t in catalogue[old][5].split(", ") if t])
        assert len(node.args.posonlyargs) == count
        today = len([t for t in types.split(", ") if t])
        note = "Calls take the catalogue's parameters above (%d), not today's (%d)." % (count, today)
        assert (note in ast.get_docstring(node)) == (count != today)
        differing += count != today
    assert differing == 177


MYPY_CASES = '''
    from gta import IntArrayOut, Vector3, natives
    cells = IntArrayOut(4)
    natives.GET_PED_NEARBY_VEHICLES(1, cells)
    natives.ENTITY.SET_ENTITY_COORDS(1, 1.0, 2.0, 3.0, 0, 0, 0, 1)
    natives.BEGIN_TEXT_COMMAND_THEFEED_POST("STRING")
    natives._SET_NOTIFICATION_TEXT_ENTRY("STRING")
    a: int = natives.invoke(0x1234, 1, 2.0, "text", None, cells)
    b: float = natives.invoke(0x1234, result=float)
    c: Vector3 = natives.invoke(0x1234, result=Vector3)
    d: None = natives.invoke(0x1234, result=None)
    natives.ENTITY.SET_ENTITY_COORDS("wrong", 1.0, 2.0, 3.0, 0, 0, 0, 1)  # error
    natives._SET_NOTIFICATION_TEXT_ENTRY(5)  # error
    e: str = natives.invoke(0x1234, result=float)  # error
    natives.HUD.NO_SUCH_NATIVE()  # error
    vehicles: list[int] = cells[:2]
    first: int = cells[0]
    sized: int = len(cells) + cells.size
    cells["0"]  # error
'''


def test_the_stub_types_calls_by_both_names_by_namespace_and_invoke(tmp_path):
    package = tmp_path / "gta"
    shutil.copytree(os.path.join(ROOT, "python", "gta"), package, ignore=shutil.ignore_patterns("__pycache__"))
    run, output = generate(tmp_path, catalogue=CATALOGUE, names=NAMES)
    assert run.returncode == 0, run.stderr
    shutil.move(str(output), package / "natives.pyi")
    text = textwrap.dedent(MYPY_CASES).lstrip("\n")
    (tmp_path / "use.py").write_text(text)
    wrong = [n for n, line in enumerate(text.splitlines(), 1) if line.endswith("# error")]
    check = subprocess.run(["mypy", "--no-incremental", "--ignore-missing-imports", "--follow-imports=silent",
                            "use.py"], cwd=tmp_path, capture_output=True, text=True, timeout=240)
    errors = sorted({int(line.split(":")[1]) for line in check.stdout.splitlines() if line.startswith("use.py:")})
    assert errors == wrong and len(wrong) == 5, check.stdout


def _public(tree):
    return {node.name for node in tree.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))} | \
        {target.id for node in tree.body if isinstance(node, ast.Assign) for target in node.targets
         if isinstance(target, ast.Name)}


def test_the_pointer_cells_stub_names_what_the_module_has():
    source = os.path.join(ROOT, "python", "gta", "pointers")
    module = {n for n in _public(ast.parse(open(source + ".py").read())) if not n.startswith("_")}
    stub = _public(ast.parse(open(source + ".pyi").read()))
    assert stub == module
