"""gta.menu and gta.Settings in the simulated game: what a menu draws and
which keys it takes, menus of two scripts, failing items, and settings files
read, typed, saved and refused."""
import os
import re

from gamerun import RELOAD


def _keys(*presses):
    """Key script text: (frame, key) presses, each down and up in that frame."""
    return "".join("%d down %s\n%d up %s\n" % (frame, key, frame, key) for frame, key in presses)


def _texts(stdout, frame):
    return re.findall(r"\[frame %d\] text \([\d.]+, [\d.]+\): (.*)" % frame, stdout)


MENU = """
    import gta
    from gta import Keys, ui
    from gta.menu import Action, Choice, Menu, Slider, Submenu, Toggle

    seen = []
    def boom():
        raise RuntimeError("action boom")
    inner = Menu("Inner", [Action("Say inner", lambda: ui.notify("inner"))])
    menu = Menu("Main", [
        Action("Say hello", lambda: ui.notify("hello")),
        Toggle("Flag", on_change=lambda on: ui.notify("flag %s" % on)),
        Choice("Colour", ["red", "green", "blue"], on_change=lambda c: ui.notify("colour " + c)),
        Slider("Level", 2, 0, 3, on_change=lambda n: ui.notify("level %d" % n)),
        Action("Fail", boom),
        Submenu("More", inner),
    ])

    def on_key(event):
        if event.down:
            seen.append(event.name)
            ui.notify("on_key " + event.name)
        if event.key == Keys.F5 and event.down:
            menu.toggle()
"""


def test_an_open_menu_draws_takes_its_keys_and_survives_a_failing_item(game_folder):
    game_folder.script("menu_script.py", MENU)
    keys = _keys((10, "F5"), (12, "RETURN"), (14, "DOWN"), (16, "RETURN"), (18, "DOWN"), (20, "RIGHT"),
                 (22, "DOWN"), (24, "RIGHT"), (26, "RIGHT"), (28, "DOWN"), (30, "RETURN"), (32, "DOWN"),
                 (34, "RETURN"), (36, "RETURN"), (38, "BACK"), (40, "BACK"), (42, "A"), (44, "DOWN"))
    result = game_folder.run(60, keys=keys)
    assert result.status == 0, result.stderr
    out = result.stdout
    assert _texts(out, 9) == []
    drawn = _texts(out, 10)
    assert drawn == ["Main", "Say hello", "Flag", "OFF", "Colour", "< red >", "Level", "< 2 >", "Fail",
                     "More", ">"], out
    notes = re.findall(r"\[frame (\d+)\] notification: (.*)", out)
    assert notes == [("10", "on_key F5"), ("12", "hello"), ("16", "flag True"), ("20", "colour green"),
                     ("24", "level 3"),                 # the slider stops at its maximum: 26 says nothing
                     ("36", "inner"), ("42", "on_key A"), ("44", "on_key DOWN")], out
    assert "< green >" in _texts(out, 21) and "ON" in _texts(out, 17)
    # The failing action is logged once, naming the script and the item; the
    # menu stays open and usable after it.
    entries = result.exceptions()
    assert len(entries) == 1, result.log
    assert "RuntimeError: action boom" in entries[0]
    assert "in menu action 'Fail' of script 'menu_script'" in entries[0]
    assert "the script goes on" in entries[0]
    assert _texts(out, 34)[0] == "Inner"                # Enter on "More" showed the submenu
    assert _texts(out, 38)[0] == "Main"                 # Backspace came back
    assert _texts(out, 40) == []                        # and closed the menu


LONG = """
    from gta import Keys, ui
    from gta.menu import Action, Menu
    menu = Menu("Long", [Action("Row %d" % n, lambda n=n: ui.notify("row %d" % n)) for n in range(15)],
                visible_rows=5)
    def on_start():
        menu.open()
"""


def test_a_long_menu_scrolls_to_keep_the_selected_row_on_screen(game_folder):
    game_folder.script("long_menu.py", LONG)
    # Down 7 times (frames 10-16), then Up 8 times (frames 20-27): it wraps to the last row.
    keys = _keys(*[(10 + n, "DOWN") for n in range(7)]) + _keys(*[(20 + n, "UP") for n in range(8)]) + \
        _keys((30, "RETURN"))
    result = game_folder.run(32, keys=keys)
    assert result.status == 0, result.stderr
    out = result.stdout
    assert _texts(out, 5) == ["Long"] + ["Row %d" % n for n in range(5)]
    assert _texts(out, 16) == ["Long"] + ["Row %d" % n for n in range(3, 8)]       # row 7 selected, at the bottom
    assert _texts(out, 23) == ["Long"] + ["Row %d" % n for n in range(3, 8)]       # up to row 3: the rows stay
    assert _texts(out, 24) == ["Long"] + ["Row %d" % n for n in range(2, 7)]       # row 2 scrolls them
    assert _texts(out, 27) == ["Long"] + ["Row %d" % n for n in range(10, 15)]     # wrapped to row 14
    assert "[frame 30] notification: row 14" in out


