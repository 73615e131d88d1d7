"""Example: F7 spawns a car in front of the player.

A model must be loaded before anything of it is created; loading takes the
game a few frames, so the handler is a coroutine that waits for it without
holding up the game or the other scripts.
"""
import math

from gta import Keys, Vector3, natives, ui, wait

MODEL = "adder"
DISTANCE = 5.0   # metres in front of the player


async def on_key(event):
    if event.key != Keys.F7 or not event.down:
        return
    model = natives.GET_HASH_KEY(MODEL)
    if not natives.IS_MODEL_IN_CDIMAGE(model):
        ui.notify("No vehicle called %s" % MODEL)
        return
    natives.REQUEST_MODEL(model)
    for _ in range(100):                      # give up after about five seconds
        if natives.HAS_MODEL_LOADED(model):
            break
        await wait(50)
    else:
        ui.notify("%s did not load" % MODEL)
        return
    ped = natives.PLAYER_PED_ID()
    heading = natives.GET_ENTITY_HEADING(ped)
    # Heading 0 faces north (+y) and grows anticlockwise.
    facing = Vector3(-math.sin(math.radians(heading)), math.cos(math.radians(heading)), 0.0)
    where = natives.GET_ENTITY_COORDS(ped, True) + facing * DISTANCE
    vehicle = natives.CREATE_VEHICLE(model, where.x, where.y, where.z, heading, False, False)
    natives.SET_MODEL_AS_NO_LONGER_NEEDED(model)
    if vehicle:
        ui.notify("Spawned %s at %.1f, %.1f, %.1f" % (MODEL, where.x, where.y, where.z))
    else:
        ui.notify("Could not spawn %s" % MODEL)
