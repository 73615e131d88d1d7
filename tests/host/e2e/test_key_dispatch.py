"""What _key receives, and what the host does when _key cannot take it."""
from hostgame import RECORDER, run_game, write_package

PRESS_AND_RELEASE = [(2, "down", "A"), (2, "up", "A"), (3, "down", "0x70"), (3, "up", "0x70")]


def test_key_gets_two_positional_and_three_keyword_arguments(game_dir, clean):
    write_package(game_dir, RECORDER)
    run = run_game(game_dir, 4, keys=PRESS_AND_RELEASE)
    clean(run)
    keys = run.noted("key")
    assert [note["args"] for note in keys] == [[0x41, True], [0x41, False], [0x70, True], [0x70, False]]
    assert all(note["types"] == ["int", "bool", "bool", "bool", "bool"] for note in keys)
    assert all(sorted(note["kwargs"]) == ["alt", "ctrl", "shift"] for note in keys)
    assert run.tracebacks() == []


def test_a_key_function_taking_fewer_arguments_raises_for_every_event(game_dir, clean):
    write_package(game_dir, '''
        from probe import note
        def _init(): pass
        def _tick(): note("tick")
        def _key(key, down): note("key")
        def _exit(): pass
    ''')
    run = run_game(game_dir, 4, keys=PRESS_AND_RELEASE)
    clean(run)
    # Raised by the call itself, so there is no traceback to show.
    assert run.tracebacks() == ["TypeError: _key() got an unexpected keyword argument 'alt'\n"] * 4
    assert run.noted("key") == []
    assert len(run.noted("tick")) == 4


def test_a_key_function_that_is_not_callable_is_an_error_for_every_event(game_dir, clean):
    write_package(game_dir, '''
        from probe import note
        def _init(): pass
        def _tick(): note("tick")
        _key = "not a function"
        def _exit(): pass
    ''')
    run = run_game(game_dir, 4, keys=PRESS_AND_RELEASE)
    clean(run)
    assert run.debug_and_errors().count(("Error", "Key event function is not callable")) == 4
    assert len(run.noted("tick")) == 4


def test_a_stopped_interpreter_takes_no_key_events(game_dir, clean):
    write_package(game_dir, RECORDER)
    keys = [(2, "down", "CTRL"), (2, "down", "DELETE"), (2, "up", "DELETE"), (2, "up", "CTRL"),
            (3, "down", "A"), (3, "up", "A"), (3, "down", "B"), (3, "up", "B")]
    run = run_game(game_dir, 4, keys=keys)
    clean(run)
    messages = run.messages()
    at = messages.index("Finalised")
    # After the stop: detach's two lines and nothing from the four key events.
    assert messages[at + 1:] == ["Detaching", "Py3kFinalize called", "Not initialised"]
    assert [note["args"][0] for note in run.noted("key")] == [0x11, 0x2E, 0x11]
