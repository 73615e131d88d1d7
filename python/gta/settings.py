"""Settings of a script, in an ini file beside it: python/scripts/NAME.ini.

    settings = gta.Settings()                      # the calling script's
    key = settings.get("keys", "open", Keys.F5)    # a Keys member, as the default
    speed = settings.get("hud", "kmh", True)       # a bool
    settings.set("hud", "kmh", False)
    settings.save()

A read takes its type from the default: bool (true/false, yes/no, on/off,
1/0), int, float, str, or an enum such as Keys (a member's name, or its
number). A missing value, or one that does not read as that type, gives the
default. A file that cannot be read as an ini file is reported in the log,
and the defaults are used; save() then writes a fresh one.
"""
from __future__ import annotations

import os

from . import turn

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    import configparser
    from typing import Any, TypeVar
    T = TypeVar("T")

_TRUE = {"1", "yes", "true", "on"}
_FALSE = {"0", "no", "false", "off"}


class SettingsError(ValueError):
    """A settings file that cannot be read, or a value of the wrong type in it."""
    __module__ = "gta"


def _folder() -> str:
    runtime = turn.runtime
    if runtime is not None:
        return runtime.folder
    from .runtime import SCRIPTS_FOLDER
    return SCRIPTS_FOLDER


def _text(value: Any) -> str:
    import enum     # not at import: the package's start does without it
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, enum.Enum):
        return value.name
    if isinstance(value, (int, float, str)):
        return str(value)
    raise TypeError("a setting is a bool, int, float, str or enum member, not %s" % type(value).__name__)


def _parse(text: str, default: Any) -> Any:
    """text as the type of default; ValueError when it is not one."""
    import enum
    kind: Any = type(default)
    if isinstance(default, bool):
        lowered = text.strip().lower()
        if lowered in _TRUE:
            return True
        if lowered in _FALSE:
            return False
        raise ValueError("%r is not true or false" % text)
    if isinstance(default, enum.Enum):
        name = text.strip()
        for member in kind:
            if member.name.lower() == name.lower():
                return member
        try:
            return kind(int(name, 0))
        except ValueError:
            raise ValueError("%r is not one of %s" % (text, ", ".join(m.name for m in kind))) from None
    if isinstance(default, int):
        return kind(int(text.strip(), 0))
    if isinstance(default, float):
        return kind(float(text))
    if isinstance(default, str):
        return kind(text)
    raise TypeError("a setting's default is a bool, int, float, str or enum member, not %s" % kind.__name__)


def _new_parser() -> configparser.ConfigParser:
    # configparser (with re) is imported when the first settings are made.
    import configparser
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str        # type: ignore[assignment]  # keys keep their case
    return parser


class Settings:
    """The settings of one script, read from python/scripts/NAME.ini when made."""

    def __init__(self, name: str | None = None) -> None:
        if name is None:
            script = turn.current_script()
            if script is None:
                raise RuntimeError("Settings() without a name must be made in a script's turn (its import, "
                                   "a handler or a coroutine); pass the name otherwise")
            name = script.name
        if not isinstance(name, str) or not name or os.sep in name or (os.altsep and os.altsep in name):
            raise ValueError("a settings name is a file name without folders, not %r" % (name,))
        self.name = name
        self.path = os.path.join(_folder(), name + ".ini")
        self.problem: SettingsError | None = None
        self._parser = _new_parser()
        self.reload()

    def reload(self) -> None:
        """Reads the file again; changes not saved are lost."""
        import configparser
        parser = _new_parser()
        self.problem = None
        try:
            with open(self.path, encoding="utf-8") as f:
                parser.read_file(f)
        except FileNotFoundError:
            pass
        except (OSError, UnicodeDecodeError, configparser.Error) as error:
            parser = _new_parser()
            self._report(SettingsError("%s cannot be read (%s); the defaults are used" % (self.path, error)))
        self._parser = parser

    def _report(self, problem: SettingsError) -> None:
        self.problem = problem
        turn.report(problem, "settings %s" % os.path.basename(self.path))

    def get(self, section: str, key: str, default: T) -> T:
        """The value of section/key as the type of default, or default."""
        _text(default)     # refuses a default of a type that settings cannot hold
        if not self._parser.has_option(section, key):
            return default
        text = self._parser.get(section, key)
        try:
            return _parse(text, default)
        except ValueError as error:
            self._report(SettingsError("%s: [%s] %s = %s: %s; the default %r is used"
                                       % (self.path, section, key, text, error, default)))
            return default

    def set(self, section: str, key: str, value: Any) -> None:
        """Changes a value (save() writes it)."""
        if not isinstance(section, str) or not isinstance(key, str):
            raise TypeError("a setting's section and key are str")
        text = _text(value)
        if not self._parser.has_section(section):
            self._parser.add_section(section)
        self._parser.set(section, key, text)

    def sections(self) -> list[str]:
        return self._parser.sections()

    def save(self) -> None:
        """Writes the settings to the file, replacing it whole."""
        temporary = self.path + ".tmp"
        with open(temporary, "w", encoding="utf-8") as f:
            self._parser.write(f)
        os.replace(temporary, self.path)

    def __repr__(self) -> str:
        return "<Settings %r (%s)>" % (self.name, self.path)
