"""Example: F8 takes the player (and the vehicle they drive) to the waypoint
set on the map."""
from gta import Keys, Vector3, game, ui, world


def on_key(event):
    if event.key != Keys.F8 or not event.down:
        return
    target = world.waypoint
    if target is None:
        ui.notify("Set a waypoint on the map first")
        return
    # The game gives the waypoint without a height: probe for the ground.
    ground = world.ground_z(Vector3(target.x, target.y, 1000.0))
    where = Vector3(target.x, target.y, (ground if ground is not None else 100.0) + 1.0)
    ped = game.player.ped
    vehicle = ped.vehicle
    if vehicle is not None:
        vehicle.position = where
        vehicle.place_on_ground()
    else:
        ped.position = where
    ui.notify("Teleported to %.0f, %.0f" % (where.x, where.y))
