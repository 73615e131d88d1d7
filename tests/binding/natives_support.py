"""The catalogue as the natives tests read it, and the values they pass.

The catalogue is parsed here on its own (not through the build's generator),
so that a fault in the generator cannot hide in the test's expectations.
"""
import ctypes
import os
import struct
from collections import namedtuple

Row = namedtuple("Row", "number name hash types result")

VECTOR3_FUNCTIONS = [
    "Vector3_x_set", "Vector3_x_get", "Vector3__paddingx_set", "Vector3__paddingx_get",
    "Vector3_y_set", "Vector3_y_get", "Vector3__paddingy_set", "Vector3__paddingy_get",
    "Vector3_z_set", "Vector3_z_get", "Vector3__paddingz_set", "Vector3__paddingz_get",
    "new_Vector3", "delete_Vector3", "Vector3_swigregister",
]

SIGNED = {"int", "BOOL", "Ped", "Vehicle", "Entity", "Player", "Object"}
UNSIGNED = {"Any", "Hash"}
# Pointer parameters other than Vector3 * and the Any/Hash pointers: only
# another binding module makes objects for them, so the tests pass None.
NULL_POINTERS = {"int *", "float *", "Entity *", "Object *", "Ped *", "Vehicle *"}


def catalogue_path():
    return os.environ.get("TOLVANE_CATALOGUE") or os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "binding", "natives", "natives.tsv")


def read_rows():
    """The rows in module order."""
    rows = []
    with open(catalogue_path(), encoding="utf-8") as catalogue:
        next(catalogue)
        for line in catalogue:
            number, name, hash_text, result, _, types, _ = line.rstrip("\n").split("\t")
            rows.append(Row(int(number), name, int(hash_text, 16),
                            [t.strip() for t in types.split(",") if t.strip()], result))
    return rows


ROWS = read_rows()
BY_NAME = {row.name: row for row in ROWS}


def float_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def parser_count_message(name, wanted, given):
    """The interpreter's own message for a tuple of the wrong size."""
    return f"{name}() takes exactly {wanted} argument{'' if wanted == 1 else 's'} ({given} given)"


class Holder:
    """An object that stands for a pointer object through its `this`, as the
    instances of a registered class do."""

    def __init__(self, this):
        self.this = this


class Arguments:
    """Valid arguments for a parameter list, and the slots they must give.

    Every position gets a value of its own, so that a slot pushed out of
    order or from the wrong argument shows. A text's slot is the address of
    the copy, which the test cannot know: it is None here and checked apart.
    """

    def __init__(self, native, types, vector, any_pointer, salt=0, through_this=False):
        self.values, self.slots = [], []
        pointer_object = Holder if through_this else (lambda pointer: pointer)
        for i, t in enumerate(types):
            k = i + salt
            if t in SIGNED:
                value = -2 - k if k % 2 else 1000 + k
                self.values.append(value)
                self.slots.append(value & 0xFFFFFFFF)
            elif t in UNSIGNED:
                value = 0x80000000 + k
                self.values.append(value)
                self.slots.append(value)
            elif t == "float":
                value = k + 0.25 if k % 2 else -(k + 0.5)
                self.values.append(value)
                self.slots.append(float_bits(value))
            elif t == "char *":
                self.values.append(f"text {k} \u00e9")
                self.slots.append(None)
            elif t == "Vector3 *":
                self.values.append(pointer_object(vector))
                self.slots.append(int(vector))
            elif t in ("Any *", "Hash *") and any_pointer is not None:
                self.values.append(pointer_object(any_pointer))
                self.slots.append(int(any_pointer))
            else:
                assert t in NULL_POINTERS or t in ("Any *", "Hash *"), t
                self.values.append(None)
                self.slots.append(0)

    def mismatches(self, slots):
        """What is wrong with the pushed slots, as text; empty when nothing."""
        if len(slots) != len(self.slots):
            return [f"{len(slots)} slots pushed, {len(self.slots)} expected"]
        problems = []
        texts = set()
        for i, (got, wanted) in enumerate(zip(slots, self.slots)):
            if wanted is None:
                if got == 0 or got in texts:
                    problems.append(f"slot {i + 1}: {got:#x} is not the address of a text copy")
                texts.add(got)
            elif got != wanted:
                problems.append(f"slot {i + 1}: {got:#018x}, expected {wanted:#018x}")
        return problems


# Refused by the conversion of every parameter type: not an int, a float, a
# str, None or an object that leads to a pointer object.
WRONG_VALUE = b"bytes"


class _Mallinfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks",
                 "uordblks", "fordblks", "keepcost")]


def allocated_bytes():
    """Bytes the C allocator has handed out and not taken back, or None where
    that cannot be read (another allocator, such as a sanitizer's)."""
    try:
        mallinfo2 = ctypes.CDLL(None).mallinfo2
    except AttributeError:
        return None
    mallinfo2.restype = _Mallinfo2
    info = mallinfo2()
    total = info.uordblks + info.hblkhd
    return total or None


class _NativeCallView(ctypes.Structure):
    # tolvane/NativeGateway.h: what the stand-in shows the game of one call.
    _fields_ = [("hash", ctypes.c_uint64), ("args", ctypes.POINTER(ctypes.c_uint64)),
                ("argCount", ctypes.c_uint32), ("thread", ctypes.c_uint8), ("frame", ctypes.c_uint32)]


_HANDLER = ctypes.CFUNCTYPE(None, ctypes.POINTER(_NativeCallView), ctypes.POINTER(ctypes.c_uint64),
                            ctypes.c_bool)


class GameSide:
    """Plays the game inside nativeCall, while the arguments are alive: reads
    the texts that the call passed and can answer with one of them.

    Used as a context manager; the stand-in's handler is reset on exit.
    on_call(slots, result), if given, also runs for each call; result is the
    storage of 64-bit slots that the native leaves its result in."""

    _SYMBOL = "_ZN7tolvane8platform16SetNativeHandlerEPFvRKNS0_14NativeCallViewEPmbE"

    def __init__(self, on_call=None):
        self.on_call = on_call
        library = ctypes.CDLL(None)
        with open("/proc/self/maps", encoding="utf-8", errors="replace") as maps:
            for line in maps:
                if line.rstrip().endswith("/libScriptHookV.so"):
                    library = ctypes.CDLL(line.split(None, 5)[-1].strip())
                    break
        self._set = getattr(library, self._SYMBOL)
        self._set.argtypes = [ctypes.c_void_p]
        self._set.restype = None
        self.texts = []           # per call: the bytes behind each given slot
        self.text_slots = ()      # which slots hold texts
        self.echo_slot = None     # answer with the address in this slot

    def _handle(self, call, result, overridden):
        view = call.contents
        slots = [view.args[i] for i in range(view.argCount)]
        self.texts.append([ctypes.string_at(slots[i]) if slots[i] else None for i in self.text_slots])
        if self.echo_slot is not None:
            result[0] = slots[self.echo_slot]
        if self.on_call is not None:
            self.on_call(slots, result)

    def __enter__(self):
        self._callback = _HANDLER(self._handle)
        self._set(ctypes.cast(self._callback, ctypes.c_void_p))
        return self

    def __exit__(self, *exc):
        self._set(None)
        return False
