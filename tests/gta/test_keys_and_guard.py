"""Key events and key names; the gta modules keep their names."""
import importlib
import os
import sys

import pytest

from conftest import messages


@pytest.fixture
def gta(game):
    return game.load()


KEYS = [
    # code,   name in Keys,  event name
    (0x41,    "A",           "A"),
    (0x30,    "D0",          "D0"),
    (0x7B,    "F12",         "F12"),
    (0x2E,    "DELETE",      "DELETE"),
    (0x11,    "CTRL",        "CTRL"),
    (0x0D,    "RETURN",      "RETURN"),
    (0xFF,    None,          "0xFF"),
]


@pytest.mark.parametrize("code, member, name", KEYS)
def test_key_events_name_their_keys(gta, code, member, name):
    event = gta.KeyEvent(code, True)
    assert event.key == code
    assert event.name == name
    if member is None:
        assert type(event.key) is int
    else:
        assert event.key is gta.Keys[member]


def _keys_by_class_statement(gta):
    """Keys as a plain `class Keys(enum.IntEnum)` statement of the same body makes it."""
    import ast
    import enum
    path = gta.keys.__file__
    tree = ast.parse(open(path).read())
    [body] = [node for node in tree.body if isinstance(node, ast.ClassDef) and node.name == "Keys"]
    body.decorator_list = []
    body.bases = [ast.Attribute(ast.Name("enum", ast.Load()), "IntEnum", ast.Load())]
    namespace = {"enum": enum, "__name__": "gta.keys"}
    exec(compile(ast.fix_missing_locations(ast.Module([body], [])), path, "exec"), namespace)
    return namespace["Keys"]


def test_keys_is_the_int_enum_that_a_class_statement_makes(gta):
    import enum
    import pickle
    keys, plain = gta.Keys, _keys_by_class_statement(gta)
    assert type(keys) is enum.EnumType and issubclass(keys, enum.IntEnum) and keys.__mro__[1:] == plain.__mro__[1:]
    assert [(n, m.name, m.value) for n, m in keys.__members__.items()] == \
        [(n, m.name, m.value) for n, m in plain.__members__.items()]
    assert keys._member_names_ == plain._member_names_ and len(keys) == len(plain)
    assert (keys.__doc__, keys.__module__, keys.__qualname__) == (plain.__doc__, "gta.keys", "Keys")
    f5, enter = keys.F5, keys["ENTER"]
    assert (repr(f5), str(f5), format(f5, "x"), f5 + 1) == (repr(plain.F5), "116", "74", 117)
    assert keys(0x74) is f5 and enter is keys.RETURN and keys(0x0D) is enter and isinstance(f5, int)
    assert pickle.loads(pickle.dumps(f5)) is f5
    with pytest.raises(ValueError, match="255 is not a valid Keys"):
        keys(0xFF)


def test_key_event_fields_and_repr(gta):
    event = gta.KeyEvent(0x70, 0, alt=1, ctrl=0, shift=True)
    assert (event.down, event.up, event.alt, event.ctrl, event.shift) == (False, True, True, False, True)
    assert repr(event) == "KeyEvent(F1+alt+shift up)"
    assert gta.Keys.CONTROL is gta.Keys.CTRL and gta.Keys.ENTER is gta.Keys.RETURN


REBINDS = [
    "gta.wait = None",
    "del gta.natives",
    "gta._tick = lambda: None",
    "del gta._key",
    "gta.natives.GET_PLAYER_PED = lambda p: 0",
    "del gta.natives.PLAYER_PED_ID",
    # Names that the package binds on first use are guarded before that too.
    "gta.Vehicle = int",
    "gta._runtime = None",
    "del gta.world",
    "gta.natives.SET_VEHICLE_FIXED = None",
    "gta.vector.Vector3 = int",
    "gta.__class__ = type(gta.vector).__mro__[1]",
]


@pytest.mark.parametrize("statement", REBINDS)
def test_names_of_the_gta_modules_cannot_be_rebound_or_deleted(gta, statement):
    with pytest.raises(AttributeError, match="cannot be"):
        exec(statement, {"gta": gta})


def test_every_module_of_the_package_is_guarded_when_imported_early_or_late(game):
    # A module added to the package later, imported by nothing at start-up.
    package = os.path.join(game.python, "gta")
    with open(os.path.join(package, "added_later.py"), "w") as f:
        f.write("VALUE = 1\n")
    gta = game.load()
    assert "gta.added_later" not in sys.modules
    names = sorted(f[:-3] for f in os.listdir(package) if f.endswith(".py") and f != "__init__.py")
    for name in [""] + names:
        module = importlib.import_module("gta" + ("." + name if name else ""))
        with pytest.raises(AttributeError, match="cannot be rebound"):
            module.__name__ = "elsewhere"
    with pytest.raises(AttributeError, match="gta.added_later.VALUE cannot be rebound"):
        gta.added_later.VALUE = 2


def test_new_names_may_be_added_and_the_same_object_set_again(gta):
    gta.my_extra = 1
    gta.wait = gta.wait
    assert gta.my_extra == 1


def test_a_script_that_rebinds_gta_fails_alone(game):
    game.script("a.py", "import gta\nticks = []\ndef on_tick(): ticks.append(gta.wait(0))\n")
    game.script("b_vandal.py", "import gta\ndel gta.wait\n")
    game.script("c.py", "import gta\nfrom gta import wait\nticks = []\ndef on_tick(): ticks.append(wait(0))\n")
    gta = game.start()
    [group] = game.tick(3)
    [(kind, text, notes)] = messages(group)
    assert kind == "AttributeError" and "gta.wait cannot be deleted" in text
    assert len(game.module("a").ticks) == 3 and len(game.module("c").ticks) == 3
    assert callable(vars(gta)["wait"])


def test_the_natives_module_holds_the_binding_functions_themselves(game, gta):
    natives = gta.natives
    native = game.native
    assert natives.GET_PLAYER_PED is native.GET_PLAYER_PED
    assert natives._0x0032A6DBA562C518 is native._0x0032A6DBA562C518
    for name in ("Vector3_x_get", "new_Vector3", "delete_Vector3", "Vector3_swigregister", "calls"):
        assert not hasattr(natives, name)