TWO = """
    from gta import Keys, ui
    from gta.menu import Action, Menu
    menu = Menu("{name} menu", [Action("{name} one", lambda: ui.notify("{name} one")),
                                Action("{name} two", lambda: ui.notify("{name} two"))])
    def on_key(event):
        if event.key == Keys.{key} and event.down:
            menu.toggle()
        elif event.down and event.key in (Keys.DOWN, Keys.RETURN):
            ui.notify("{name} saw " + event.name)
"""


def test_menus_of_two_scripts_do_not_fight(game_folder):
    game_folder.script("first.py", TWO.format(name="first", key="F5"))
    game_folder.script("second.py", TWO.format(name="second", key="F6"))
    keys = _keys((10, "F5"), (12, "F6"), (14, "DOWN"), (16, "RETURN"), (18, "BACK"), (20, "DOWN"))
    result = game_folder.run(30, keys=keys)
    assert result.status == 0, result.stderr
    out = result.stdout
    assert _texts(out, 11)[0] == "first menu"
    assert _texts(out, 13)[0] == "second menu" and "first menu" not in _texts(out, 13)
    notes = re.findall(r"\[frame (\d+)\] notification: (.*)", out)
    # Only the open menu acted on the keys, and no on_key saw them; after
    # Backspace closed it, Down reaches both scripts' on_key again.
    assert notes == [("16", "second two"), ("20", "first saw DOWN"), ("20", "second saw DOWN")], out
    assert _texts(out, 19) == []
    assert result.exceptions() == []


def test_a_menu_closes_when_its_script_reloads(game_folder):
    game_folder.script("menu_script.py", MENU)
    result = game_folder.run(40, keys=_keys((10, "F5")) + RELOAD.format(20))
    assert result.status == 0, result.stderr
    assert _texts(result.stdout, 19)[0] == "Main"
    assert all(_texts(result.stdout, frame) == [] for frame in range(21, 40))


SETTINGS = """
    import gta
    from gta import Keys
    settings = gta.Settings()
    def show(label, value):
        print("setting %s: %r" % (label, value), flush=True)
    show("key", settings.get("keys", "open", Keys.F5))
    show("flag", settings.get("hud", "shown", False))
    show("count", settings.get("hud", "count", 3))
    show("scale", settings.get("hud", "scale", 0.5))
    show("label", settings.get("hud", "label", "none"))
    show("missing", settings.get("hud", "missing", 7))
    settings.set("hud", "count", 11)
    settings.set("keys", "close", Keys.BACK)
    settings.save()
    show("path", settings.path)
"""


def _settings_run(game_folder, text):
    game_folder.script("configured.py", SETTINGS)
    path = os.path.join(game_folder.scripts, "configured.ini")
    if text is not None:
        with open(path, "w") as f:
            f.write(text)
    result = game_folder.run(5)
    assert result.status == 0, result.stderr
    return dict(re.findall(r"setting ([^:]+): (.*)", result.stdout)), result, path


def test_settings_are_read_by_the_type_of_their_default_and_saved(game_folder):
    found, result, path = _settings_run(game_folder, "[keys]\nopen = F7\n[hud]\nshown = yes\ncount = 0x10\n"
                                                     "scale = 1.25\nlabel = km/h\n")
    assert found == {"key": "<Keys.F7: 118>", "flag": "True", "count": "16", "scale": "1.25",
                     "label": "'km/h'", "missing": "7", "path": repr(path)}
    assert result.exceptions() == []
    saved = open(path).read()
    assert "count = 11" in saved and "close = BACK" in saved and "label = km/h" in saved


BAD_SETTINGS = [
    # file text,                                   what is logged,                                 reads
    ("open = F7\n",                                "configured.ini cannot be read",                {"key": "<Keys.F5: 116>"}),
    ("[keys]\nopen = F77\n",                       "[keys] open = F77: 'F77' is not one of",       {"key": "<Keys.F5: 116>"}),
    ("[hud]\nshown = maybe\ncount = many\n",       "[hud] shown = maybe: 'maybe' is not true or false", {"flag": "False", "count": "3"}),
]


def test_a_malformed_settings_file_is_reported_and_the_defaults_are_used(game_folder):
    for text, logged, reads in BAD_SETTINGS:
        found, result, path = _settings_run(game_folder, text)
        assert {k: found[k] for k in reads} == reads, text
        entries = result.exceptions()
        assert len(entries) == 1 and logged in entries[0], (text, result.log)
        assert "SettingsError" in entries[0] and "script 'configured'" in entries[0]
        assert "the script goes on" in entries[0]
        os.remove(path)


def test_no_settings_file_gives_the_defaults_quietly(game_folder):
    found, result, path = _settings_run(game_folder, None)
    assert found["key"] == "<Keys.F5: 116>" and found["flag"] == "False" and found["label"] == "'none'"
    assert result.exceptions() == []
    assert os.path.exists(path)                              # save() wrote it
