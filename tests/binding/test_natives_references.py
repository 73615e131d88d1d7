"""Reference and memory discipline of the binding functions: every signature
on its success and error paths, and the text copies and records that calls
allocate. Under the debug interpreter leak_check also counts references."""
import pytest

from natives_support import ROWS, WRONG_VALUE, Arguments, allocated_bytes


def one_row_per_signature():
    seen, rows = set(), []
    for row in ROWS:
        key = (row.result, tuple(row.types))
        if key not in seen:
            seen.add(key)
            rows.append(row)
    return rows


SIGNATURES = one_row_per_signature()


def test_there_are_855_signatures():
    assert len(SIGNATURES) == 855


def call_every_signature(native, sim, vector, any_pointer, through_this):
    """Each signature once on success, with a wrong count, with a bad first
    and a bad last argument (after the others converted)."""
    for row in SIGNATURES:
        function = getattr(native, row.name)
        values = Arguments(native, row.types, vector, any_pointer, through_this=through_this).values
        result = function(*values)
        if row.result == "Vector3":
            native.delete_Vector3(result)
        for bad in ([None] * (len(values) + 1), [WRONG_VALUE] + values[1:], values[:-1] + [WRONG_VALUE]):
            if bad == values:
                continue
            try:
                function(*bad)
            except TypeError:
                pass
            else:
                raise AssertionError(f"{row.name}{tuple(bad)!r} did not raise")
        sim.clear_calls()


@pytest.mark.parametrize("through_this", [False, True], ids=["pointer objects", "objects with this"])
def test_every_signature_releases_what_it_takes(native, sim, leak_check, vector, any_pointer, through_this):
    leak_check(lambda: call_every_signature(native, sim, vector, any_pointer, through_this), runs=6, warmup=2)


TEXT = "\u00e9" * 2000   # 4,000 bytes of UTF-8 per copy


TEXT_PATHS = [
    # what happens,                                   the call
    ("the native runs",                               lambda n: n.GET_HASH_KEY(TEXT)),
    ("two texts, a text result",                      lambda n: n._GET_TEXT_SUBSTRING(TEXT, 0, 1)),
    ("a later argument fails",                        lambda n: n.ARE_STRINGS_EQUAL(TEXT, 5)),
    ("the last of 24 arguments fails",                lambda n: n.DRAW_MARKER(*([0] * 21), TEXT, TEXT, 1.0)),
    ("a text fails after a text",                     lambda n: n.ARE_STRINGS_EQUAL(TEXT, b"x")),
]


@pytest.mark.parametrize("path, call", TEXT_PATHS, ids=[p for p, _ in TEXT_PATHS])
def test_text_copies_are_released_on_every_path(native, sim, path, call):
    if allocated_bytes() is None:
        pytest.skip("the C allocator's totals cannot be read here")

    def run(times):
        for _ in range(times):
            try:
                call(native)
            except TypeError:
                pass
        sim.clear_calls()
    run(200)
    before = allocated_bytes()
    run(2000)
    grown = allocated_bytes() - before
    assert grown < 400_000, f"{grown} bytes kept after 2000 calls: the copies leak"   # a leak keeps 8 MB


def test_vector3_records_are_released_when_their_objects_die(run_python):
    run = run_python(r'''
        import _gta_native as native
        from natives_support import allocated_bytes

        class Vector3:
            __slots__ = ("this",)
            __swig_destroy__ = native.delete_Vector3

        native.Vector3_swigregister(Vector3)

        def run(times):
            for _ in range(times):
                native.GET_ENTITY_COORDS(1, True)
                native.delete_Vector3(native.new_Vector3())
        run(200)
        before = allocated_bytes()
        run(20000)
        print(None if before is None else allocated_bytes() - before)
    ''')
    assert run.returncode == 0, run.stderr
    assert "memory leak" not in run.stdout
    grown = run.stdout.split()[-1]
    if grown == "None":
        pytest.skip("the C allocator's totals cannot be read here")
    assert int(grown) < 200_000   # 40,000 leaked records would keep about 1.3 MB
