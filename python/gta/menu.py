"""Menus in the style modders know: a title, rows of items, the arrow keys,
Enter and Backspace.

    from gta.menu import Action, Choice, Menu, Slider, Submenu, Toggle

    menu = Menu("Trainer", [
        Action("Repair vehicle", repair),
        Toggle("God mode", on_change=set_god_mode),
        Choice("Weather", world.WEATHERS, on_change=set_weather),
        Slider("Wanted level", 0, 0, 5, on_change=set_wanted),
        Submenu("Vehicles", Menu("Vehicles", [...])),
    ])

    def on_key(event):
        if event.key == Keys.F5 and event.down:
            menu.toggle()

An open menu is drawn every frame and takes the keys it uses (Up, Down,
Left, Right, Enter, Backspace) before any script's on_key sees them. One
menu is open at a time: opening one closes any other, whichever script's it
is. An item's function that raises is reported in the log like a handler's
exception, and the menu stays usable. The menu is built on gta's public
API only: gta.take_keys, gta.start, gta.wait and gta.ui.
"""
from __future__ import annotations

import types

from . import ownership, turn, ui
from .keytaking import KeyTaker, take_keys
from .waiting import wait

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import Any, Callable, Sequence

    from .keys import KeyEvent

# Layout, as fractions of the screen.
LEFT, TOP, WIDTH = 0.02, 0.08, 0.26
TITLE_HEIGHT, ROW_HEIGHT = 0.05, 0.034
VALUE_LEFT = 0.17            # where an item's value starts, from the menu's left edge
TEXT_SCALE, TITLE_SCALE = 0.33, 0.55
VISIBLE_ROWS = 12
TITLE_COLOUR = (20, 90, 160, 230)
ROW_COLOUR = (0, 0, 0, 170)
SELECTED_COLOUR = (230, 230, 230, 230)
TEXT_COLOUR = (255, 255, 255, 255)
SELECTED_TEXT_COLOUR = (0, 0, 0, 255)

_open: Menu | None = None     # the one open menu, of any script


async def _guarded(coroutine: Any, what: str) -> None:
    try:
        await coroutine
    except Exception as error:
        turn.report(error, what)


def _call(function: Callable[..., Any] | None, what: str, *args: Any) -> None:
    # An item's function, reported when it raises, so that the menu stays
    # usable; a coroutine function's coroutine runs on its own, guarded alike.
    if function is None:
        return
    try:
        result = function(*args)
        if isinstance(result, types.CoroutineType):
            from . import start
            start(_guarded(result, what)).name = what
    except Exception as error:
        turn.report(error, what)


class Item:
    """One row of a menu."""
    __slots__ = ("label",)

    def __init__(self, label: str) -> None:
        if not isinstance(label, str):
            raise TypeError("a menu item's label must be a str, not %s" % type(label).__name__)
        self.label = label

    def value_text(self) -> str:
        return ""

    def activate(self, menu: Menu) -> None:
        """Enter on this item."""

    def step(self, menu: Menu, by: int) -> None:
        """Left (-1) or Right (+1) on this item."""

    def __repr__(self) -> str:
        return "%s(%r)" % (type(self).__name__, self.label)


class Action(Item):
    """Runs a function (or starts a coroutine function) on Enter."""
    __slots__ = ("function",)

    def __init__(self, label: str, function: Callable[[], Any]) -> None:
        super().__init__(label)
        if not callable(function):
            raise TypeError("Action() takes a function, not %s" % type(function).__name__)
        self.function = function

    def activate(self, menu: Menu) -> None:
        _call(self.function, "menu action %r" % self.label)


class Toggle(Item):
    """On or off; Enter, Left and Right flip it, then on_change(value) runs."""
    __slots__ = ("value", "on_change")

    def __init__(self, label: str, value: bool = False, on_change: Callable[[bool], Any] | None = None) -> None:
        super().__init__(label)
        if not isinstance(value, bool):
            raise TypeError("Toggle value must be True or False, not %s" % type(value).__name__)
        self.value = value
        self.on_change = on_change

    def value_text(self) -> str:
        return "ON" if self.value else "OFF"

    def activate(self, menu: Menu) -> None:
        self.value = not self.value
        _call(self.on_change, "menu toggle %r" % self.label, self.value)

    def step(self, menu: Menu, by: int) -> None:
        self.activate(menu)


