"""Threads that scripts start must not hold up the interpreter's shutdown."""
import threading

from conftest import messages


def _shutdown_waits_for(thread):
    with threading._shutdown_locks_lock:
        return thread._tstate_lock in threading._shutdown_locks


def test_a_thread_ended_in_on_stop_is_not_reported(game, capsys):
    game.script("s.py", """
        import threading
        stop = threading.Event()
        worker = threading.Thread(target=stop.wait, name="polite")
        worker.start()
        def on_stop(): stop.set()
    """)
    game.start()
    assert game.stop() is None
    assert not game.module("s").worker.is_alive()
    assert "polite" not in capsys.readouterr().out


def test_a_looping_thread_is_ended_by_the_stop(game, capsys):
    game.script("s.py", """
        import threading, time
        def loop():
            while True:
                time.sleep(0.02)
        worker = threading.Thread(target=loop, name="looper")
        worker.start()
    """)
    game.start()
    assert game.stop() is None
    assert not game.module("s").worker.is_alive()
    out = capsys.readouterr().out
    assert "thread 'looper' (started by script 's') was still running and has been ended" in out


def test_a_thread_that_cannot_be_ended_is_reported_and_not_waited_for(game):
    game.script("s.py", """
        import threading
        never = threading.Event()
        worker = threading.Thread(target=never.wait, name="stuck forever")
        worker.start()
    """)
    game.start()
    worker = game.module("s").worker
    assert _shutdown_waits_for(worker)
    group = game.stop()
    try:
        [(kind, text, notes)] = messages(group)
        assert kind == "ScriptThreadLeft"
        assert text == ("non-daemon thread 'stuck forever' (started by script 's') did not end "
                        "when the scripts stopped")
        assert any(n.startswith("It was here:") and "never.wait" not in n and "wait" in n for n in notes)
        assert worker.is_alive() and worker.daemon
        assert not _shutdown_waits_for(worker)
    finally:
        game.module("s").never.set()
        worker.join(5)
