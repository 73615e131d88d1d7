"""Keyboard events as scripts receive them, and the game's virtual-key codes."""
import enum

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import TypeVar
    _T = TypeVar("_T")
    _IntEnum = enum.IntEnum

    def _int_enum(cls: _T) -> _T: ...
else:
    # The standard library's own way to make its enums at start-up: the same
    # IntEnum, members and aliases as a class statement gives, made in half
    # the time (a class statement checks every member as the class body runs).
    _IntEnum = object
    _int_enum = enum._simple_enum(enum.IntEnum)


@_int_enum
class Keys(_IntEnum):
    """Windows virtual-key codes, as the game reports them."""
    BACK = 0x08
    TAB = 0x09
    CLEAR = 0x0C
    RETURN = 0x0D
    ENTER = 0x0D
    SHIFT = 0x10
    CTRL = 0x11
    CONTROL = 0x11
    ALT = 0x12
    MENU = 0x12
    PAUSE = 0x13
    CAPS_LOCK = 0x14
    ESCAPE = 0x1B
    SPACE = 0x20
    PAGE_UP = 0x21
    PAGE_DOWN = 0x22
    END = 0x23
    HOME = 0x24
    LEFT = 0x25
    UP = 0x26
    RIGHT = 0x27
    DOWN = 0x28
    PRINT_SCREEN = 0x2C
    INSERT = 0x2D
    DELETE = 0x2E
    D0 = 0x30
    D1 = 0x31
    D2 = 0x32
    D3 = 0x33
    D4 = 0x34
    D5 = 0x35
    D6 = 0x36
    D7 = 0x37
    D8 = 0x38
    D9 = 0x39
    A = 0x41
    B = 0x42
    C = 0x43
    D = 0x44
    E = 0x45
    F = 0x46
    G = 0x47
    H = 0x48
    I = 0x49  # noqa: E741
    J = 0x4A
    K = 0x4B
    L = 0x4C
    M = 0x4D
    N = 0x4E
    O = 0x4F  # noqa: E741
    P = 0x50
    Q = 0x51
    R = 0x52
    S = 0x53
    T = 0x54
    U = 0x55
    V = 0x56
    W = 0x57
    X = 0x58
    Y = 0x59
    Z = 0x5A
    LEFT_WINDOWS = 0x5B
    RIGHT_WINDOWS = 0x5C
    APPS = 0x5D
    NUMPAD0 = 0x60
    NUMPAD1 = 0x61
    NUMPAD2 = 0x62
    NUMPAD3 = 0x63
    NUMPAD4 = 0x64
    NUMPAD5 = 0x65
    NUMPAD6 = 0x66
    NUMPAD7 = 0x67
    NUMPAD8 = 0x68
    NUMPAD9 = 0x69
    MULTIPLY = 0x6A
    ADD = 0x6B
    SEPARATOR = 0x6C
    SUBTRACT = 0x6D
    DECIMAL = 0x6E
    DIVIDE = 0x6F
    F1 = 0x70
    F2 = 0x71
    F3 = 0x72
    F4 = 0x73
    F5 = 0x74
    F6 = 0x75
    F7 = 0x76
    F8 = 0x77
    F9 = 0x78
    F10 = 0x79
    F11 = 0x7A
    F12 = 0x7B
    F13 = 0x7C
    F14 = 0x7D
    F15 = 0x7E
    F16 = 0x7F
    F17 = 0x80
    F18 = 0x81
    F19 = 0x82
    F20 = 0x83
    F21 = 0x84
    F22 = 0x85
    F23 = 0x86
    F24 = 0x87
    NUM_LOCK = 0x90
    SCROLL_LOCK = 0x91
    LEFT_SHIFT = 0xA0
    RIGHT_SHIFT = 0xA1
    LEFT_CTRL = 0xA2
    RIGHT_CTRL = 0xA3
    LEFT_ALT = 0xA4
    RIGHT_ALT = 0xA5
    SEMICOLON = 0xBA
    PLUS = 0xBB
    COMMA = 0xBC
    MINUS = 0xBD
    PERIOD = 0xBE
    SLASH = 0xBF
    TILDE = 0xC0
    LEFT_BRACKET = 0xDB
    BACKSLASH = 0xDC
    RIGHT_BRACKET = 0xDD
    QUOTE = 0xDE


_BY_CODE = {member.value: member for member in Keys}


class KeyEvent:
    """One press or release. `key` is a Keys member, or a plain int for a code
    that Keys does not name; it compares equal to the code either way."""
    __slots__ = ("key", "down", "alt", "ctrl", "shift")

    def __init__(self, key, down, alt=False, ctrl=False, shift=False):
        self.key = _BY_CODE.get(key, key)
        self.down = bool(down)
        self.alt = bool(alt)
        self.ctrl = bool(ctrl)
        self.shift = bool(shift)

    @property
    def up(self):
        return not self.down

    @property
    def name(self):
        """The key's name in Keys, or its code in hexadecimal."""
        return self.key.name if isinstance(self.key, Keys) else "0x%02X" % self.key

    def __repr__(self):
        mods = "".join("+" + m for m in ("ctrl", "alt", "shift") if getattr(self, m))
        return "KeyEvent(%s%s %s)" % (self.name, mods, "down" if self.down else "up")
