"""The object model in the simulated game: entities, peds, vehicles, models,
the player, the world, blips and cameras, read and changed through the
world that the game models; bad input; calls from a script's own thread;
and what a script owns when it stops."""
import ast
import os
import re
import shutil
import textwrap

import pytest

from gamerun import RELOAD

GAMESIM = os.environ.get("TOLVANE_GAMESIM")

HEADER = """
import gta
from gta import EntityGone, Keys, Model, Vector3, game, natives, world
import gamesim

def show(label, value):
    print("probe %s: %r" % (label, value), flush=True)

def error(thing):
    try:
        thing()
    except Exception as e:
        return "%s: %s" % (type(e).__name__, e)
    return "no error"

async def main():
"""
FOOTER = """
def on_start():
    gta.start(main())
"""


def run_probe(game_folder, body, frames=40, keys="", name="probe.py"):
    """Runs the coroutine body in the game; returns {label: repr} and the result."""
    if not GAMESIM:
        pytest.skip("TOLVANE_GAMESIM names gamesim.py")
    shutil.copy(GAMESIM, game_folder.python)
    text = HEADER + textwrap.indent(textwrap.dedent(body), "    ") + FOOTER
    with open(os.path.join(game_folder.scripts, name), "w") as f:
        f.write(text)
    result = game_folder.run(frames, keys=keys)
    assert result.status == 0, result.stderr
    return dict(re.findall(r"probe ([^:]+): (.*)", result.stdout)), result


def test_the_player_s_ped_reads_and_moves_the_world(game_folder):
    found, result = run_probe(game_folder, """
        ped = game.player.ped
        show("ped", ped)
        show("same", ped == gta.Ped(ped.handle) and hash(ped) == hash(gta.Entity(ped.handle)))
        show("kind", type(gta.Entity.from_handle(ped.handle)).__name__)
        show("position", ped.position == natives.GET_ENTITY_COORDS(ped.handle, False))
        ped.position = Vector3(150.0, 250.0, 40.0)
        show("moved", tuple(natives.GET_ENTITY_COORDS(ped.handle, False)))
        ped.heading = 450.0
        show("heading", ped.heading)
        show("forward", [round(c, 3) + 0.0 for c in ped.forward])
        show("is_player", ped.is_player)
        show("model", ped.model)
        show("player model", ped.model == Model("player_zero"))
        show("health", (ped.health, ped.max_health, ped.is_dead))
        ped.armor = 50
        show("armor", ped.armor)
        show("distance", round(ped.distance_to(Vector3(150.0, 254.0, 40.0)), 3))
        show("in vehicle", (ped.is_in_vehicle(), ped.vehicle))
        show("name", game.player.name)
        await gta.wait(100)
        show("time", (game.time_ms == natives.GET_GAME_TIMER() >= 100, game.frame == natives.GET_FRAME_COUNT() > 1))
    """)
    assert result.exceptions() == []
    assert found["ped"] == "Ped(1)"
    assert found["same"] == "True" and found["kind"] == "'Ped'" and found["position"] == "True"
    assert found["moved"] == "(150.0, 250.0, 40.0)"
    assert found["heading"] == "90.0"
    assert found["forward"] == "[-1.0, 0.0, 0.0]"          # heading 90 faces west
    assert found["is_player"] == "True"
    assert found["model"] == "Model(0x%08X)" % 0xD7114C9 and found["player model"] == "True"
    assert found["health"] == "(200, 200, False)"
    assert found["armor"] == "50"
    assert found["distance"] == "4.0"
    assert found["in vehicle"] == "(False, None)"
    assert found["name"] == "'Tolvane'" and found["time"] == "(True, True)"


