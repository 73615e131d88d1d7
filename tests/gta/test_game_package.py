"""The package in the simulated game with the real binding: Vector3, the
out-parameters, reloads, and the examples driven by the demo key script."""
import os
import re
import shutil

from gamerun import RELOAD, STAGED

PROBE = """
    import _gta_native
    from gta import FloatOut, HashOut, IntOut, Vector3, natives

    def show(label, value):
        print("probe %s: %r" % (label, value), flush=True)

    def on_start():
        ped = natives.PLAYER_PED_ID()
        p = natives.GET_ENTITY_COORDS(ped, True)
        show("coords type", type(p).__name__)
        show("coords", tuple(p))
        show("owned", p.this.own())
        show("bare new", type(_gta_native.new_Vector3()).__name__)
        show("sum", round((p + Vector3(1, 2, 3)).x - p.x, 3))
        smallest, largest = Vector3(9, 9, 9), Vector3(9, 9, 9)
        natives.GET_MODEL_DIMENSIONS(natives.GET_HASH_KEY("adder"), smallest, largest)
        show("dimensions written", smallest != Vector3(9, 9, 9) and largest != Vector3(9, 9, 9))
        z = FloatOut()
        show("ground found", natives.GET_GROUND_Z_FOR_3D_COORD(p.x, p.y, 1000.0, z))
        show("ground below", 0 < z.value < p.z)
        r, g, b = IntOut(), IntOut(), IntOut()
        natives.GET_PLAYER_RGB_COLOUR(natives.PLAYER_ID(), r, g, b)
        show("colour", (r.value, g.value, b.value))
        weapon = HashOut(0xFFFFFFFF)
        natives.GET_CURRENT_PED_WEAPON(ped, weapon, True)
        show("hash cell", weapon.value)
        try:
            natives.GET_GROUND_Z_FOR_3D_COORD(p.x, p.y, 1000.0, IntOut())
        except TypeError as error:
            show("wrong cell", str(error))
        try:
            natives.GET_MODEL_DIMENSIONS(0, FloatOut(), None)
        except TypeError as error:
            show("wrong vector", str(error))
"""


def _probes(stdout):
    return re.findall(r"^probe ([^:\n]+): (.*)$", stdout, re.MULTILINE)


def test_vectors_and_out_parameters_work_with_the_binding_in_every_interpreter(game_folder):
    game_folder.script("probe.py", PROBE)
    result = game_folder.run(40, keys=RELOAD.format(20))
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    probes = _probes(result.stdout)
    assert len(probes) == 2 * 12, result.stdout
    first, second = probes[:12], probes[12:]
    assert first == second                                       # the same after a reload
    found = dict(first)
    assert found["coords type"] == "'Vector3'"
    assert found["owned"] == "True"
    assert found["bare new"] == "'SwigPyObject'"                 # new_Vector3 stays a bare proxy
    assert found["sum"] == "1.0"
    assert found["dimensions written"] == "True"
    assert found["ground found"] == "1" and found["ground below"] == "True"
    assert found["colour"] == "(93, 182, 229)"
    assert found["hash cell"] == str(0xFFFFFFFF)
    assert found["wrong cell"] == "\"in method 'GET_GROUND_Z_FOR_3D_COORD', argument 4 of type 'float *'\""
    assert found["wrong vector"] == "\"in method 'GET_MODEL_DIMENSIONS', argument 2 of type 'Vector3 *'\""
    assert "memory leak" not in result.stdout


def test_the_examples_through_the_demo_key_script(game_folder):
    examples = os.path.join(STAGED, "scripts")
    for name in sorted(os.listdir(examples)):
        if name.endswith(".py"):
            shutil.copy(os.path.join(examples, name), game_folder.scripts)
    demo = open(os.path.join(os.path.dirname(STAGED), "demo.keys")).read()
    result = game_folder.run(480, keys=demo)
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    out = result.stdout
    notes = re.findall(r"\[frame (\d+)\] notification: (.*)", out)
    said = {}
    for frame, text in notes:                       # the first frame of each
        said.setdefault(text.split(" at ")[0], int(frame))
    assert len(re.findall(r"\[frame 3[0-3]\] text \(0\.01, 0\.95\): X 100\.0  Y 200\.0  Z [\d.]+  heading 0", out)) == 4
    assert "[frame 34] text (0.01" not in out                   # F10 hid it again
    assert said["On the ground"] == 60
    assert said["Set a waypoint on the map first"] == 70
    # The trainer: its menu from frame 100 to 169, an adder spawned from its
    # submenu once the model has loaded, Repair refused on foot.
    assert re.search(r"\[frame 100\] text \([\d.]+, [\d.]+\): Trainer", out)
    assert re.search(r"\[frame 110\] text \([\d.]+, [\d.]+\): Spawn a vehicle\n", out)
    assert 120 < said["Spawned adder"] < 140
    assert said["Get in a vehicle first"] == 160
    assert not re.search(r"\[frame 170\] text \([\d.]+, [\d.]+\): Trainer", out)
    assert 180 < said["Bodyguard on the way"] < 200
    assert said.get("On the ground") and re.search(r"\[frame 250\] notification: On the ground", out)
    assert "[frame 330]" not in out                              # stopped by Ctrl+Delete
    assert re.search(r"\[frame 450\] text \([\d.]+, [\d.]+\): Trainer", out)     # started again
    names = "bodyguard, ground, hud, speedometer, teleport, trainer"
    assert out.count("6 of 6 scripts loaded: " + names) == 3
    assert out.count("stopped 6 scripts") == 3


KEEPS_VECTORS = """
    from gta import Vector3, natives

    HOME = Vector3(1, 2, 3)
    POS = None

    def on_start():
        global POS
        POS = natives.GET_ENTITY_COORDS(natives.PLAYER_PED_ID(), True)
        print("kept", type(POS).__name__, flush=True)
"""


def test_vectors_kept_until_the_scripts_stop_are_freed_silently(game_folder):
    # At the reload and at the game's exit the script's module still holds
    # both vectors when the interpreter shuts down.
    game_folder.script("keeper.py", KEEPS_VECTORS)
    result = game_folder.run(40, keys=RELOAD.format(20))
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    assert result.stdout.count("kept Vector3") == 2, result.stdout
    assert "memory leak" not in result.stdout
