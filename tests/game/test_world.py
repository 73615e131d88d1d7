"""The world end to end: a script of the real package calls natives in
tolvane-game, and gamesim sets up and reads back the world."""
import json
import os
import shutil
import subprocess
import textwrap

import pytest

GAME = os.environ.get("TVGAME_BIN", "")
STAGED = os.environ.get("TVGAME_STAGED_PYTHON", "")
GAMESIM = os.environ.get("TVGAME_GAMESIM", "")


class WorldRun:
    def __init__(self, folder, completed):
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr
        log = folder / "tolvane.wrapper.log"
        self.log = log.read_text(errors="replace") if log.exists() else ""
        results = folder / "results.json"
        self.results = json.loads(results.read_text()) if results.exists() else None
        trace = folder / "trace.jsonl"
        self.trace = [json.loads(line) for line in trace.read_text().splitlines()] if trace.exists() else []


@pytest.fixture
def world_game(tmp_path):
    """Runs one script (with `record(key, value)` to keep results) for some frames."""
    if not GAME or not STAGED or not GAMESIM:
        pytest.skip("TVGAME_BIN, TVGAME_STAGED_PYTHON and TVGAME_GAMESIM name the game, package and gamesim")
    python = tmp_path / "python"
    shutil.copytree(STAGED, python, ignore=shutil.ignore_patterns("__pycache__", "scripts"))
    (python / "scripts").mkdir()
    shutil.copy(GAMESIM, python / "gamesim.py")
    (python / "world_results.py").write_text(textwrap.dedent(f"""
        import json
        _results = {{}}
        def record(key, value):
            _results[key] = value
            with open({str(tmp_path / "results.json")!r}, "w") as f:
                json.dump(_results, f)
    """))

    def run(script, frames, keys=""):
        (python / "scripts" / "world_script.py").write_text(textwrap.dedent(script))
        (tmp_path / "world.keys").write_text(textwrap.dedent(keys))
        command = [GAME, "--dir", str(tmp_path), "--frames", str(frames), "--fps", "0",
                   "--trace", str(tmp_path / "trace.jsonl"), "--keys", str(tmp_path / "world.keys")]
        completed = subprocess.run(command, capture_output=True, text=True, timeout=120, cwd=tmp_path,
                                   env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1",
                                        # The embedded interpreter keeps memory after it stops, by design.
                                        "ASAN_OPTIONS": "detect_leaks=0"})
        return WorldRun(tmp_path, completed)

    return run


def assert_clean(run):
    assert run.returncode == 0, run.stderr
    assert "Exception" not in run.log, run.log


SPAWN = """
    import gamesim
    from gta import IntOut, natives, wait
    from world_results import record

    async def spawn():
        model = natives.GET_HASH_KEY("adder")
        natives.REQUEST_MODEL(model)
        frames = 0
        while not natives.HAS_MODEL_LOADED(model):
            frames += 1
            await wait(0)
        car = natives.CREATE_VEHICLE(model, 10.0, 20.0, 40.0, 90.0, False, False)
        natives.SET_MODEL_AS_NO_LONGER_NEEDED(model)
        record("frames waited", frames)
        record("car", gamesim.entity(car))
        natives.SET_PED_INTO_VEHICLE(natives.PLAYER_PED_ID(), car, -1)
        natives.SET_VEHICLE_FORWARD_SPEED(car, 10.0)
        record("in car", natives.GET_VEHICLE_PED_IS_IN(natives.PLAYER_PED_ID(), False) == car)
        start = gamesim.frame()
        while gamesim.frame() < start + 60:
            await wait(0)
        record("moved", list(natives.GET_ENTITY_COORDS(natives.PLAYER_PED_ID(), True)))
        record("speed", natives.GET_ENTITY_SPEED(car))
        handle = IntOut(car)
        natives.SET_ENTITY_AS_MISSION_ENTITY(car, True, True)
        natives.DELETE_VEHICLE(handle)
        record("deleted", [handle.value, bool(natives.DOES_ENTITY_EXIST(car)), gamesim.entity(car)])

    def on_start():
        pass

    started = False

    def on_tick():
        global started
        if not started:
            started = True
            gta.start(spawn())

    import gta
"""


def test_a_script_loads_a_model_spawns_drives_and_deletes(world_game):
    run = world_game(SPAWN, 80)
    assert_clean(run)
    r = run.results
    assert r["frames waited"] == 3
    car = r["car"]
    assert (car["kind"], car["model"], car["position"], car["heading"]) == ("vehicle", "adder", [10, 20, 40], 90)
    assert car["mission"] is True and car["seats"] == [0, 0]
    assert r["in car"] is True
    # Heading 90 faces west: ten metres a second for a second.
    assert r["moved"][0] == pytest.approx(0.0, abs=0.1) and r["moved"][1] == pytest.approx(20.0)
    assert r["speed"] == pytest.approx(10.0)
    assert r["deleted"] == [0, False, None]


