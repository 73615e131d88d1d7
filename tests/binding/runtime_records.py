"""A ctypes view of the binding runtime's shared records, for tests that look
at the registry ring, the descriptor table and proxies from the outside."""
import ctypes
from ctypes import POINTER, c_char_p, c_int32, c_size_t, c_void_p


class TypeDescriptor(ctypes.Structure):
    pass


class CastEntry(ctypes.Structure):
    pass


class ClassBinding(ctypes.Structure):
    _fields_ = [("classObject", c_void_p), ("newCallable", c_void_p), ("newArguments", c_void_p),
                ("destroy", c_void_p), ("destroyTakesArguments", c_int32),
                ("conversionGuard", c_int32), ("pythonType", c_void_p)]


TypeDescriptor._fields_ = [("name", c_char_p), ("display", c_char_p), ("dynamicCast", c_void_p),
                           ("casts", POINTER(CastEntry)), ("classBinding", POINTER(ClassBinding)),
                           ("ownsBinding", c_int32)]
CastEntry._fields_ = [("type", POINTER(TypeDescriptor)), ("converter", c_void_p),
                      ("next", POINTER(CastEntry)), ("previous", POINTER(CastEntry))]


class TypeRegistry(ctypes.Structure):
    pass


TypeRegistry._fields_ = [("types", POINTER(POINTER(TypeDescriptor))), ("count", c_size_t),
                         ("next", POINTER(TypeRegistry)),
                         ("initialTypes", POINTER(POINTER(TypeDescriptor))),
                         ("initialCasts", POINTER(POINTER(CastEntry))), ("clientData", c_void_p)]

CAPSULE_NAME = b"swig_runtime_data4.type_pointer_capsule"

_get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
_get_pointer.restype = c_void_p
_get_pointer.argtypes = [ctypes.py_object, c_char_p]
_get_name = ctypes.pythonapi.PyCapsule_GetName
_get_name.restype = c_char_p
_get_name.argtypes = [ctypes.py_object]


def address(pointer):
    return ctypes.cast(pointer, c_void_p).value or 0


def capsule():
    import swig_runtime_data4
    return swig_runtime_data4.type_pointer_capsule


def capsule_name(obj):
    return _get_name(obj)


def published_registry():
    """The registry that the interpreter's capsule holds."""
    return TypeRegistry.from_address(_get_pointer(capsule(), CAPSULE_NAME))


def ring(start=None):
    """The registries of the ring from start (the published one by default),
    each once; fails when following next does not come back to start."""
    start = start if start is not None else published_registry()
    registries = [start]
    current = start
    for _ in range(1000):
        current = current.next.contents
        if ctypes.addressof(current) == ctypes.addressof(start):
            return registries
        assert all(ctypes.addressof(current) != ctypes.addressof(r) for r in registries), \
            "the ring comes back to a registry that is not its start"
        registries.append(current)
    raise AssertionError("the ring does not close")


def is_gta_native(registry):
    return registry.count == 16 and registry.initialTypes and \
        registry.initialTypes[1].contents.name == b"_p___int64"


def gta_native_registry():
    matches = [r for r in ring() if is_gta_native(r)]
    assert len(matches) == 1, "the ring holds _gta_native's registry once"
    return matches[0]


def slot(registry, index):
    return registry.types[index].contents


def cast_names(descriptor):
    """Mangled names of the descriptor's cast list, head first; checks the
    back links on the way."""
    names = []
    entry_pointer = descriptor.casts
    previous = 0
    while entry_pointer:
        entry = entry_pointer.contents
        assert address(entry.previous) == previous, "broken back link in a cast list"
        names.append(entry.type.contents.name.decode())
        previous = ctypes.addressof(entry)
        entry_pointer = entry.next
    return names


def header_size():
    return object.__basicsize__


class ProxyFields(ctypes.Structure):
    _fields_ = [("address", c_void_p), ("descriptor", POINTER(TypeDescriptor)), ("owned", c_int32),
                ("nextProxy", c_void_p)]


def proxy_fields(proxy):
    """The fields of a SwigPyObject after the object header (keep the proxy alive)."""
    return ProxyFields.from_address(id(proxy) + header_size())
