"""Pictures of what scripts draw: taken by the command line at the end of a
frame and by a script's test through gamesim, with the screen coordinates of
the natives."""
import os
import re
import shutil
import subprocess

import pytest

from gamerun import STAGED

PROBE = os.environ.get("TOLVANE_PNG_PROBE")
GAMESIM = os.environ.get("TOLVANE_GAMESIM")

# Each frame a rectangle in the middle, red in even frames and green in odd
# ones, with a text above it.
SQUARES = """
    from gta import natives, ui

    def on_tick():
        even = natives.GET_FRAME_COUNT() % 2 == 0
        natives.DRAW_RECT(0.5, 0.5, 0.2, 0.2, 255 if even else 0, 0 if even else 255, 0, 255)
        ui.draw_text("frame %d" % natives.GET_FRAME_COUNT(), 0.5, 0.3, scale=0.5, centre=True)
"""


def probe(path, *points):
    if not PROBE:
        pytest.skip("TOLVANE_PNG_PROBE names the pixel probe")
    run = subprocess.run([PROBE, str(path), *("%s,%s" % point for point in points)], capture_output=True,
                         text=True, timeout=30)
    assert run.returncode == 0, run.stderr
    size, *pixels = run.stdout.split()
    return size, pixels


def test_pictures_of_the_frames_asked_for(game_folder):
    game_folder.script("squares.py", SQUARES)
    first, second = os.path.join(game_folder.root, "a.png"), os.path.join(game_folder.root, "b.png")
    result = game_folder.run(6, extra=["--picture", "4:" + first, "--picture", "3:" + second])
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    # Inside the rectangle, its edges, outside it.
    size, pixels = probe(first, (0.5, 0.5), (0.405, 0.405), (0.595, 0.595), (0.39, 0.5), (0.5, 0.61))
    assert size == "1920x1080"
    assert pixels[:3] == ["FF0000"] * 3
    assert "FF0000" not in pixels[3:]
    assert probe(second, (0.5, 0.5))[1] == ["00FF00"]


def test_a_script_takes_a_picture_of_its_frame_through_gamesim(game_folder):
    if not GAMESIM:
        pytest.skip("TOLVANE_GAMESIM names gamesim.py")
    shutil.copy(GAMESIM, game_folder.python)
    game_folder.script("a_shooter.py", """
        import gamesim
        from gta import natives

        def on_tick():
            if natives.GET_FRAME_COUNT() == 3:
                # Asked before the other script draws: the picture still shows it.
                print("picture of frame", gamesim.picture("shot.png"), flush=True)
                for bad in ("", "a\\0b"):
                    try:
                        gamesim.picture(bad)
                    except ValueError as error:
                        print(error, flush=True)
    """)
    game_folder.script("squares.py", SQUARES)
    result = game_folder.run(5)
    assert result.status == 0, result.stderr
    assert "picture of frame 3" in result.stdout
    assert "gamesim.picture: not a file path: ''" in result.stdout
    assert "gamesim.picture: not a file path: 'a\\x00b'" in result.stdout
    shot = os.path.join(game_folder.root, "shot.png")
    assert probe(shot, (0.5, 0.5))[1] == ["00FF00"]


def test_a_picture_that_cannot_be_written_fails_the_run_but_not_the_game(game_folder):
    game_folder.script("squares.py", SQUARES)
    good = os.path.join(game_folder.root, "good.png")
    result = game_folder.run(4, extra=["--picture", "2:/nonexistent/bad.png", "--picture", "3:" + good])
    assert result.status == 1
    assert "tolvane-game: cannot write the picture /nonexistent/bad.png: No such file or directory" in result.stderr
    assert "[frame 4] text (0.50, 0.30): frame 4" in result.stdout     # the game went on
    assert probe(good, (0.5, 0.5))[1] == ["00FF00"]


def test_the_demo_pictures_show_what_the_guide_says(game_folder):
    """tools/demo.sh names the frames of the guide's pictures; the demo key
    script must show the HUD, the feed, the trainer menu and the console in
    those frames."""
    demo_sh = open(os.path.join(os.path.dirname(__file__), "..", "..", "tools", "demo.sh")).read()
    shots = dict((name, int(frame)) for frame, name in re.findall(r"(\d+):(\w+)\.png", demo_sh))
    assert set(shots) == {"hud", "notifications", "menu", "console"}
    examples = os.path.join(STAGED, "scripts")
    for name in sorted(os.listdir(examples)):
        if name.endswith(".py"):
            shutil.copy(os.path.join(examples, name), game_folder.scripts)
    demo = open(os.path.join(os.path.dirname(STAGED), "demo.keys")).read()
    paths = {name: os.path.join(game_folder.root, name + ".png") for name in shots}
    extra = [arg for name, frame in shots.items() for arg in ("--picture", "%d:%s" % (frame, paths[name]))]
    result = game_folder.run(max(shots.values()), keys=demo, extra=extra)
    assert result.status == 0, result.stderr
    out = result.stdout
    assert "[frame %d] text (0.01, 0.95): X 100.0" % shots["hud"] in out
    assert re.search(r"^\[frame %d\] text \([\d.]+, [\d.]+\): >>> _$" % shots["console"], out, re.M)
    assert re.search(r"^\[frame %d\] text \([\d.]+, [\d.]+\): Trainer$" % shots["menu"], out, re.M)
    posted = [int(frame) for frame in re.findall(r"^\[frame (\d+)\] notification:", out, re.M)]
    assert len([f for f in posted if 0 <= (shots["notifications"] - f) * 1000 / 60 < 7000]) >= 2
    # The feed's panels above the minimap are darker than the ground around them.
    feed, ground = probe(paths["notifications"], (0.168, 0.776), (0.25, 0.776))[1]
    assert int(feed[:2], 16) + 20 < int(ground[:2], 16)
    for path in paths.values():
        assert probe(path)[0] == "1920x1080"
