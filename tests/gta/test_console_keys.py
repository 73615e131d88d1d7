"""The console's keyboard: virtual keys as characters on the US layout."""
import pytest

LAYOUT = [
    # key name,        plain, with Shift
    ("A",              "a",   "A"),
    ("Z",              "z",   "Z"),
    ("D0",             "0",   ")"),
    ("D1",             "1",   "!"),
    ("D2",             "2",   "@"),
    ("D9",             "9",   "("),
    ("SPACE",          " ",   " "),
    ("SEMICOLON",      ";",   ":"),
    ("PLUS",           "=",   "+"),
    ("COMMA",          ",",   "<"),
    ("MINUS",          "-",   "_"),
    ("PERIOD",         ".",   ">"),
    ("SLASH",          "/",   "?"),
    ("TILDE",          "`",   "~"),
    ("LEFT_BRACKET",   "[",   "{"),
    ("BACKSLASH",      "\\",  "|"),
    ("RIGHT_BRACKET",  "]",   "}"),
    ("QUOTE",          "'",   '"'),
    ("NUMPAD7",        "7",   "7"),
    ("MULTIPLY",       "*",   "*"),
    ("DIVIDE",         "/",   "/"),
    ("DECIMAL",        ".",   "."),
]


@pytest.mark.parametrize("name, plain, shifted", LAYOUT, ids=[row[0] for row in LAYOUT])
def test_a_key_types_its_character(game, name, plain, shifted):
    game.load()
    from gta.console import character
    from gta.keys import Keys
    assert character(Keys[name], False) == plain
    assert character(Keys[name], True) == shifted


@pytest.mark.parametrize("name", ["F4", "RETURN", "SHIFT", "LEFT", "ESCAPE", "F12"])
def test_keys_that_type_nothing(game, name):
    game.load()
    from gta.console import character
    from gta.keys import Keys
    assert character(Keys[name], False) is None and character(Keys[name], True) is None