CONTROLS = """
    import gamesim
    from gta import natives
    from world_results import record

    def on_tick():
        frame = gamesim.frame()
        if frame == 1:
            gamesim.set_waypoint(250.0, -40.0)
            gamesim.set_clock(21, 30)
            gamesim.set_weather("RAIN")
            car = gamesim.spawn("vehicle", "police", (300.0, 300.0, 40.0), heading=45.0)
            cop = gamesim.spawn("ped", "s_m_y_cop_01", (302.0, 300.0, 40.0))
            gamesim.put_in_vehicle(cop, car)
            gamesim.put_player_in_vehicle(car, 0)
            record("spawned", [car, cop])
        elif frame == 2:
            car, cop = natives.GET_VEHICLE_PED_IS_IN(natives.PLAYER_PED_ID(), False), None
            blip = natives.GET_FIRST_BLIP_INFO_ID(8)
            record("seen", {
                "waypoint": bool(natives.IS_WAYPOINT_ACTIVE()),
                "waypoint at": list(natives.GET_BLIP_INFO_ID_COORD(blip)),
                "clock": [natives.GET_CLOCK_HOURS(), natives.GET_CLOCK_MINUTES()],
                "weather": natives._GET_PREV_WEATHER_TYPE() == natives.GET_HASH_KEY("RAIN"),
                "car": car,
                "driver": natives.GET_PED_IN_VEHICLE_SEAT(car, -1),
                "mission": bool(natives.IS_ENTITY_A_MISSION_ENTITY(car)),
            })
            gamesim.advance_clock(45)
            gamesim.move(car, (0.0, 0.0, 50.0), heading=180.0)
            record("world", gamesim.world())
            errors = []
            for bad in (lambda: gamesim.spawn("tank", "adder", (0, 0, 0)),
                        lambda: gamesim.spawn("vehicle", "no_such_car", (0, 0, 0)),
                        lambda: gamesim.spawn("vehicle", "s_m_y_cop_01", (0, 0, 0)),
                        lambda: gamesim.move(99999, (0, 0, 0)),
                        lambda: gamesim.put_player_in_vehicle(car, 7),
                        lambda: gamesim.set_clock(25, 0)):
                try:
                    bad()
                except ValueError as error:
                    errors.append(str(error))
            record("errors", errors)
            natives.GET_PLAYER_SPRINT_TIME_REMAINING(0)
            natives.GET_PLAYER_SPRINT_TIME_REMAINING(0)
            record("not modelled", gamesim.not_modelled())
"""


def test_gamesim_sets_up_the_world_and_reads_it_back(world_game):
    run = world_game(CONTROLS, 3)
    assert_clean(run)
    car, cop = run.results["spawned"]
    seen = run.results["seen"]
    assert seen["waypoint"] is True
    assert seen["waypoint at"] == [250.0, -40.0, 0.0]
    assert seen["clock"] == [21, 30]
    assert seen["weather"] is True
    assert (seen["car"], seen["driver"], seen["mission"]) == (car, cop, False)

    world = run.results["world"]
    assert world["clock"]["hours"] == 22 and world["clock"]["minutes"] == 15
    assert world["weather"]["current"] == "RAIN"
    assert world["waypoint"] == [250.0, -40.0, 0.0]
    entities = {e["handle"]: e for e in world["entities"]}
    assert entities[car]["seats"] == [cop, 1, 0, 0]
    assert entities[car]["position"] == [0.0, 0.0, 50.0] and entities[car]["heading"] == 180.0
    assert entities[1]["vehicle"] == car and entities[1]["seat"] == 0
    assert entities[1]["position"] == entities[car]["position"]
    assert run.results["errors"] == [
        "gamesim: no such kind of entity: 'tank' (ped, vehicle or prop)",
        "gamesim: no such model: 'no_such_car'",
        "gamesim: the model is of another kind: 's_m_y_cop_01'",
        "gamesim: no such entity: 99999",
        "gamesim: no such seat: 7",
        "gamesim: out of range: (25, 0, 0)",
    ]
    assert run.results["not modelled"] == {"GET_PLAYER_SPRINT_TIME_REMAINING": 2}


def test_natives_that_nothing_models_are_listed_at_exit(world_game):
    run = world_game("""
        from gta import natives

        def on_tick():
            natives.GET_CLOSEST_PED  # looked up, not called
            natives.GET_PLAYER_SPRINT_TIME_REMAINING(0)
            if natives.GET_FRAME_COUNT() == 1:
                natives.IS_PED_SPRINTING(1)
    """, 4)
    assert_clean(run)
    summary = [line for line in run.stderr.splitlines() if "not modelled" in line]
    assert summary == [
        "tolvane-game: not modelled: GET_PLAYER_SPRINT_TIME_REMAINING, 4 calls",
        "tolvane-game: not modelled: IS_PED_SPRINTING, 1 call",
    ]
    last = run.trace[-1]
    assert (last["thread"], last["name"]) == ("game", None)
    assert last["not_modelled"] == [
        {"name": "GET_PLAYER_SPRINT_TIME_REMAINING", "hash": last["not_modelled"][0]["hash"], "calls": 4},
        {"name": "IS_PED_SPRINTING", "hash": last["not_modelled"][1]["hash"], "calls": 1},
    ]
    calls = [entry for entry in run.trace if "name" in entry]
    sprint = next(entry for entry in calls if entry["name"] == "GET_PLAYER_SPRINT_TIME_REMAINING")
    assert last["not_modelled"][0]["hash"] == sprint["hash"]


