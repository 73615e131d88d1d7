"""Example: F9 calls a bodyguard, who stays close to the player; F9 again
sends them away. The bodyguard is the script's own: a reload lets the game
take them away."""
import gta
from gta import Keys, game, natives, ui, world

MODEL = "s_m_m_bouncer_01"
WEAPON = "weapon_pistol"
CATCH_UP = 30.0    # metres: farther than this, the bodyguard is brought over
FOREVER = 0xFFFFFFFF
guard = None
task = None


async def follow():
    global guard
    player = game.player.ped
    guard = await world.create_ped(MODEL, player.position + player.forward * -2.0, player.heading)
    guard.give_weapon(WEAPON, 200)
    guard.add_blip().name = "Bodyguard"
    ui.notify("Bodyguard on the way")
    while guard is not None and guard.exists and not guard.is_dead:
        player = game.player.ped
        if guard.distance_to(player) > CATCH_UP:
            guard.position = player.position + player.forward * -2.0
        # The game's own walking: keep two metres behind, at a run.
        natives.TASK_FOLLOW_TO_OFFSET_OF_ENTITY(guard.handle, player.handle, 0.0, -2.0, 0.0, 3.0, FOREVER, 1.0, True)
        await gta.wait(1000)
    if guard is not None:
        ui.notify("Bodyguard down")
        guard = None


def on_key(event):
    global guard, task
    if event.key != Keys.F9 or not event.down:
        return
    if guard is None:
        if task is None or task.done:
            task = gta.start(follow())
    else:
        guard.delete()
        guard = None
        ui.notify("Bodyguard dismissed")
