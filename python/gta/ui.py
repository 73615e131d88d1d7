"""On-screen text: notifications above the map and text drawn for one frame."""
from . import natives


def notify(text):
    """Shows a notification above the minimap."""
    natives._SET_NOTIFICATION_TEXT_ENTRY("STRING")
    natives._ADD_TEXT_COMPONENT_STRING(text)
    return natives._DRAW_NOTIFICATION(False, True)


def draw_text(text, x, y, scale=0.35, colour=(255, 255, 255, 255), font=0, centre=False):
    """Draws text at (x, y), fractions of the screen from its top left corner.
    The game shows it for the current frame only: call it every frame."""
    natives.SET_TEXT_FONT(font)
    natives.SET_TEXT_SCALE(scale, scale)
    natives.SET_TEXT_COLOUR(*colour)
    natives.SET_TEXT_CENTRE(centre)
    natives._SET_TEXT_ENTRY("STRING")
    natives._ADD_TEXT_COMPONENT_STRING(text)
    natives._DRAW_TEXT(x, y)


def show_help(label):
    """Shows the help text of a label in the top left corner for this frame."""
    natives.DISPLAY_HELP_TEXT_THIS_FRAME(label, False)
