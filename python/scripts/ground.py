"""Example: F6 puts the player on the ground below (or above) where they are."""
from gta import Keys, Vector3, game, ui, world


def on_key(event):
    if event.key != Keys.F6 or not event.down:
        return
    ped = game.player.ped
    here = ped.position
    # Probe from high up, so that ground above the player is found too.
    ground = world.ground_z(Vector3(here.x, here.y, 1000.0))
    if ground is None:
        ui.notify("No ground below %.1f, %.1f" % (here.x, here.y))
        return
    ped.position = Vector3(here.x, here.y, ground)
    ui.notify("On the ground at %.1f (was %.1f)" % (ground, here.z))