def test_the_controls_refuse_outside_the_game(tmp_path):
    if not GAMESIM:
        pytest.skip("TVGAME_GAMESIM names gamesim.py")
    shutil.copy(GAMESIM, tmp_path / "gamesim.py")
    code = textwrap.dedent("""
        import ctypes, gamesim
        try:
            gamesim.world()
        except RuntimeError as error:
            print(error)
    """)
    library = os.path.join(os.path.dirname(GAMESIM), "libScriptHookV.so")
    run = subprocess.run(["/usr/bin/python3", "-c", code], capture_output=True, text=True, cwd=tmp_path,
                         env={"PATH": "/usr/bin:/bin", "PYTHONPATH": str(tmp_path), "TOLVANE_SCRIPTHOOKV": library,
                              **({"LD_PRELOAD": os.environ["TVGAME_PYTHON_PRELOAD"], "ASAN_OPTIONS": "detect_leaks=0"}
                                 if os.environ.get("TVGAME_PYTHON_PRELOAD") else {})})
    assert run.returncode == 0, run.stderr
    assert run.stdout == "gamesim: the world's controls work only inside tolvane-game\n"


DRAWING = """
    from gta import natives, ui

    def on_tick():
        if natives.GET_FRAME_COUNT() == 2:
            natives.DRAW_RECT(0.5, 0.5, 0.2, 0.1, 0, 0, 0, 160)
            ui.draw_text("Trainer", 0.45, 0.46)
"""


def test_what_a_frame_drew_is_the_traces_record_of_that_frame(world_game):
    run = world_game(DRAWING, 3)
    assert_clean(run)
    drawn = [entry for entry in run.trace if "drawn" in entry]
    assert [(entry["frame"], entry["thread"], entry["name"]) for entry in drawn] == [(2, "game", None)]
    screen = drawn[0]["drawn"]["screen"]
    assert [item["kind"] for item in screen] == ["rect", "text"]
    assert screen[0] == {"kind": "rect", "x": 0.5, "y": 0.5, "width": pytest.approx(0.2), "height": pytest.approx(0.1),
                         "colour": [0, 0, 0, 160]}
    assert (screen[1]["text"], screen[1]["x"], screen[1]["y"]) == ("Trainer", pytest.approx(0.45), pytest.approx(0.46))
    # The record follows the frame's calls.
    index = run.trace.index(drawn[0])
    assert run.trace[index - 1]["frame"] == 2 and run.trace[index + 1]["frame"] == 3


DRIVING = """
    import gamesim
    from gta import natives
    from world_results import record

    def on_tick():
        frame = gamesim.frame()
        if frame == 1:
            x, y, z = natives.GET_ENTITY_COORDS(natives.PLAYER_PED_ID(), True)
            record("car", gamesim.spawn("vehicle", "sultan", (x + 3.0, y, z)))
        elif frame == 60:
            ped = natives.PLAYER_PED_ID()
            record("at 60", [natives.GET_VEHICLE_PED_IS_IN(ped, False), natives.GET_ENTITY_SPEED(ped),
                             natives.IS_CONTROL_PRESSED(0, 71)])
        elif frame == 119:
            record("at 119", [natives.IS_CONTROL_PRESSED(0, 71), natives.GET_ENTITY_SPEED(natives.PLAYER_PED_ID())])
"""


def test_a_key_script_drives_the_player(world_game):
    run = world_game(DRIVING, 120, keys="""
        10 down F
        11 up F
        20 down W
        80 up W
    """)
    assert_clean(run)
    car = run.results["car"]
    vehicle, speed, accelerating = run.results["at 60"]
    assert vehicle == car
    assert speed == pytest.approx(6.0 * 40 / 60, abs=0.3)   # W held since frame 20, taken a frame later
    assert accelerating == 1
    assert run.results["at 119"][0] == 0
    assert run.results["at 119"][1] == pytest.approx(6.0, abs=0.3)  # let go: it rolls on


def test_a_native_outside_the_catalogue_that_the_world_models_is_traced_by_name(world_game):
    run = world_game("""
        from gta import natives
        from world_results import record

        def on_tick():
            if natives.GET_FRAME_COUNT() == 1:
                hash = natives.GET_HASH_KEY("a_c_chop")
                record("hash", hash)
                record("is ped", natives.invoke(0x75816577FEA6DAD5, hash, result=bool))
    """, 2)
    assert_clean(run)
    assert run.results["is ped"] is True
    assert "not in the catalogue" not in run.stderr
    calls = [entry for entry in run.trace if entry.get("hash") == "0x75816577FEA6DAD5"]
    assert [(c["name"], c["values"]) for c in calls] == [("IS_MODEL_A_PED", [run.results["hash"]])]
