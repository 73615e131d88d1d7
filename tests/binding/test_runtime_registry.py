"""The type registry: the descriptor table, the capsule and ring, display
names, the cast lists and their move-to-front. Layouts are read with ctypes
(runtime_records); cases that need a pristine interpreter run in one."""
import ctypes
import json
import struct

import pytest

import runtime_records as records

TABLE = [
    ("_p_Vector3", "Vector3 *", "Vector3 *"),
    ("_p___int64", "__int64 *|LONGLONG *|LONG64 *", "LONG64 *"),
    ("_p_char", "CHAR *|TCHAR *|char *|CCHAR *", "CCHAR *"),
    ("_p_float", "FLOAT *|float *", "float *"),
    ("_p_int", "Ped *|BOOL *|TaskSequence *|int *|Pickup *|Texture *|FireId *|ColourIndex *|"
     "Interior *|Train *|CarGenerator *|ScrHandle *|INT_PTR *|Object *|TextureDict *|Camera *|INT *|"
     "Blip *|Entity *|Group *|Sphere *|CoverPoint *|Vehicle *|LONG32 *|Player *|Cam *|Weapon *|INT32 *",
     "INT32 *"),
    ("_p_long", "SHANDLE_PTR *|LONG_PTR *|LONG *|HRESULT *|long *|SSIZE_T *", "SSIZE_T *"),
    ("_p_p_char", "PTCH *|PCTSTR *|LPCTSTR *|LPTCH *|PUTSTR *|LPUTSTR *|PCUTSTR *|LPCUTSTR *|char **|"
     "PTSTR *|LPTSTR *", "LPTSTR *"),
    ("_p_p_unsigned_long", "unsigned long **|PLCID *", "PLCID *"),
    ("_p_short", "HALF_PTR *|short *|SHORT *|INT16 *", "INT16 *"),
    ("_p_signed___int64", "INT64 *|signed __int64 *", "signed __int64 *"),
    ("_p_signed_char", "signed char *|INT8 *", "INT8 *"),
    ("_p_unsigned___int64", "UINT64 *|DWORD64 *|unsigned __int64 *|DWORDLONG *|ULONGLONG *|ULONG64 *",
     "ULONG64 *"),
    ("_p_unsigned_char", "FCHAR *|unsigned char *|UCHAR *|BYTE *|TBYTE *|UINT8 *|BOOLEAN *", "BOOLEAN *"),
    ("_p_unsigned_int", "UINT32 *|DWORD32 *|UINT *|unsigned int *|UINT_PTR *|ULONG32 *", "ULONG32 *"),
    ("_p_unsigned_long", "HANDLE_PTR *|DWORD *|Hash *|ULONG_PTR *|uint *|DWORD_PTR *|FLONG *|"
     "unsigned long *|ULONG *|Void *|Any *|SIZE_T *|LCID *", "LCID *"),
    ("_p_unsigned_short", "WORD *|UHALF_PTR *|unsigned short *|USHORT *|FSHORT *|LANGID *|UINT16 *",
     "UINT16 *"),
]


def run_json(run_python, code):
    result = run_python(code)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout.splitlines()[-1])


def test_records_have_the_shared_layout():
    for record, size in [(records.TypeDescriptor, 48), (records.CastEntry, 32),
                         (records.TypeRegistry, 48), (records.ClassBinding, 48)]:
        assert ctypes.sizeof(record) == size, record.__name__


def test_alone_the_module_publishes_a_ring_of_its_own_descriptors(run_python):
    state = run_json(run_python, """
        import ctypes, json
        import _gta_native, swig_runtime_data4
        import runtime_records as r
        capsule = swig_runtime_data4.type_pointer_capsule
        registry = r.published_registry()
        slots = [registry.types[i].contents for i in range(registry.count)]
        print(json.dumps({
            "capsule": r.capsule_name(capsule).decode(),
            "ring": len(r.ring()),
            "next_is_self": r.address(registry.next) == ctypes.addressof(registry),
            "count": registry.count,
            "last_slot_null": not registry.types[registry.count],
            "own": [ctypes.addressof(s) == ctypes.addressof(registry.initialTypes[i].contents)
                    for i, s in enumerate(slots)],
            "table": [[s.name.decode(), s.display.decode()] for s in slots],
            "casts": [r.cast_names(s) for s in slots],
            "self_casts": [r.address(s.casts.contents.type) == ctypes.addressof(s) for s in slots],
            "plain": [(s.dynamicCast, r.address(s.classBinding), s.ownsBinding,
                       s.casts.contents.converter) for s in slots],
            "client": registry.clientData,
        }))
    """)
    assert state["capsule"] == "swig_runtime_data4.type_pointer_capsule"
    assert state["ring"] == 1 and state["next_is_self"]
    assert state["count"] == 16 and state["last_slot_null"]
    assert all(state["own"])
    assert state["table"] == [[name, display] for name, display, _ in TABLE]
    assert state["casts"] == [[name] for name, _, _ in TABLE]
    assert all(state["self_casts"])
    assert state["plain"] == [[None, 0, 0, None]] * 16
    assert state["client"] is None


