"""Out-parameters: IntOut, FloatOut and HashOut over the companion module."""
import gc

import pytest


@pytest.fixture
def gta(game):
    return game.load()


def _cells():
    import _gta_pointers
    return _gta_pointers


def test_natives_write_through_the_cells(game, gta):
    game.native.answers.update(GET_GROUND_Z_FOR_3D_COORD=12.5, GET_PLAYER_RGB_COLOUR=(255, 128, 7))
    z = gta.FloatOut()
    assert gta.natives.GET_GROUND_Z_FOR_3D_COORD(1.0, 2.0, 1000.0, z) == 1
    assert z.value == 12.5
    r, g, b = gta.IntOut(), gta.IntOut(), gta.IntOut()
    gta.natives.GET_PLAYER_RGB_COLOUR(0, r, g, b)
    assert (r.value, g.value, b.value) == (255, 128, 7)


def test_a_cell_of_another_type_is_refused_by_the_native(gta):
    with pytest.raises(TypeError, match="argument 4 of type 'float \\*'"):
        gta.natives.GET_GROUND_Z_FOR_3D_COORD(1.0, 2.0, 1000.0, gta.IntOut())


CELLS = [
    # class,     initial,       assigned,      read back
    ("IntOut",   -5,            2**31 - 1,     2**31 - 1),
    ("FloatOut", 1.5,           0.1,           0.10000000149011612),
    ("HashOut",  0xFFFFFFFF,    0x80000000,    0x80000000),
    ("AnyOut",   0,             7,             7),
]


@pytest.mark.parametrize("name, initial, assigned, read", CELLS)
def test_cells_keep_their_value(gta, name, initial, assigned, read):
    cell = getattr(gta, name)(initial)
    assert cell.value == initial
    cell.value = assigned
    assert cell.value == read
    assert repr(cell) == "%s(%r)" % (type(cell).__name__, read)


def test_a_hash_cell_reads_only_the_32_bits_that_natives_write(gta):
    h = gta.HashOut()
    # The game writes the lower 32 bits of the 64-bit cell and leaves the rest.
    _cells().ulongp_assign(h.this, 0xDEAD_0000_0000_0001)
    assert h.value == 1
    assert gta.natives.GET_CURRENT_PED_WEAPON(7, h, True) == 1
    assert h.value == 0xA2719263


BAD_VALUES = [
    # The error names the cell and the type it holds, never the companion's function.
    ("HashOut", -1, OverflowError, "HashOut value must be from 0 to 4294967295, not -1"),
    ("HashOut", 2**32, OverflowError, "HashOut value must be from 0 to 4294967295, not 4294967296"),
    ("HashOut", 1.5, TypeError, "HashOut value must be an int, not float"),
    ("IntOut", 2**31, OverflowError, "IntOut value must be from -2147483648 to 2147483647, not 2147483648"),
    ("IntOut", 2.5, TypeError, "IntOut value must be an int, not float"),
    ("IntOut", "1", TypeError, "IntOut value must be an int, not str"),
    ("FloatOut", "1", TypeError, "FloatOut value must be a float or an int, not str"),
    ("FloatOut", 1e39, OverflowError, "FloatOut value 1e+39 is out of the range of a single-precision float"),
]


@pytest.mark.parametrize("name, value, error, message", BAD_VALUES)
def test_cells_refuse_values_they_cannot_hold(gta, name, value, error, message):
    cell = getattr(gta, name)()
    with pytest.raises(error) as raised:
        cell.value = value
    assert str(raised.value) == message
    with pytest.raises(error, match="^%s value" % name):
        getattr(gta, name)(value)


def test_each_cell_is_freed_with_its_object(gta):
    cells = _cells()
    before = len(cells.live)
    made = [gta.IntOut(), gta.FloatOut(), gta.HashOut()]
    assert len(cells.live) == before + 3
    del made
    gc.collect()
    assert len(cells.live) == before
    with pytest.raises(TypeError):
        gta.IntOut("x")           # a cell made for a refused value is freed too
    gc.collect()
    assert len(cells.live) == before
