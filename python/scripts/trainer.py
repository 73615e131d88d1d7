"""Example: a trainer menu on F5: spawn a vehicle, repair it, god mode, the
wanted level, the weather and the time of day. Up, Down, Left, Right, Enter
and Backspace drive it."""
import datetime
import functools

from gta import Keys, Vector3, game, ui, world
from gta.menu import Action, Choice, Menu, Slider, Submenu, Toggle

VEHICLES = ("adder", "zentorno", "sanchez", "buzzard")
DISTANCE = 5.0   # metres in front of the player


async def spawn(name):
    ped = game.player.ped
    vehicle = await world.create_vehicle(name, ped.position + ped.forward * DISTANCE, ped.heading)
    vehicle.place_on_ground()
    ui.notify("Spawned %s" % name)


def repair():
    vehicle = game.player.ped.vehicle
    if vehicle is None:
        ui.notify("Get in a vehicle first")
        return
    vehicle.repair()
    ui.notify("Repaired")


def god_mode(on):
    game.player.invincible = on
    ui.notify("God mode %s" % ("on" if on else "off"))


def wanted(level):
    game.player.wanted_level = level


def weather(name):
    world.weather = name


def hour(value):
    world.time_of_day = datetime.time(value, 0)


spawner = Menu("Spawn a vehicle", [Action(name, functools.partial(spawn, name)) for name in VEHICLES])
menu = Menu("Trainer", [
    Submenu("Spawn a vehicle", spawner),
    Action("Repair vehicle", repair),
    Toggle("God mode", on_change=god_mode),
    Slider("Wanted level", 0, 0, 5, on_change=wanted),
    Choice("Weather", world.WEATHERS, on_change=weather),
    Slider("Hour", 12, 0, 23, on_change=hour),
])


def on_key(event):
    if event.key == Keys.F5 and event.down:
        menu.toggle()