def test_table_is_in_byte_order_of_the_names():
    names = [name.encode() for name, _, _ in TABLE]
    assert names == sorted(names)


@pytest.fixture
def probe(native, sim, catalogue):
    """A non-owning proxy whose descriptor field the test may point anywhere."""
    sim.set_result(catalogue["PRELOAD_FIND"][0], struct.pack("<Q", 0x1000))
    proxy = native.PRELOAD_FIND()
    fields = records.proxy_fields(proxy)
    original = fields.descriptor
    yield proxy, fields
    fields.descriptor = original


@pytest.mark.parametrize("index, display", [(i, shown) for i, (_, _, shown) in enumerate(TABLE)])
def test_display_name_of_every_slot(probe, index, display):
    proxy, fields = probe
    fields.descriptor = ctypes.pointer(records.slot(records.gta_native_registry(), index))
    assert repr(proxy) == f"<Swig Object of type '{display}' at 0x{id(proxy):x}>"


KEPT = []   # descriptors made here must outlive the proxies that point to them

DISPLAY_EDGES = [
    # display string,   mangled name,    shown as
    (None,              b"_p_made_up",   "_p_made_up"),
    (b"",               b"_p_empty",     ""),
    (b"plain *",        b"_p_plain",     "plain *"),
    (b"a *|b *|",       b"_p_trailing",  ""),
    (b"|only *",        b"_p_leading",   "only *"),
]


@pytest.mark.parametrize("display, name, shown", DISPLAY_EDGES)
def test_display_name_edges(probe, display, name, shown):
    proxy, fields = probe
    descriptor = records.TypeDescriptor(name=name, display=display)
    KEPT.append(descriptor)
    fields.descriptor = ctypes.pointer(descriptor)
    assert repr(proxy) == f"<Swig Object of type '{shown}' at 0x{id(proxy):x}>"


def test_no_descriptor_is_shown_as_unknown(probe):
    proxy, fields = probe
    fields.descriptor = None
    assert repr(proxy) == f"<Swig Object of type 'unknown' at 0x{id(proxy):x}>"


