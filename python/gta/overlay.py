"""What the package itself draws over the game: text lines on boxes, and the
brief notices of script failures.

Everything is drawn with the game's text and rectangle natives, in the
natives' screen coordinates (0..1 across and down), anew every frame.
"""
from . import natives

# The game takes at most this many characters in one text component.
COMPONENT_LENGTH = 99
# Height of one line of text at scale 0.3, as a fraction of the screen.
LINE_HEIGHT = 0.022
# About the width of one character of font 0 at scale 0.3.
CHAR_WIDTH = 0.0052

WHITE = (255, 255, 255, 255)
GREY = (190, 190, 190, 255)
RED = (255, 110, 100, 255)
YELLOW = (255, 220, 90, 255)
GREEN = (140, 235, 140, 255)


def text(x, y, line, colour=WHITE, scale=0.3, font=0, centre=False):
    """A line of text for this frame, in components the game takes whole."""
    natives.SET_TEXT_FONT(font)
    natives.SET_TEXT_SCALE(scale, scale)
    natives.SET_TEXT_COLOUR(*colour)
    natives.SET_TEXT_CENTRE(centre)
    natives._SET_TEXT_ENTRY("STRING")
    for start in range(0, max(len(line), 1), COMPONENT_LENGTH):
        natives._ADD_TEXT_COMPONENT_STRING(line[start:start + COMPONENT_LENGTH])
    natives._DRAW_TEXT(x, y)


def box(left, top, width, height, colour=(0, 0, 0, 170)):
    """A filled rectangle given by its top left corner (DRAW_RECT takes the centre)."""
    natives.DRAW_RECT(left + width / 2.0, top + height / 2.0, width, height, *colour)


def fit(line, chars):
    """The line cut to a number of characters, marked where it was cut."""
    return line if len(line) <= chars else line[:max(chars - 1, 0)] + "~"


class Notices:
    """Failures shown for a few seconds at the top of the screen. The same
    failure again counts up on its line instead of adding lines."""

    SHOWN_MS = 6000
    MAX_SHOWN = 4

    def __init__(self):
        self._notices = {}      # (source, text) -> [count, until]
        self.dirty = False

    def add(self, source, text, now):
        key = (source, text)
        notice = self._notices.get(key)
        if notice is None:
            self._notices[key] = [1, now + self.SHOWN_MS]
        else:
            notice[0] += 1
            notice[1] = now + self.SHOWN_MS
        self.dirty = True

    def forget(self, source):
        for key in [k for k in list(self._notices) if k[0] == source]:
            del self._notices[key]

    def draw(self, now, top=0.01):
        notices = self._notices
        # list() first: a notice may come from another thread meanwhile.
        for key in [k for k, (_, until) in list(notices.items()) if until <= now]:
            del notices[key]
        if not notices:
            self.dirty = False
            return
        shown = list(notices.items())[-self.MAX_SHOWN:]
        hidden = len(notices) - len(shown)
        lines = []
        if hidden:
            lines.append(("%d more failure%s (see tolvane.wrapper.log)"
                          % (hidden, "" if hidden == 1 else "s"), YELLOW))
        for (source, message), (count, _) in shown:
            counted = " (%d times)" % count if count > 1 else ""
            lines.append((fit("%s: %s%s" % (source, message, counted), 110), RED))
        box(0.2, top, 0.6, LINE_HEIGHT * len(lines) + 0.008)
        for index, (line, colour) in enumerate(lines):
            text(0.205, top + 0.003 + index * LINE_HEIGHT, line, colour)
