"""A stand-in for the plug-in's own module, beside the fake binding: the C base
of the package's Vector3 class, over the fake binding's records."""
import _gta_native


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
