"""A stand-in for the plug-in's own module, beside the fake binding: the C base
of the package's Vector3 class, over the fake binding's records; the turn
flag; and the object model's getters, as the module does them in C."""
import threading

import _gta_native


class TurnFlag(threading.local):
    on = False


turn = TurnFlag()


class NativeReader:
    def __init__(self, slot, exists, native, arguments, getter):
        self._slot, self._exists, self._native, self._arguments = slot, exists, native, arguments
        self.__wrapped__ = getter
        self.__doc__ = getter.__doc__

    def __call__(self, obj):
        if not turn.on:
            return self.__wrapped__(obj)
        handle = self._slot.__get__(obj)
        if not self._exists(handle):
            return self.__wrapped__(obj)
        return self._native(handle, *self._arguments)


class Vector3:
    __slots__ = ("this",)

    def __new__(cls, *args, **kwargs):
        self = super().__new__(cls)
        self.this = _gta_native.new_Vector3()
        return self

    def __init__(self, x=0.0, y=0.0, z=0.0):
        _gta_native.Vector3_x_set(self, x)
        _gta_native.Vector3_y_set(self, y)
        _gta_native.Vector3_z_set(self, z)

    x = property(_gta_native.Vector3_x_get, _gta_native.Vector3_x_set)
    y = property(_gta_native.Vector3_y_get, _gta_native.Vector3_y_set)
    z = property(_gta_native.Vector3_z_get, _gta_native.Vector3_z_set)