def test_leak_warning_without_descriptor_says_unknown(run_python):
    result = run_python("""
        import struct, gc
        import _gta_native, gamesim
        import runtime_records as r
        gamesim.set_result(0x906B778CA1DC72B6, struct.pack("<Q", 0x2000))   # PRELOAD_FIND
        proxy = _gta_native.PRELOAD_FIND()
        fields = r.proxy_fields(proxy)
        fields.descriptor = None
        fields.owned = 1
        del proxy, fields
        print("end")
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout == \
        "swig/python detected a memory leak of type 'unknown', no destructor found.\nend\n"


# A registry published before _gta_native by a module that is not SWIG's: one
# Vector3 descriptor without display string. It lives in memory never freed.
CRAFTED_REGISTRY = """
import ctypes, sys, types
import runtime_records as r
libc = ctypes.CDLL(None)
libc.calloc.restype = ctypes.c_void_p
def forever(kind, count=1):
    return (kind * count).from_address(libc.calloc(count, ctypes.sizeof(kind)))
name = forever(ctypes.c_char, 16); name.value = b"_p_Vector3"
descriptor = forever(r.TypeDescriptor)[0]
ctypes.memmove(ctypes.addressof(descriptor), ctypes.byref(ctypes.c_void_p(ctypes.addressof(name))), 8)
entry = forever(r.CastEntry, 2)
entry[0].type = ctypes.pointer(descriptor)
descriptor.casts = ctypes.pointer(entry[0])
slots = forever(ctypes.POINTER(r.TypeDescriptor), 2)
slots[0] = ctypes.pointer(descriptor)
registry = forever(r.TypeRegistry)[0]
registry.types = slots
registry.count = 1
registry.next = ctypes.pointer(registry)
capsule_name = forever(ctypes.c_char, 64); capsule_name.value = r.CAPSULE_NAME
new_capsule = ctypes.pythonapi.PyCapsule_New
new_capsule.restype = ctypes.py_object
new_capsule.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
module = types.ModuleType("swig_runtime_data4")
module.type_pointer_capsule = new_capsule(ctypes.addressof(registry), ctypes.addressof(capsule_name), None)
sys.modules["swig_runtime_data4"] = module
"""


def test_descriptor_without_display_string_of_a_peer_shows_its_mangled_name(run_python):
    result = run_python(CRAFTED_REGISTRY + """
import _gta_native
ours = r.gta_native_registry()
print(ctypes.addressof(ours.types[0].contents) == ctypes.addressof(descriptor))
print(r.cast_names(descriptor))
v = _gta_native.new_Vector3()
print(repr(v).startswith("<Swig Object of type '_p_Vector3' at "))
del v
""")
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "True", "['_p_Vector3']", "True",
        "swig/python detected a memory leak of type '_p_Vector3', no destructor found."]


def test_slot_takes_the_descriptor_of_a_module_that_published_first(run_python):
    state = run_json(run_python, """
        import ctypes, json
        import peer_pointers
        import runtime_records as r
        peer = r.published_registry()
        def find(name):
            return next(peer.types[i].contents for i in range(peer.count)
                        if peer.types[i].contents.name == name)
        before = {name: r.cast_names(find(name)) for name in (b"_p_int", b"_p_float", b"_p_char")}
        import _gta_native
        ours = r.gta_native_registry()
        def slot_is_peer(index, name):
            return ctypes.addressof(ours.types[index].contents) == ctypes.addressof(find(name))
        own_int = ours.initialTypes[4].contents
        print(json.dumps({
            "published_is_peer": ctypes.addressof(r.published_registry()) == ctypes.addressof(peer),
            "ring": len(r.ring()),
            "shared": [slot_is_peer(i, n) for i, n in [(0, b"_p_Vector3"), (2, b"_p_char"),
                                                          (3, b"_p_float"), (4, b"_p_int")]],
            "own_slot_1": ctypes.addressof(ours.types[1].contents) ==
                          ctypes.addressof(ours.initialTypes[1].contents),
            # the lookups may reorder a list, but add nothing to it
            "unchanged": all(sorted(r.cast_names(find(n))) == sorted(before[n]) for n in before),
            "own_int_left_aside": r.address(own_int.casts) == 0,
        }))
    """)
    assert state == {"published_is_peer": True, "ring": 2, "shared": [True] * 4, "own_slot_1": True,
                     "unchanged": True, "own_int_left_aside": True}


MOVE_TO_FRONT = [
    # argument given for `int *`,  accepted,  order of the cast list afterwards
    ("intbox",                     True,      "intbox intp int"),   # second entry to the front
    ("intbox",                     True,      "intbox intp int"),   # the head stays
    ("intp",                       True,      "intp intbox int"),
    ("intp.cast()",                True,      "intp intbox int"),   # the very descriptor: no lookup
    ("floatp",                     False,     "intp intbox int"),   # no entry: order unchanged
    ("other _p_int",               True,      "int intp intbox"),   # third entry to the front
    ("intbox",                     True,      "intbox int intp"),
]


def test_matched_cast_moves_to_the_front(run_python):
    steps = json.dumps([[argument, accepted] for argument, accepted, _ in MOVE_TO_FRONT])
    orders = run_json(run_python, """
        import json
        import _gta_native, peer_pointers, gamesim
        import runtime_records as r
        descriptor = r.slot(r.gta_native_registry(), 4)
        def order():
            return " ".join(n[3:] for n in r.cast_names(descriptor))
        objects = {"intp": peer_pointers.intp(), "intbox": peer_pointers.intbox(),
                   "floatp": peer_pointers.floatp()}
        objects["intp.cast()"] = objects["intp"].cast()
        # a proxy of another descriptor that carries the same name "_p_int"
        import ctypes, struct
        other = r.TypeDescriptor(name=b"_p_int", display=b"int *")
        gamesim.set_result(0x906B778CA1DC72B6, struct.pack("<Q", 0x3000))   # PRELOAD_FIND
        objects["other _p_int"] = _gta_native.PRELOAD_FIND()
        r.proxy_fields(objects["other _p_int"]).descriptor = ctypes.pointer(other)
        # from a known order: intp, intbox, then the type itself
        for name in ("int", "intbox", "intp"):
            _gta_native.GET_PLAYER_RGB_COLOUR(0, objects.get(name, objects["intp.cast()"]), None, None)
        seen = [order()]
        for argument, accepted in json.loads('STEPS'):
            try:
                _gta_native.GET_PLAYER_RGB_COLOUR(0, objects[argument], None, None)
                seen.append([True, order()])
            except TypeError:
                seen.append([False, order()])
        print(json.dumps(seen))
    """.replace("STEPS", steps))
    assert orders[0] == "intp intbox int"
    assert orders[1:] == [[accepted, order] for _, accepted, order in MOVE_TO_FRONT]