def test_vehicles_are_made_driven_and_changed(game_folder):
    found, result = run_probe(game_folder, """
        ped = game.player.ped
        car = await world.create_vehicle("adder", ped.position + Vector3(0, 6, 0), 180.0)
        show("car", (type(car).__name__, car.model == Model("adder"), round(car.heading)))
        show("on ground", car.place_on_ground())
        show("models held", [m["name"] for m in gamesim.world()["models"]])
        show("seats", (car.is_seat_free(-1), car.driver))
        ped.set_into_vehicle(car)
        show("driver", (car.driver == ped, ped.vehicle == car, ped.is_in_vehicle(), car.is_seat_free(-1)))
        car.engine_running = True
        car.velocity = Vector3(0.0, 12.0, 0.0)
        await gta.wait(0)
        show("speed", round(car.speed, 3))
        show("engine", car.engine_running)
        car.colours = (27, 112)
        show("colours", car.colours)
        car.number_plate = "TOLVANE"
        show("plate", car.number_plate)
        show("health", (car.engine_health, car.body_health))
        car.repair()
        show("frozen", car.frozen)
        car.frozen = True
        show("frozen now", car.frozen)
    """)
    assert result.exceptions() == []
    assert found["car"] == "('Vehicle', True, 180)"
    assert found["on ground"] == "True"
    assert found["models held"] == "[]"                     # create_vehicle released the model
    assert found["seats"] == "(True, None)"
    assert found["driver"] == "(True, True, True, False)"
    assert found["speed"] == "12.0"
    assert found["engine"] == "True"
    assert found["colours"] == "(27, 112)"
    assert found["plate"] == "'TOLVANE'"
    assert found["frozen"] == "False" and found["frozen now"] == "True"


def test_a_deleted_entity_raises_entity_gone_naming_it(game_folder):
    found, result = run_probe(game_folder, """
        car = await world.create_vehicle("adder", game.player.ped.position + Vector3(0, 6, 0))
        car.delete()
        show("exists", car.exists)
        for name in ("position", "heading", "speed", "health", "model", "driver", "colours", "number_plate"):
            show("gone " + name, error(lambda: getattr(car, name)))
        show("gone set", error(lambda: setattr(car, "heading", 10.0)))
        show("gone method", error(car.repair))
    """)
    assert result.exceptions() == []
    assert found["exists"] == "False"
    gone = [v for k, v in found.items() if k.startswith("gone")]
    assert len(gone) == 10
    assert all(re.fullmatch(r"'EntityGone: Vehicle\(\d+\) no longer exists'", v) for v in gone), gone


def test_getters_read_in_c_answer_as_their_python_getters(game_folder):
    # Every property whose getter the plug-in runs in C, on a live ped and a
    # moving vehicle, against the Python getter that it stands for; and on a
    # deleted vehicle, where the Python getter raises.
    found, result = run_probe(game_folder, """
        import _tolvane
        ped = game.player.ped
        car = await world.create_vehicle("adder", ped.position + Vector3(0, 6, 0), 33.0)
        car.velocity = Vector3(3.0, 4.0, 0.0)
        ped.armor = 40
        await gta.wait(0)
        readers = {}
        for cls in (gta.Entity, gta.Ped, gta.Vehicle):
            for name, value in vars(cls).items():
                if isinstance(value, property) and isinstance(value.fget, _tolvane.NativeReader):
                    readers[name] = value
        show("readers", sorted(readers))
        for name, prop in sorted(readers.items()):
            for thing in (ped, car) if name in vars(gta.Entity) else (ped if name in vars(gta.Ped) else car,):
                fast, slow = getattr(thing, name), prop.fget.__wrapped__(thing)
                show("agree %s %s" % (type(thing).__name__, name), (fast == slow, type(fast) is type(slow), fast))
        show("doc", gta.Vehicle.speed.__doc__)
        import sys
        frames = []
        sys.setprofile(lambda frame, event, arg: frames.append(frame.f_code.co_name) if event == "call" else None)
        car.speed, ped.position
        sys.setprofile(None)
        show("python frames", frames)
        car.delete()
        for name in ("position", "speed", "engine_health"):
            show("gone " + name, error(lambda: getattr(car, name)))
    """)
    assert result.exceptions() == []
    assert found["readers"] == ("['armor', 'body_health', 'engine_health', 'forward', 'heading', 'health', "
                                "'max_health', 'position', 'rotation', 'speed', 'velocity']")
    agree = {k: v for k, v in found.items() if k.startswith("agree")}
    assert len(agree) == 2 * 7 + 1 + 3
    assert all(v.startswith("(True, True, ") for v in agree.values()), agree
    assert found["agree Vehicle speed"] == "(True, True, 5.0)"
    assert found["agree Ped armor"] == "(True, True, 40)"
    assert found["agree Vehicle heading"].startswith("(True, True, 33.0")
    assert found["doc"] == "'Speed in metres per second.'"
    assert found["python frames"] == "[]"      # the common case runs no Python code
    gone = [v for k, v in found.items() if k.startswith("gone")]
    assert len(gone) == 3 and all(re.fullmatch(r"'EntityGone: Vehicle\(\d+\) no longer exists'", v) for v in gone)


