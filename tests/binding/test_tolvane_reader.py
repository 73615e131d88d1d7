"""_tolvane.NativeReader, the object model's getters in C, and the turn flag
they test: when the reader answers itself and when it hands over to its
Python getter, what it refuses, references on every path, and the flag per
thread. Plain callables stand in for the natives here; the object model's
readers are tried against their Python getters in the simulated game."""
import gc
import sys
import threading
import weakref

import pytest

import _tolvane


class Thing:
    __slots__ = ("_handle",)

    def __init__(self, handle):
        self._handle = handle


SLOT = Thing.__dict__["_handle"]


def exists(handle):
    if handle == 13:
        raise OSError("the game has no answer")
    return handle > 0


def native(*args):
    return ("native",) + args


def getter(thing):
    return ("python getter", thing._handle)


@pytest.fixture
def on_turn():
    _tolvane.turn.on = True
    yield
    _tolvane.turn.on = False


@pytest.fixture
def reader():
    return _tolvane.NativeReader(SLOT, exists, native, (False, "x"), getter)


def test_on_the_turn_the_reader_calls_the_native_with_the_handle_first(reader, on_turn):
    assert reader(Thing(7)) == ("native", 7, False, "x")
    assert _tolvane.NativeReader(SLOT, exists, native, (), getter)(Thing(3)) == ("native", 3)


@pytest.mark.parametrize("handle, turn, answer", [
    (7, False, ("python getter", 7)),      # off the turn: the getter refuses
    (0, True, ("python getter", 0)),       # the game no longer has it
    (-4, True, ("python getter", -4)),
])
def test_the_rare_cases_go_to_the_python_getter(reader, handle, turn, answer):
    _tolvane.turn.on = turn
    try:
        assert reader(Thing(handle)) == answer
    finally:
        _tolvane.turn.on = False


@pytest.mark.parametrize("call, error, text", [
    (lambda r: r(Thing(13)), OSError, "the game has no answer"),                   # exists raised
    (lambda r: r(Thing.__new__(Thing)), AttributeError, "_handle"),                  # no handle yet
    (lambda r: r(object()), TypeError, "Thing"),                                    # not the slot's class
    (lambda r: r(), TypeError, "exactly one argument"),
    (lambda r: r(Thing(1), Thing(2)), TypeError, "exactly one argument"),
    (lambda r: r(thing=Thing(1)), TypeError, "exactly one argument"),
])
def test_errors_of_a_read_propagate(reader, on_turn, call, error, text):
    with pytest.raises(error, match=text):
        call(reader)


@pytest.mark.parametrize("args, error, text", [
    ((object(), exists, native, (), getter), TypeError, "slot must be a descriptor"),
    ((SLOT, 5, native, (), getter), TypeError, "takes callables, not int"),
    ((SLOT, exists, native, (), None), TypeError, "takes callables, not NoneType"),
    ((SLOT, exists, native, [1], getter), TypeError, "must be tuple"),
    ((SLOT, exists, native, (0,) * 24, getter), ValueError, "at most 24 parameters"),
])
def test_construction_refuses_what_cannot_be_read(args, error, text):
    with pytest.raises(error, match=text):
        _tolvane.NativeReader(*args)


def test_a_property_shows_its_getter_s_doc_and_the_getter_is_wrapped(reader):
    def position(thing):
        """Where it is."""
    wrapped = _tolvane.NativeReader(SLOT, exists, native, (), position)
    assert property(wrapped).__doc__ == "Where it is."
    assert wrapped.__wrapped__ is position
    assert isinstance(reader, _tolvane.NativeReader)


@pytest.mark.skipif(not hasattr(sys, "gettotalrefcount"), reason="needs the debug interpreter's count")
def test_reads_keep_no_reference(reader, on_turn):
    things = [Thing(7), Thing(0), Thing(13)]
    for _ in range(3):          # warm caches
        for thing in things:
            try:
                reader(thing)
            except OSError:
                pass
    before = sys.gettotalrefcount()
    for _ in range(1000):
        for thing in things:
            try:
                reader(thing)
            except OSError:
                pass
    assert sys.gettotalrefcount() - before < 50


def test_a_class_holding_a_reader_is_collected():
    def make():
        class Held:
            __slots__ = ("_handle",)

            def read(self):
                return Held     # the getter's closure reaches the class: a cycle through the reader
        Held.value = property(_tolvane.NativeReader(Held.__dict__["_handle"], exists, native, (), Held.read))
        return weakref.ref(Held)
    gone = make()
    gc.collect()
    assert gone() is None


def test_the_turn_flag_is_per_thread_and_takes_only_bools():
    seen = []
    _tolvane.turn.on = True
    try:
        worker = threading.Thread(target=lambda: seen.append(_tolvane.turn.on))
        worker.start()
        worker.join()
        assert seen == [False] and _tolvane.turn.on is True
    finally:
        _tolvane.turn.on = False
    for wrong in (1, None, "yes"):
        with pytest.raises(TypeError, match="True or False"):
            _tolvane.turn.on = wrong
    with pytest.raises(TypeError):
        del _tolvane.turn.on
    assert _tolvane.turn.on is False
