"""Example: a heads-up display of the player's position. F10 shows or hides it."""
from gta import Keys, game, ui

shown = False


def on_key(event):
    global shown
    if event.key == Keys.F10 and event.down and not (event.ctrl or event.alt or event.shift):
        shown = not shown


def on_tick():
    # Text drawn by a script stays on screen for one frame: draw it every frame.
    if not shown:
        return
    ped = game.player.ped
    x, y, z = ped.position
    ui.draw_text("X %.1f  Y %.1f  Z %.1f  heading %.0f" % (x, y, z, ped.heading), 0.01, 0.95, scale=0.3)