class Choice(Item):
    """One of several options; Left and Right choose, then on_change(option) runs."""
    __slots__ = ("options", "index", "on_change")

    def __init__(self, label: str, options: Sequence[Any], index: int = 0,
                 on_change: Callable[[Any], Any] | None = None) -> None:
        super().__init__(label)
        self.options = list(options)
        if not self.options:
            raise ValueError("Choice %r needs at least one option" % label)
        if isinstance(index, bool) or not isinstance(index, int) or not 0 <= index < len(self.options):
            raise ValueError("Choice %r: index must be 0 to %d, not %r" % (label, len(self.options) - 1, index))
        self.index = index
        self.on_change = on_change

    @property
    def value(self) -> Any:
        return self.options[self.index]

    def value_text(self) -> str:
        return "< %s >" % (self.value,)

    def step(self, menu: Menu, by: int) -> None:
        self.index = (self.index + by) % len(self.options)
        _call(self.on_change, "menu choice %r" % self.label, self.value)

    def activate(self, menu: Menu) -> None:
        _call(self.on_change, "menu choice %r" % self.label, self.value)


class Slider(Item):
    """A number from minimum to maximum in steps; Left and Right move it,
    then on_change(value) runs."""
    __slots__ = ("value", "minimum", "maximum", "step_size", "on_change")

    def __init__(self, label: str, value: float, minimum: float, maximum: float, step: float = 1,
                 on_change: Callable[[Any], Any] | None = None) -> None:
        super().__init__(label)
        for name, number in (("value", value), ("minimum", minimum), ("maximum", maximum), ("step", step)):
            if isinstance(number, bool) or not isinstance(number, (int, float)):
                raise TypeError("Slider %s must be a number, not %s" % (name, type(number).__name__))
        if not minimum <= value <= maximum or step <= 0:
            raise ValueError("Slider %r: needs minimum <= value <= maximum and step > 0" % label)
        self.value, self.minimum, self.maximum, self.step_size = value, minimum, maximum, step
        self.on_change = on_change

    def value_text(self) -> str:
        return "< %s >" % (("%g" % self.value) if isinstance(self.value, float) else self.value)

    def step(self, menu: Menu, by: int) -> None:
        moved = min(self.maximum, max(self.minimum, self.value + by * self.step_size))
        if moved != self.value:
            self.value = moved
            _call(self.on_change, "menu slider %r" % self.label, self.value)


class Submenu(Item):
    """Opens another menu in place of this one; Backspace comes back."""
    __slots__ = ("menu",)

    def __init__(self, label: str, menu: Menu) -> None:
        super().__init__(label)
        if not isinstance(menu, Menu):
            raise TypeError("Submenu() takes a Menu, not %s" % type(menu).__name__)
        self.menu = menu

    def value_text(self) -> str:
        return ">"

    def activate(self, menu: Menu) -> None:
        menu._push(self.menu)


