"""Example: a speedometer while the player drives; F11 switches it between
km/h and mph, and the choice is kept in speedometer.ini."""
import gta
from gta import Keys, game, ui

settings = gta.Settings()
kmh = settings.get("speedometer", "kmh", True)
toggle_key = settings.get("speedometer", "key", Keys.F11)


def on_key(event):
    global kmh
    if event.key == toggle_key and event.down and not (event.ctrl or event.alt or event.shift):
        kmh = not kmh
        settings.set("speedometer", "kmh", kmh)
        settings.save()


def on_tick():
    # Text drawn by a script stays on screen for one frame: draw it every frame.
    vehicle = game.player.ped.vehicle
    if vehicle is None:
        return
    speed = vehicle.speed * (3.6 if kmh else 2.236936)
    ui.draw_rect(0.84, 0.88, 0.14, 0.06, (0, 0, 0, 160))
    ui.draw_text("%3.0f %s" % (speed, "km/h" if kmh else "mph"), 0.85, 0.885, scale=0.6)
