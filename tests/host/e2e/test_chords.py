"""The control chords: what reaches _key, and what the script loop does."""
import pytest

from hostgame import RECORDER, run_game, write_package

CTRL, SHIFT, ALT, DELETE, F12, A = 0x11, 0x10, 0x12, 0x2E, 0x7B, 0x41

# The log lines that show requests and what the loop made of them.
ACTIONS = {"Stop action set", "Restart action set", "Enforcing stop", "Reloading", "Not initialised",
           "Releasing GIL", "Finalised"}


def key(code, down, ctrl=False, shift=False, alt=False):
    return [code, down, {"alt": alt, "ctrl": ctrl, "shift": shift}]


STARTED = ["Not initialised", "Releasing GIL"]        # first start
DETACHED = ["Finalised"]                              # detach of a running interpreter

CHORDS = [
    # name, key script events (frame 2 on, the scripts run), action lines after the first start
    # (detach included), the events that reach _key as [code, down, keywords]
    ("ctrl+delete stops; only the release is taken",
     [(2, "down", "CTRL"), (2, "down", "DELETE"), (2, "up", "DELETE"), (2, "up", "CTRL")],
     ["Stop action set", "Enforcing stop", "Finalised", "Not initialised"],
     [key(CTRL, True, ctrl=True), key(DELETE, True, ctrl=True), key(CTRL, False)]),
    ("control released before delete: no request",
     [(2, "down", "CTRL"), (2, "down", "DELETE"), (2, "up", "CTRL"), (2, "up", "DELETE")],
     DETACHED,
     [key(CTRL, True, ctrl=True), key(DELETE, True, ctrl=True), key(CTRL, False), key(DELETE, False)]),
    ("ctrl+f12 twice before the next turn: one reload",
     [(2, "down", "CTRL"), (2, "down", "F12"), (2, "up", "F12"), (2, "down", "F12"), (2, "up", "F12"),
      (2, "up", "CTRL")],
     ["Restart action set", "Restart action set", "Reloading", "Finalised", "Releasing GIL"] + DETACHED,
     [key(CTRL, True, ctrl=True), key(F12, True, ctrl=True), key(F12, True, ctrl=True), key(CTRL, False)]),
    ("ctrl+delete then ctrl+f12: the restart replaces the stop",
     [(2, "down", "CTRL"), (2, "down", "DELETE"), (2, "up", "DELETE"), (2, "down", "F12"), (2, "up", "F12"),
      (2, "up", "CTRL")],
     ["Stop action set", "Restart action set", "Reloading", "Finalised", "Releasing GIL"] + DETACHED,
     [key(CTRL, True, ctrl=True), key(DELETE, True, ctrl=True), key(F12, True, ctrl=True), key(CTRL, False)]),
    ("alt plays no part in the stop chord",
     [(2, "down", "CTRL"), (2, "down", "ALT"), (2, "down", "DELETE", "alt"), (2, "up", "DELETE", "alt"),
      (2, "up", "ALT"), (2, "up", "CTRL")],
     ["Stop action set", "Enforcing stop", "Finalised", "Not initialised"],
     [key(CTRL, True, ctrl=True), key(ALT, True, ctrl=True), key(DELETE, True, ctrl=True, alt=True),
      key(ALT, False, ctrl=True), key(CTRL, False)]),
    ("ctrl+shift+f12 reloads",
     [(2, "down", "CTRL"), (2, "down", "SHIFT"), (2, "down", "F12"), (2, "up", "F12"), (2, "up", "SHIFT"),
      (2, "up", "CTRL")],
     ["Restart action set", "Reloading", "Finalised", "Releasing GIL"] + DETACHED,
     [key(CTRL, True, ctrl=True), key(SHIFT, True, ctrl=True, shift=True),
      key(F12, True, ctrl=True, shift=True), key(SHIFT, False, ctrl=True), key(CTRL, False)]),
    ("chords while stopped: a stop only logs, a restart starts",
     [(2, "down", "CTRL"), (2, "down", "DELETE"), (2, "up", "DELETE"), (2, "up", "CTRL"),
      (4, "down", "CTRL"), (4, "down", "DELETE"), (4, "up", "DELETE"), (4, "up", "CTRL"),
      (6, "down", "CTRL"), (6, "down", "F12"), (6, "up", "F12"), (6, "up", "CTRL")],
     ["Stop action set", "Enforcing stop", "Finalised",
      "Stop action set", "Enforcing stop", "Not initialised",
      "Restart action set", "Reloading", "Not initialised", "Releasing GIL"] + DETACHED,
     [key(CTRL, True, ctrl=True), key(DELETE, True, ctrl=True), key(CTRL, False)]),
    ("shift reaches _key as held, its own events too",
     [(2, "down", "SHIFT"), (2, "down", "A"), (2, "up", "A"), (2, "up", "SHIFT")],
     DETACHED,
     [key(SHIFT, True, shift=True), key(A, True, shift=True), key(A, False, shift=True), key(SHIFT, False)]),
    ("events before the scripts run are dropped",
     [(1, "down", "A"), (1, "up", "A")],
     DETACHED,
     []),
]


@pytest.mark.parametrize("name, events, actions, keys", CHORDS, ids=[row[0] for row in CHORDS])
def test_chord(game_dir, clean, name, events, actions, keys):
    write_package(game_dir, RECORDER)
    run = run_game(game_dir, 8, keys=events)
    clean(run)
    assert [m for m in run.messages() if m in ACTIONS] == STARTED + actions, run.log_text
    assert [[note["args"][0], note["args"][1], note["kwargs"]] for note in run.noted("key")] == keys
    # A turn that carries out a request does not tick; the loop ticks on after it.
    started = [m for m in run.messages() if m == "Releasing GIL"]
    assert len(run.noted("init")) == len(started)
