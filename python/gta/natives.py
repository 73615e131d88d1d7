"""Every game native under its catalogue name: natives.GET_PLAYER_PED(0).

The names are the binding's own functions, so a call through this module costs
no more than a call of _gta_native itself. natives.pyi beside this file,
generated from the catalogue, gives editors every signature.
"""
import _gta_native


def _is_native(name):
    # Natives are upper case (named ones and _0x... hash names); the binding's
    # Vector3 functions and module attributes are not.
    return not name.startswith("__") and (name == name.upper() or name.startswith("_0x"))


globals().update((name, getattr(_gta_native, name)) for name in dir(_gta_native) if _is_native(name))
del _is_native
