"""The Vector3 class over the binding's records."""
import math
import sys

import pytest


@pytest.fixture
def gta(game):
    return game.load()


def _v(gta, *xyz):
    return gta.Vector3(*xyz)


def test_the_class_is_registered_with_its_destroy_function(game, gta):
    assert game.native.registered is gta.Vector3
    assert gta.Vector3.__swig_destroy__ is game.native.delete_Vector3


def test_native_results_are_instances_that_free_their_record(game, gta):
    game.native.answers["GET_ENTITY_COORDS"] = (10.0, 20.0, 30.0)
    p = gta.natives.GET_ENTITY_COORDS(1, True)
    assert type(p) is gta.Vector3 and tuple(p) == (10.0, 20.0, 30.0)
    assert len(game.native.live_records) == 1
    del p
    assert game.native.live_records == set()


def test_a_constructed_vector_owns_a_record_of_its_own(game, gta):
    v = gta.Vector3(1.5, -2, 0.1)
    assert (v.x, v.y, v.z) == (1.5, -2.0, 0.10000000149011612)
    assert v.this.own() is True
    del v
    assert game.native.live_records == set()


def test_instances_are_light(gta):
    v = gta.Vector3()
    assert not hasattr(v, "__dict__")
    with pytest.raises(AttributeError):
        v.w = 1.0
    assert sys.getsizeof(v) <= 48


def test_fields_are_read_and_written_through_the_record(gta):
    v = gta.Vector3()
    v.x, v.y, v.z = 4.0, 5.0, 6.0
    assert tuple(v) == (4.0, 5.0, 6.0)
    assert v.this.record.x == 4.0
    with pytest.raises(TypeError, match="in method 'Vector3_y_set', argument 2 of type 'float'"):
        v.y = "7"
    assert v.y == 5.0
    with pytest.raises(TypeError, match="argument 2 of type 'float'"):
        gta.Vector3(1.0, "two", 3.0)


ARITHMETIC = [
    # expression,                 result
    ("a + b",                     (5.0, 7.0, 9.0)),
    ("b - a",                     (3.0, 3.0, 3.0)),
    ("a * 2",                     (2.0, 4.0, 6.0)),
    ("2 * a",                     (2.0, 4.0, 6.0)),
    ("b / 2",                     (2.0, 2.5, 3.0)),
    ("-a",                        (-1.0, -2.0, -3.0)),
    ("+a",                        (1.0, 2.0, 3.0)),
    ("Vector3(3, 0, 4).normalised()", (0.6000000238418579, 0.0, 0.800000011920929)),
    ("Vector3().normalised()",    (0.0, 0.0, 0.0)),
    ("a.copy()",                  (1.0, 2.0, 3.0)),
]


@pytest.mark.parametrize("expression, expected", ARITHMETIC)
def test_arithmetic_makes_new_vectors(gta, expression, expected):
    a, b = gta.Vector3(1, 2, 3), gta.Vector3(4, 5, 6)
    result = eval(expression, {"a": a, "b": b, "Vector3": gta.Vector3})
    assert type(result) is gta.Vector3 and result is not a
    assert tuple(result) == expected
    assert tuple(a) == (1.0, 2.0, 3.0)


@pytest.mark.parametrize("expression", ["a + 1", "a - 'x'", "a * a", "a / a", "1 / a", "a + (1, 2, 3)"])
def test_arithmetic_with_other_types_is_refused(gta, expression):
    a = gta.Vector3(1, 2, 3)
    with pytest.raises(TypeError):
        eval(expression, {"a": a})


def test_length_distance_unpacking_indexing(gta):
    a = gta.Vector3(3, 4, 12)
    assert a.length() == 13.0
    assert a.distance(gta.Vector3(3, 4, 0)) == 12.0
    x, y, z = a
    assert (x, y, z) == (3.0, 4.0, 12.0)
    assert (a[0], a[-1], len(a)) == (3.0, 12.0, 3)
    assert math.isclose(a.normalised().length(), 1.0, rel_tol=1e-6)


def test_equality_compares_components(gta):
    assert gta.Vector3(1, 2, 3) == gta.Vector3(1.0, 2.0, 3.0)
    assert gta.Vector3(1, 2, 3) != gta.Vector3(1, 2, 3.5)
    assert gta.Vector3(0.1, 0, 0) == gta.Vector3(0.10000000149011612, 0, 0)
    assert (gta.Vector3() == (0, 0, 0)) is False
    with pytest.raises(TypeError):
        hash(gta.Vector3())


REPRS = [
    ((0.1, 2, -3.25), "Vector3(0.1, 2.0, -3.25)"),
    ((1e20, 0, 123456.789), "Vector3(1e+20, 0.0, 123456.79)"),
    ((float("inf"), float("-inf"), float("nan")), "Vector3(inf, -inf, nan)"),
]


@pytest.mark.parametrize("xyz, text", REPRS)
def test_repr_shows_single_precision_values_shortly(gta, xyz, text):
    assert repr(gta.Vector3(*xyz)) == text
