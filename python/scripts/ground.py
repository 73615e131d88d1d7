"""Example: F6 puts the player on the ground below (or above) where they are."""
from gta import FloatOut, Keys, natives, ui


def on_key(event):
    if event.key != Keys.F6 or not event.down:
        return
    ped = natives.PLAYER_PED_ID()
    x, y, z = natives.GET_ENTITY_COORDS(ped, True)
    ground = FloatOut()
    # Probe from high up, so that ground above the player is found too.
    if not natives.GET_GROUND_Z_FOR_3D_COORD(x, y, 1000.0, ground):
        ui.notify("No ground below %.1f, %.1f" % (x, y))
        return
    natives.SET_ENTITY_COORDS(ped, x, y, ground.value, False, False, False, False)
    ui.notify("On the ground at %.1f (was %.1f)" % (ground.value, z))
