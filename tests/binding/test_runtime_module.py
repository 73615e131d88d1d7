"""The module object that the initialiser makes."""
import sys
import types

import pytest

VECTOR3_FUNCTIONS = [
    "Vector3_x_set", "Vector3_x_get", "Vector3__paddingx_set", "Vector3__paddingx_get",
    "Vector3_y_set", "Vector3_y_get", "Vector3__paddingy_set", "Vector3__paddingy_get",
    "Vector3_z_set", "Vector3_z_get", "Vector3__paddingz_set", "Vector3__paddingz_get",
    "new_Vector3", "delete_Vector3", "Vector3_swigregister",
]


def functions(module):
    return [name for name in vars(module) if not name.startswith("__")]


def test_namespace_holds_exactly_the_functions_in_table_order(native, catalogue):
    names = functions(native)
    assert names == ["SWIG_PyInstanceMethod_New"] + list(catalogue) + VECTOR3_FUNCTIONS
    assert len(names) == 4840
    for name in names:
        function = getattr(native, name)
        assert isinstance(function, types.BuiltinFunctionType) and function.__doc__ is None, name
    assert native.__name__ == "_gta_native" and native.__doc__ is None


def test_instance_method_helper(native):
    def method(self, value):
        return (self, value)
    wrapped = native.SWIG_PyInstanceMethod_New(method)
    assert type(wrapped).__name__ == "instancemethod" and wrapped.__func__ is method

    class Holder:
        call = wrapped
    holder = Holder()
    assert holder.call(3) == (holder, 3)
    for arguments in [(), (method, method)]:
        with pytest.raises(TypeError):
            native.SWIG_PyInstanceMethod_New(*arguments)


def test_repeated_import_does_not_run_the_initialiser_again(native):
    import swig_runtime_data4
    capsule = swig_runtime_data4.type_pointer_capsule
    del sys.modules["_gta_native"]
    try:
        import _gta_native as again
        assert again is not native
        # the namespace is the interpreter's copy of the first one
        assert again.GET_PLAYER_PED is native.GET_PLAYER_PED
        assert again.GET_PLAYER_PED.__self__ is native
        assert swig_runtime_data4.type_pointer_capsule is capsule
    finally:
        sys.modules["_gta_native"] = native


def test_only_the_initialisers_are_exported(native):
    # This build also serves _tolvane, through a link; the plug-in itself
    # exports PyInit__gta_native alone (tests/host/e2e/test_library_image.py).
    import subprocess
    listing = subprocess.run(["nm", "-D", "--defined-only", native.__file__], capture_output=True,
                             text=True, check=True).stdout
    assert sorted(line.split()[-1] for line in listing.splitlines()) == ["PyInit__gta_native", "PyInit__tolvane"]
