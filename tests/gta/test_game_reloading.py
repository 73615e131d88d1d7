"""One script at a time through the simulated game: a script whose file
changes is reloaded on its own while the others tick on; a broken edit is
reported and leaves nothing half-loaded; nothing leaks from the old module."""
import os
import re

# Writes the files of the scripts folder at given frames, as an editor would.
EDITOR = """
    import os, sys
    from gta import natives
    FOLDER = os.path.dirname(os.path.abspath(__file__))
    EDITS = {edits!r}
    frame = 0
    def on_tick():
        global frame
        frame += 1
        for path, text in EDITS.get(frame, ()):
            path = os.path.join(FOLDER, path)
            if text is None:
                os.remove(path)
            else:
                with open(path, "w") as f:
                    f.write(text)
        if frame % 10 == 0:
            loaded = sorted(n for n in sys.modules if n.startswith("gta_scripts.target"))
            print("frame %d modules %s" % (frame, ",".join(loaded) or "-"))
"""

WITNESS = """
    ticks = 0
    def on_tick():
        global ticks
        ticks += 1
        print("witness", ticks)
"""


def target(version, extra=""):
    return ("leftover = globals().get('secret', 'none')\n"
            "def on_start():\n    print('target v%d started, leftover %%s' %% leftover)\n"
            "def on_stop():\n    print('target v%d stopped')\n%s" % (version, version, extra))


def run_edits(game_folder, edits, frames, write_target=True):
    if write_target:
        game_folder.script("target.py", target(1, "secret = 'v1 state'\n"))
    game_folder.script("witness.py", WITNESS)
    game_folder.script("editor.py", EDITOR.format(edits=edits))
    result = game_folder.run(frames)
    assert result.status == 0, result.stderr
    witness = [int(n) for n in re.findall(r"^witness (\d+)$", result.stdout, re.M)]
    assert witness == list(range(1, frames + 1))          # the other script never missed a frame
    return result


def test_a_changed_script_is_reloaded_and_keeps_no_old_state(game_folder):
    result = run_edits(game_folder, {20: [("target.py", target(2))]}, 130)
    out = result.stdout
    assert out.index("target v1 started, leftover none") < out.index("target v1 stopped") \
        < out.index("target v2 started, leftover none")
    assert "gta: script 'target' changed; reloading it" in out
    assert "target v2 stopped" in out                     # the new version runs until the exit
    assert result.exceptions() == []


def test_a_broken_edit_is_reported_and_the_old_version_stays_stopped(game_folder):
    edits = {20: [("target.py", target(1) + "def broken(:\n")], 80: [("target.py", target(3))]}
    result = run_edits(game_folder, edits, 200)
    out = result.stdout
    entries = result.exceptions()
    assert len(entries) == 1 and "SyntaxError" in entries[0] and "script 'target'" in entries[0]
    # Between the failed import and the repaired file, no module of it is loaded.
    broken_at = out.index("target v1 stopped")
    repaired_at = out.index("target v3 started")
    between = re.findall(r"^frame (\d+) modules (.*)$", out[broken_at:repaired_at], re.M)
    assert between and all(modules == "-" for _, modules in between), between
    assert "target v1 started, leftover none" in out and "target v2" not in out


def test_submodules_of_a_folder_script_are_imported_afresh(game_folder):
    game_folder.script("target/", "from .helper import VALUE\n"
                                  "def on_start():\n    print('helper says', VALUE)\n")
    game_folder.script("target/helper.py", "VALUE = 'first'\n")
    result = run_edits(game_folder, {20: [("target/helper.py", "VALUE = 'second'\n")]}, 130, write_target=False)
    assert result.stdout.index("helper says first") < result.stdout.index("helper says second")


def test_added_and_removed_scripts_start_and_stop(game_folder):
    edits = {20: [("late.py", "def on_start():\n    print('late started')\n"
                              "def on_stop():\n    print('late stopped')\n")],
             80: [("late.py", None)]}
    result = run_edits(game_folder, edits, 200)
    out = result.stdout
    assert "gta: script 'late' was added to the scripts folder; starting it" in out
    assert out.index("late started") < out.index("gta: script 'late' was removed") < out.index("late stopped")
    assert out.count("late stopped") == 1


def test_with_the_watch_off_a_changed_file_is_left_alone(game_folder):
    from test_game_console import press, typed
    game_folder.script("target.py", target(1))
    game_folder.script("editor.py", EDITOR.format(edits={20: [("target.py", target(2))]}))
    result = game_folder.run(130, keys=press(3, "F4") + typed(4, "watch(False)") + press(5, "F4"))
    assert result.status == 0, result.stderr
    assert "target v1 started" in result.stdout and "target v2" not in result.stdout
    assert "changed; reloading" not in result.stdout


def test_a_stopped_script_gives_back_what_it_made_while_the_others_keep_theirs(game_folder):
    import json
    from test_game_console import press, typed
    owner = """
        from gta import Vector3, world
        blip = None
        def on_start():
            global blip
            blip = world.add_blip(Vector3({0}, 2.0, 3.0))
            print("{1} blip", blip.handle)
    """
    game_folder.script("mine.py", owner.format(1.0, "mine"))
    game_folder.script("theirs.py", owner.format(5.0, "theirs"))
    trace = os.path.join(game_folder.root, "trace.jsonl")
    result = game_folder.run(12, keys=press(5, "F4") + typed(8, 'stop("mine")'), extra=["--trace", trace])
    assert result.status == 0, result.stderr
    handles = dict(re.findall(r"^(mine|theirs) blip (\d+)$", result.stdout, re.M))
    calls = [json.loads(line) for line in open(trace)]
    removed = [(c["frame"], c["values"]) for c in calls if c["name"] == "REMOVE_BLIP"]
    assert [frame for frame, _ in removed if frame < 12] == [8]          # at the stop, and only mine
    assert handles["mine"] != handles["theirs"]