def test_the_player_s_state_peds_and_props(game_folder):
    found, result = run_probe(game_folder, """
        player = game.player
        player.wanted_level = 3
        player.invincible = True
        player.can_control = False
        show("player", (player.wanted_level, player.invincible, player.can_control))
        show("world player", {k: gamesim.world()["player"][k] for k in ("wanted_level", "invincible", "control")})
        player.can_control = True
        ped = player.ped
        guard = await world.create_ped("s_m_m_bouncer_01", ped.position + Vector3(2, 0, 0), 45.0)
        show("guard", (type(guard).__name__, guard.is_player, guard.model.is_ped, round(guard.heading)))
        show("peds near", world.peds_near(ped.position, 10.0) == [guard])
        cone = await world.create_prop("prop_roadcone02a", ped.position + Vector3(0, 3, 0))
        show("prop", (type(cone).__name__, type(gta.Entity.from_handle(cone.handle)).__name__))
        show("wrong kind", error(lambda: gta.start(world.create_vehicle("s_m_m_bouncer_01", ped.position))))
        show("gta names", [gta.Prop is type(cone), gta.world is world, gta.game is game])
    """, frames=60)
    assert found["player"] == "(3, True, False)"
    assert found["world player"] == "{'wanted_level': 3, 'invincible': True, 'control': False}"
    assert found["guard"] == "('Ped', False, True, 45)"
    assert found["peds near"] == "True"
    assert found["prop"] == "('Prop', 'Prop')"
    assert found["gta names"] == "[True, True, True]"
    # Asking a ped model for a vehicle fails in the coroutine, reported like
    # a handler's failure, naming the model.
    entries = result.exceptions()
    assert len(entries) == 1 and "ValueError: Model('s_m_m_bouncer_01') is not a vehicle model" in entries[0]


ON_SCREEN = """
    from gta import ui
    def on_tick():
        import gamesim
        if gamesim.frame() == 3:
            ui.draw_rect(0.1, 0.2, 0.3, 0.1, (10, 20, 30, 40))
            ui.subtitle("hello there", 1000)
"""


def test_rectangles_and_subtitles_reach_the_game(game_folder):
    if not GAMESIM:
        pytest.skip("TOLVANE_GAMESIM names gamesim.py")
    shutil.copy(GAMESIM, game_folder.python)
    game_folder.script("screen.py", ON_SCREEN)
    trace = os.path.join(game_folder.root, "trace.jsonl")
    result = game_folder.run(5, extra=["--trace", trace])
    assert result.status == 0, result.stderr
    import json
    calls = [json.loads(line) for line in open(trace)]
    # The colour tells the script's rectangle from the package's own (a
    # notice drawn when a turn runs long on a busy machine).
    ours = [c for c in calls if c.get("name") == "DRAW_RECT" and c["values"][4:] == [10, 20, 30, 40]]
    assert [c["frame"] for c in ours] == [3]
    # The game takes a rectangle's centre: (0.1 + 0.3 / 2, 0.2 + 0.1 / 2).
    assert [round(v, 3) for v in ours[0]["values"][:4]] == [0.25, 0.25, 0.3, 0.1]
    assert "[frame 3] subtitle: hello there" in result.stdout


BAD_INPUT = [
    # what the script does,                               what it raises
    ("ped.heading = 'north'",                              "TypeError: Entity.heading must be a number, not str"),
    ("ped.position = (1.0, 2.0, 3.0)",                     "TypeError: Entity.position must be a Vector3, not tuple"),
    ("ped.health = 10.5",                                  "TypeError: Entity.health must be an int, not float"),
    ("ped.frozen = 1",                                     "TypeError: Entity.frozen must be True or False, not int"),
    ("ped.armor = None",                                   "TypeError: Ped.armor must be an int, not NoneType"),
    ("game.player.wanted_level = 9",                       "ValueError: Player.wanted_level is 0 to 5, not 9"),
    ("game.player.invincible = 'yes'",                     "TypeError: Player.invincible must be True or False, not str"),
    ("world.weather = 'SUNNY'",                            "ValueError: unknown weather 'SUNNY'; the game knows"),
    ("world.weather = 3",                                  "TypeError: world.weather must be a str, not int"),
    ("world.time_of_day = 12",                             "TypeError: world.time_of_day must be a datetime.time, not int"),
    ("Model('no_such_model')",                             "ValueError: unknown model name 'no_such_model'"),
    ("Model(2.5)",                                         "TypeError: Model() takes a model name or hash, not float"),
    ("gta.Ped('1')",                                       "TypeError: Ped() takes a handle (an int), not str"),
    ("ped.distance_to((1, 2, 3))",                         "TypeError: distance_to() takes an Entity or a Vector3, not tuple"),
    ("ped.give_weapon('weapon_banana', 10)",               "ValueError: unknown weapon name 'weapon_banana'"),
    ("world.ground_z('here')",                             "TypeError: position must be a Vector3, not str"),
]