class Menu:
    """A menu: a title and items. open(), close(), toggle(); while open it
    draws itself every frame and takes its keys."""

    def __init__(self, title: str, items: Sequence[Item] = (), visible_rows: int = VISIBLE_ROWS) -> None:
        if not isinstance(title, str):
            raise TypeError("a menu's title must be a str, not %s" % type(title).__name__)
        self.title = title
        self.items: list[Item] = list(items)
        for item in self.items:
            if not isinstance(item, Item):
                raise TypeError("a menu holds Action, Toggle, Choice, Slider and Submenu items, not %s"
                                % type(item).__name__)
        self.selected = 0
        self.visible_rows = visible_rows
        self._first = 0                     # the first row on screen
        self._stack: list[Menu] = []        # submenus shown in place of this one
        self._taker: KeyTaker | None = None

    # -- opening and closing --------------------------------------------------------

    @property
    def is_open(self) -> bool:
        return _open is self

    @property
    def shown(self) -> Menu:
        """The menu on screen: this one, or the submenu opened from it."""
        return self._stack[-1] if self._stack else self

    def open(self) -> None:
        """Shows the menu and gives it its keys; another open menu closes."""
        global _open
        turn.check()
        if _open is self:
            return
        if _open is not None:
            _open.close()
        from . import start
        self._stack.clear()
        self._taker = take_keys(self.handle_key)
        _open = self
        ownership.adopt("menu", id(self), self)
        start(self._draw_every_frame())

    def close(self) -> None:
        """Hides the menu; safe to call twice."""
        global _open
        if _open is self:
            _open = None
        if self._taker is not None:
            self._taker.release()
            self._taker = None
        self._stack.clear()
        ownership.disown("menu", id(self))

    _release = close

    def toggle(self) -> None:
        if self.is_open:
            self.close()
        else:
            self.open()

    def _push(self, menu: Menu) -> None:
        menu.selected = menu._first = 0
        self._stack.append(menu)

    async def _draw_every_frame(self) -> None:
        while _open is self:
            self.draw()
            await wait(0)

    # -- keys ------------------------------------------------------------------------

    def handle_key(self, event: KeyEvent) -> bool:
        """Acts on a key event; whether the menu takes it. An open menu gets
        every event first; call this yourself only to drive a menu by hand."""
        # Keys (with the enum module) is made by the first key event: a
        # script that imports the menus and never opens one does not pay for it.
        from .keys import Keys
        key = event.key
        if key not in (Keys.UP, Keys.DOWN, Keys.LEFT, Keys.RIGHT, Keys.RETURN, Keys.BACK):
            return False
        if not event.down:
            return True
        shown = self.shown
        count = len(shown.items)
        if shown.selected >= count:          # the script took items away
            shown.selected = max(0, count - 1)
        if key == Keys.BACK:
            if self._stack:
                self._stack.pop()
            else:
                self.close()
        elif count == 0:
            pass
        elif key == Keys.UP:
            shown.selected = (shown.selected - 1) % count
        elif key == Keys.DOWN:
            shown.selected = (shown.selected + 1) % count
        elif key == Keys.RETURN:
            shown.items[shown.selected].activate(self)
        else:
            shown.items[shown.selected].step(self, -1 if key == Keys.LEFT else 1)
        return True

    # -- drawing ---------------------------------------------------------------------

    def draw(self) -> None:
        """Draws the menu for this frame (an open menu does this itself)."""
        shown = self.shown
        items = shown.items
        ui.draw_rect(LEFT, TOP, WIDTH, TITLE_HEIGHT, TITLE_COLOUR)
        ui.draw_text(shown.title, LEFT + 0.008, TOP + 0.006, TITLE_SCALE, TEXT_COLOUR, 1)
        rows = shown.visible_rows
        # The rows on screen move only when the selected row would leave them.
        first = min(shown._first, shown.selected, max(0, len(items) - rows))
        first = max(first, shown.selected - rows + 1, 0)
        shown._first = first
        y = TOP + TITLE_HEIGHT
        for index in range(first, min(len(items), first + rows)):
            item = items[index]
            selected = index == shown.selected
            colour = SELECTED_TEXT_COLOUR if selected else TEXT_COLOUR
            ui.draw_rect(LEFT, y, WIDTH, ROW_HEIGHT, SELECTED_COLOUR if selected else ROW_COLOUR)
            ui.draw_text(item.label, LEFT + 0.006, y + 0.004, TEXT_SCALE, colour)
            value = item.value_text()
            if value:
                ui.draw_text(value, LEFT + VALUE_LEFT, y + 0.004, TEXT_SCALE, colour)
            y += ROW_HEIGHT

    def __repr__(self) -> str:
        return "<Menu %r, %d items%s>" % (self.title, len(self.items), ", open" if self.is_open else "")


def open_menu() -> Menu | None:
    """The menu that is open now, of whichever script, or None."""
    return _open
