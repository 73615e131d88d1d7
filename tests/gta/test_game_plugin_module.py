"""_tolvane in the plug-in: a built-in module beside _gta_native, with log."""
import json

PROBE = r"""
    import json, sys
    import _tolvane

    def attempt(action):
        try:
            action()
            return None
        except Exception as error:
            return [type(error).__name__, str(error)]

    def on_start():
        _tolvane.log("Debug", "probe says h\u00e9llo")
        _tolvane.log("Error", "two\nlines and a \x00 and \udc80")
        report = {
            "builtin": "_tolvane" in sys.builtin_module_names,
            "names": sorted(n for n in vars(_tolvane) if not n.startswith("__")),
            "bad level": attempt(lambda: _tolvane.log("Warning", "x")),
            "bad message": attempt(lambda: _tolvane.log("Debug", 5)),
            "no message": attempt(lambda: _tolvane.log("Debug")),
        }
        with open("report.json", "w") as out:
            json.dump(report, out)
"""


def test_the_plugin_module_is_built_in_and_writes_the_wrapper_log(game_folder):
    game_folder.script("probe.py", PROBE)
    result = game_folder.run(3)
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    report = json.loads(open(game_folder.root + "/report.json").read())
    assert report["builtin"] is True
    assert report["names"] == ["NativeReader", "TurnFlag", "Vector3", "invoke", "log", "turn"]
    assert report["bad level"] == ["ValueError", "log() level must be 'Debug', 'Error' or 'Exception', not 'Warning'"]
    assert report["bad message"][0] == report["no message"][0] == "TypeError"
    assert " Debug: probe says h\u00e9llo\n" in result.log
    assert " Error: two\nlines and a \\x00 and \\udc80\n" in result.log
