"""On-screen text and shapes: notifications above the map, subtitles, and
text and rectangles drawn for one frame.

Positions and sizes are fractions of the screen, from its top left corner:
(0, 0) is the top left, (1, 1) the bottom right.
"""
from __future__ import annotations

from . import natives, overlay, turn

Colour = tuple[int, int, int, int]
WHITE: Colour = (255, 255, 255, 255)


def notify(text: str) -> int:
    """Shows a notification above the minimap."""
    turn.check()
    natives._SET_NOTIFICATION_TEXT_ENTRY("STRING")
    natives._ADD_TEXT_COMPONENT_STRING(text)
    return natives._DRAW_NOTIFICATION(False, True)


def draw_text(text: str, x: float, y: float, scale: float = 0.35, colour: Colour = WHITE, font: int = 0,
              centre: bool = False) -> None:
    """Draws text at (x, y). The game shows it for the current frame only:
    call it every frame."""
    turn.check()
    overlay.text(x, y, text, colour, scale, font, centre)


def draw_rect(x: float, y: float, width: float, height: float, colour: Colour) -> None:
    """Draws a filled rectangle whose top left corner is (x, y), for the
    current frame only. colour is (red, green, blue, alpha), each 0 to 255."""
    turn.check()
    if not isinstance(colour, tuple) or len(colour) != 4:
        raise TypeError("colour must be a tuple (red, green, blue, alpha), not %r" % (colour,))
    overlay.box(x, y, width, height, colour)


def subtitle(text: str, ms: int = 2500) -> None:
    """Shows text at the bottom of the screen for ms milliseconds."""
    turn.check()
    natives._SET_TEXT_ENTRY_2("STRING")
    natives._ADD_TEXT_COMPONENT_STRING(text)
    natives._0x9D77056A530643F6(ms, True)      # today's END_TEXT_COMMAND_PRINT


def show_help(label: str) -> None:
    """Shows the help text of a label in the top left corner for this frame."""
    turn.check()
    natives.DISPLAY_HELP_TEXT_THIS_FRAME(label, False)