def test_bad_input_names_the_property_or_the_name(game_folder):
    body = "ped = game.player.ped\n" + "".join(
        "show(%r, error(lambda: exec(%r, globals(), {'ped': ped})))\n" % (statement, statement)
        for statement, _ in BAD_INPUT)
    found, result = run_probe(game_folder, body)
    assert result.exceptions() == []
    for statement, expected in BAD_INPUT:
        assert ast.literal_eval(found[statement]).startswith(expected), (statement, found[statement])


def test_a_model_that_does_not_load_in_time_raises_model_not_loaded(game_folder):
    found, result = run_probe(game_folder, """
        model = Model("zentorno")
        show("loaded", model.is_loaded)
        try:
            await model.load(timeout_ms=0)
        except gta.ModelNotLoaded as e:
            show("timeout", str(e))
        start = game.frame
        await model.load(timeout_ms=2000)
        show("frames", game.frame - start)
        show("kinds", (model.is_valid, model.is_vehicle, Model("s_m_m_bouncer_01").is_vehicle))
        model.release()
        show("released", model.is_loaded)
    """)
    assert result.exceptions() == []
    assert found["loaded"] == "False"
    assert found["timeout"] == "\"Model('zentorno') did not load within 0 ms\""
    assert 1 <= int(found["frames"]) <= 5
    assert found["kinds"] == "(True, True, False)"
    assert found["released"] == "False"


def test_the_world_s_clock_weather_waypoint_ground_and_rays(game_folder):
    found, result = run_probe(game_folder, """
        import datetime
        world.time_of_day = datetime.time(22, 30)
        show("time", world.time_of_day)
        world.weather = "rain"
        show("weather", world.weather)
        show("no waypoint", world.waypoint)
        gamesim.set_waypoint(300.0, -120.0)
        show("waypoint", world.waypoint)
        ground = world.ground_z(Vector3(300.0, -120.0, 1000.0))
        show("ground", round(ground - natives.GET_ENTITY_COORDS(game.player.ped.handle, False).z, 1) != 0)
        show("under ground", world.ground_z(Vector3(300.0, -120.0, -50.0)))
        ped = game.player.ped
        car = await world.create_vehicle("adder", ped.position + Vector3(0, 10, 0))
        hit = world.raycast(ped.position, ped.position + Vector3(0, 30, 0), ignore=ped)
        show("ray", (hit.hit, hit.entity == car, hit.entity is not None and type(hit.entity).__name__))
        miss = world.raycast(ped.position + Vector3(0, 0, 50), ped.position + Vector3(0, 30, 50))
        show("miss", (miss.hit, miss.entity))
        show("near", world.vehicles_near(ped.position, 20.0) == [car])
        show("far", world.vehicles_near(ped.position + Vector3(500, 0, 0), 20.0))
        show("closest", world.closest_vehicle(ped.position, 50.0) == car)
    """)
    assert result.exceptions() == []
    assert found["time"] == "datetime.time(22, 30)"
    assert found["weather"] == "'RAIN'"
    assert found["no waypoint"] == "None"
    assert found["waypoint"] == "Vector3(300.0, -120.0, 0.0)"
    assert found["ground"] == "True"
    assert found["under ground"] == "None"
    assert found["ray"] == "(True, True, 'Vehicle')"
    assert found["miss"] == "(False, None)"
    assert found["near"] == "True" and found["far"] == "[]" and found["closest"] == "True"


def test_blips_and_cameras(game_folder):
    found, result = run_probe(game_folder, """
        blip = world.add_blip(Vector3(10.0, 20.0, 30.0))
        blip.sprite = 1
        blip.colour = 3
        blip.name = "Home"
        show("blip", (blip.position, blip.sprite, blip.colour, blip.name))
        blip.remove()
        show("blip gone", (blip.exists, error(lambda: blip.sprite)))
        blip.remove()
        car = await world.create_vehicle("adder", game.player.ped.position + Vector3(0, 6, 0))
        follows = car.add_blip()
        show("entity blip", follows.exists)
        camera = world.create_camera(Vector3(1.0, 2.0, 3.0), Vector3(-10.0, 0.0, 90.0))
        show("camera", (camera.position, camera.rotation, camera.active))
        camera.active = True
        show("active", camera.active)
        camera.destroy()
        show("camera gone", (camera.exists, error(lambda: camera.position)))
    """)
    assert result.exceptions() == []
    assert found["blip"] == "(Vector3(10.0, 20.0, 30.0), 1, 3, 'Home')"
    assert found["blip gone"].startswith("(False, 'EntityGone: Blip(")
    assert found["entity blip"] == "True"
    assert found["camera"] == "(Vector3(1.0, 2.0, 3.0), Vector3(-10.0, 0.0, 90.0), False)"
    assert found["active"] == "True"
    assert found["camera gone"].startswith("(False, 'EntityGone: Camera(")


