"""The object model's types, checked with mypy against the staged package and
its generated stubs; and what `import gta` imports before a script asks for
more."""
import os
import subprocess
import sys

import pytest

from gamerun import STAGED

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG = os.path.join(HERE, "..", "..", "python", "mypy.ini")
SOURCE = os.path.join(HERE, "..", "..", "python", "gta")
CHECKED = ["gta/__init__.py", "gta/handle.py", "gta/entity.py", "gta/ped.py", "gta/vehicle.py", "gta/player.py", "gta/model.py",
           "gta/world.pyi", "gta/game.pyi", "gta/blip.py", "gta/camera.py", "gta/menu.py", "gta/settings.py",
           "gta/ui.py", "gta/errors.py", "gta/turn.py", "gta/ownership.py", "gta/keytaking.py"]

# A script that uses the object model wrongly, one mistake per marked line.
MISUSE = '''
    import datetime
    import gta
    from gta import Keys, Vector3, game, world
    from gta.menu import Menu, Slider, Toggle

    async def main() -> None:
        ped: gta.Ped = game.player.ped
        car: gta.Vehicle = await world.create_vehicle("adder", ped.position, 90.0)
        speed: float = car.speed
        seat: gta.Ped | None = car.driver
        world.time_of_day = datetime.time(22, 30)
        world.weather = "RAIN"
        where: Vector3 | None = world.waypoint
        found: list[gta.Vehicle] = world.vehicles_near(ped.position, 50.0)
        hit = world.raycast(ped.position, ped.position + Vector3(0, 10, 0))
        assert hit.entity is None or hit.entity.exists
        settings = gta.Settings()
        key: Keys = settings.get("keys", "open", Keys.F5)
        Menu("Title", [Toggle("On", on_change=print), Slider("Level", 1, 0, 5)])
        ped.heading = "north"  # error
        car.speed = 5.0  # error
        text: str = car.colours  # error
        world.time_of_day = 12  # error
        blip: gta.Blip = world.add_blip(ped)  # error
'''


def _mypy(cwd, *files):
    # No cache: the staged folder is read by other tests at the same time.
    return subprocess.run(["mypy", "--config-file", os.path.abspath(CONFIG), "--no-incremental",
                           "--cache-dir", os.devnull, *files],
                          cwd=cwd, capture_output=True, text=True, timeout=240)


@pytest.fixture
def staged():
    if not STAGED:
        pytest.skip("TOLVANE_GAME_PYTHON names the staged package")
    return STAGED


def test_the_object_model_and_the_examples_type_check(staged):
    scripts = sorted("scripts/" + n for n in os.listdir(os.path.join(staged, "scripts")) if n.endswith(".py"))
    check = _mypy(staged, *CHECKED, *scripts)
    assert check.returncode == 0, check.stdout + check.stderr


def test_the_stubs_catch_a_script_s_mistakes(staged, tmp_path):
    import textwrap
    text = textwrap.dedent(MISUSE).lstrip("\n")
    script = tmp_path / "misuse.py"
    script.write_text(text)
    wrong = [n for n, line in enumerate(text.splitlines(), 1) if line.endswith("# error")]
    check = _mypy(staged, str(script))
    lines = [line for line in check.stdout.splitlines() if line.startswith(str(script) + ":")]
    errors = sorted({int(line.split(":")[1]) for line in lines})
    assert errors == wrong and len(wrong) == 5, check.stdout


def test_the_lazy_names_and_the_typed_names_agree():
    # gta/__init__.py lists the names it imports on first use twice: for the
    # interpreter (_LAZY) and for type checkers (TYPE_CHECKING imports of the
    # package's modules).
    import ast
    tree = ast.parse(open(os.path.join(SOURCE, "__init__.py")).read())
    lazy, typed = None, set()
    for node in tree.body:
        if isinstance(node, ast.Assign) and getattr(node.targets[0], "id", None) == "_LAZY":
            lazy = {k.value: v.value for k, v in zip(node.value.keys, node.value.values)}
        elif isinstance(node, ast.Assign) and getattr(node.targets[0], "id", None) == "_LAZY_MODULES":
            modules = {e.value for e in node.value.elts}
        elif isinstance(node, ast.If) and getattr(node.test, "id", None) == "TYPE_CHECKING":
            for statement in node.body:
                if statement.level:
                    typed |= {(statement.module or "", alias.name, alias.asname or alias.name)
                              for alias in statement.names}
    named = set()
    for name, where in lazy.items():
        module, _, attribute = where.partition(".")
        named.add((module, attribute or name, name))
    assert named | {("", m, m) for m in modules} == typed


# What the plug-in's start needs and a script need not: made at the first call
# of an entry point, not by the import.
MACHINERY = ("gta.runtime", "gta.console", "gta.loader", "gta.reloading", "gta.threads", "gta.watchdog",
             "gta.monitor", "gta.output")


def test_import_gta_makes_the_runtime_only_when_an_entry_point_is_first_used(game):
    gta = game.load()
    assert [m for m in MACHINERY + ("gta.report", "gta.pointers", "gta.ui", "gta.keys") if m in sys.modules] == []
    # The plug-in reads the entry points from the package's namespace.
    namespace = vars(gta)
    assert all(callable(namespace[name]) for name in ("_init", "_tick", "_key", "_exit", "start"))
    assert "_runtime" not in namespace
    gta._init()
    runtime = gta._runtime
    assert runtime.started and type(runtime) is gta.Runtime and namespace["_runtime"] is runtime
    assert [m for m in MACHINERY if m not in sys.modules] == []
    assert gta._tick() is None and runtime.started


def test_every_public_name_answers_and_is_listed_lazy_or_not(game):
    gta = game.load()
    assert set(gta.__all__) <= set(dir(gta)) and "Runtime" not in gta.__all__
    namespace = {}
    exec("from gta import *", namespace)
    assert set(gta.__all__) <= set(namespace)
    assert namespace["Keys"] is gta.keys.Keys and namespace["world"] is sys.modules["gta.world"]


IMPORTS = """
    import sys
    LAZY = ("typing", "inspect", "configparser", "datetime", "traceback", "linecache", "tokenize", "re",
            "gta.entity", "gta.world", "gta.menu", "gta.settings", "gta.model", "gta.pointers", "gta.ui")
    print("loaded before:", [m for m in LAZY if m in sys.modules], flush=True)
    import gta
    gta.Vehicle
    print("loaded after:", [m for m in LAZY if m in sys.modules], "gta.vehicle" in sys.modules, flush=True)
"""


def test_import_gta_leaves_the_object_model_and_costly_modules_unimported(game_folder):
    game_folder.script("imports.py", IMPORTS)
    result = game_folder.run(2)
    assert result.status == 0, result.stderr
    assert "loaded before: []" in result.stdout
    # Asking for a name imports its module and what that needs, no more.
    assert "loaded after: ['gta.entity', 'gta.model', 'gta.pointers'] True" in result.stdout