OWNER = """
    import os
    import gta
    from gta import Vector3, game, world

    async def make():
        ped = game.player.ped
        left = await world.create_vehicle("adder", ped.position + Vector3(5, 0, 0))
        kept = await world.create_vehicle("adder", ped.position + Vector3(-5, 0, 0))
        kept.keep()
        gone = await world.create_vehicle("adder", ped.position + Vector3(0, 5, 0))
        gone.delete()
        blip = world.add_blip(Vector3(1, 2, 3))
        camera = world.create_camera(Vector3(1, 2, 3), Vector3())
        camera.active = True
        with open("handles.txt", "w") as f:
            f.write("%d %d %d %d" % (left.handle, kept.handle, blip.handle, camera.handle))

    def on_start():
        if not os.path.exists("handles.txt"):
            gta.start(make())
"""

CHECKER = """
    import os
    import gamesim
    from gta import natives

    def on_start():
        if not os.path.exists("handles.txt"):
            return
        left, kept, blip, camera = map(int, open("handles.txt").read().split())
        print("owned left", gamesim.entity(left)["no_longer_needed"], flush=True)
        print("owned kept", gamesim.entity(kept)["no_longer_needed"], flush=True)
        print("owned blip", bool(natives.DOES_BLIP_EXIST(blip)), flush=True)
        print("owned camera", bool(natives.DOES_CAM_EXIST(camera)), flush=True)
"""


def test_what_a_script_made_is_given_back_when_it_reloads_unless_kept(game_folder):
    if not GAMESIM:
        pytest.skip("TOLVANE_GAMESIM names gamesim.py")
    shutil.copy(GAMESIM, game_folder.python)
    game_folder.script("owner.py", OWNER)
    game_folder.script("zz_checker.py", CHECKER)
    result = game_folder.run(40, keys=RELOAD.format(20))
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    owned = dict(re.findall(r"owned (\w+) (\w+)", result.stdout))
    assert owned == {"left": "True", "kept": "False", "blip": "False", "camera": "False"}, result.stdout


THREADED = """
    import threading
    import gta
    from gta import game, ui

    outcome = []

    def work(ped):
        for call in (lambda: ped.position, lambda: game.player, lambda: ui.notify("from a thread")):
            try:
                call()
                outcome.append("no error")
            except gta.NotOnScriptTurn as error:
                outcome.append(str(error))

    def on_start():
        worker = threading.Thread(target=work, args=(game.player.ped,))
        worker.start()
        worker.join()
        for line in outcome:
            print("thread:", line, flush=True)
        print("fiber:", game.player.ped.position is not None, flush=True)
"""


def test_the_object_model_refuses_calls_from_a_script_s_thread(game_folder):
    game_folder.script("threaded.py", THREADED)
    result = game_folder.run(5)
    assert result.status == 0, result.stderr
    lines = re.findall(r"thread: (.*)", result.stdout)
    assert len(lines) == 3 and all("called from a thread of a script's own" in line for line in lines), lines
    assert "fiber: True" in result.stdout
    assert "notification: from a thread" not in result.stdout
    assert "called outside the script fiber" not in result.stderr    # no native ran off the fiber


def test_game_keeps_which_keys_are_down(game_folder):
    game_folder.script("keys_down.py", """
        from gta import Keys, game
        def on_tick():
            print("down", game.frame, game.is_key_down(Keys.SHIFT), game.is_key_down(Keys.A), flush=True)
    """)
    result = game_folder.run(12, keys="5 down SHIFT\n7 down A\n9 up SHIFT\n")
    states = {int(f): (s, a) for f, s, a in re.findall(r"down (\d+) (\w+) (\w+)", result.stdout)}
    assert states[4] == ("False", "False") and states[5] == ("True", "False")
    assert states[8] == ("True", "True") and states[10] == ("False", "True")
