"""Coroutines of scripts: gta.start, await wait(ms), and their failures."""
import pytest

from conftest import messages


def test_wait_zero_resumes_at_the_next_frame(game):
    game.script("s.py", """
        import gta
        log = []
        async def walker():
            for step in range(3):
                log.append(step)
                await gta.wait(0)
            log.append("end")
        def on_start():
            gta.start(walker())
    """)
    game.start()
    log = game.module("s").log
    for expected in ([0], [0, 1], [0, 1, 2], [0, 1, 2, "end"], [0, 1, 2, "end"]):
        game.tick()
        assert log == expected


def test_wait_counts_game_time_and_never_resumes_in_the_same_frame(game):
    game.script("s.py", """
        import gta
        log = []
        async def sleeper():
            log.append("before")
            await gta.wait(100)
            log.append("after")
        def on_start():
            gta.start(sleeper())
    """)
    game.start()
    log = game.module("s").log
    game.tick()
    assert log == ["before"]
    game.advance(99)
    game.tick()
    assert log == ["before"]
    game.advance(1)
    game.tick()
    assert log == ["before", "after"]


def test_several_coroutines_of_a_script_interleave(game):
    game.script("s.py", """
        import gta
        log = []
        async def count(name, every):
            for i in range(3):
                log.append((name, i))
                await gta.wait(every)
        def on_start():
            gta.start(count("fast", 10))
            gta.start(count("slow", 25))
    """)
    game.start()
    for _ in range(8):
        game.tick()
        game.advance(10)
    assert game.module("s").log == [("fast", 0), ("slow", 0), ("fast", 1), ("fast", 2), ("slow", 1),
                                    ("slow", 2)]


def test_async_handlers_run_as_coroutines(game):
    game.script("s.py", """
        import gta
        log = []
        async def on_start():
            log.append("start")
            await gta.wait(0)
            log.append("start resumed")
        async def on_key(event):
            log.append(("key", event.key))
            await gta.wait(0)
            log.append(("key done", event.key))
        async def on_tick():
            log.append("tick")
            await gta.wait(50)
    """)
    gta = game.start()
    log = game.module("s").log
    game.tick()
    assert log == ["tick", "start"]
    gta._key(0x42, True, alt=False, ctrl=False, shift=False)
    game.tick()
    assert log[2:] == ["start resumed", ("key", 0x42)]
    game.advance(50)
    game.tick()
    game.tick()
    assert log[4:] == [("key done", 0x42), "tick"]


def test_a_failing_coroutine_stops_its_script_and_closes_its_other_coroutines(game, capsys):
    game.script("s.py", """
        import gta
        log = []
        async def keeper():
            try:
                while True:
                    await gta.wait(0)
            finally:
                log.append("keeper closed")
        async def breaker():
            await gta.wait(0)
            raise LookupError("from a coroutine")
        def on_start():
            gta.start(keeper())
            gta.start(breaker())
        def on_tick(): log.append("tick")
        def on_stop(): log.append("stop")
    """)
    game.script("t.py", "ticks = []\ndef on_tick(): ticks.append(1)\n")
    game.start()
    raised = game.tick(4)
    [group] = raised
    [(kind, text, notes)] = messages(group)
    assert (kind, text) == ("LookupError", "from a coroutine")
    assert notes[-1].startswith("in coroutine breaker of script 's' (")
    log = game.module("s").log
    assert log == ["tick", "tick", "keeper closed", "stop"]
    assert game.module("t").ticks == [1, 1, 1, 1]


def test_awaiting_something_else_raises_inside_the_coroutine(game):
    game.script("s.py", """
        import gta
        class Foreign:
            def __await__(self):
                yield "a request the frame loop does not know"
        async def wrong():
            await Foreign()
        def on_start():
            gta.start(wrong())
    """)
    game.start()
    [group] = game.tick()
    [(kind, text, notes)] = messages(group)
    assert kind == "TypeError" and "can await only gta.wait()" in text
    tb = group.exceptions[0].__traceback__
    assert tb.tb_frame.f_code.co_name == "wrong"


def test_a_cancelled_task_stops_at_its_wait(game):
    game.script("s.py", """
        import gta
        log = []
        task = None
        async def looping():
            try:
                while True:
                    log.append("step")
                    await gta.wait(0)
            finally:
                log.append("finally")
        async def self_cancelling():
            task2.cancel()
            log.append("after cancel")
            await gta.wait(0)
            log.append("never")
        def on_start():
            global task, task2
            task = gta.start(looping())
            task2 = gta.start(self_cancelling())
        def on_key(event):
            task.cancel()
    """)
    gta = game.start()
    game.tick(2)
    gta._key(0x41, True, alt=False, ctrl=False, shift=False)
    assert game.tick(3) == []
    module = game.module("s")
    assert module.log == ["step", "after cancel", "step", "finally"]
    assert module.task.done and module.task2.done


BAD_WAITS = [
    ("'soon'", TypeError, "wait() takes a number of milliseconds, not str"),
    ("True", TypeError, "wait() takes a number of milliseconds, not bool"),
    ("-1", ValueError, "of 0 or more, not -1"),
    ("float('nan')", ValueError, "not nan"),
    ("float('inf')", ValueError, "not inf"),
]


@pytest.mark.parametrize("argument, error, message", BAD_WAITS)
def test_wait_refuses_what_is_not_a_duration(game, argument, error, message):
    gta = game.load()
    with pytest.raises(error) as raised:
        eval("gta.wait(%s)" % argument, {"gta": gta})
    assert message in str(raised.value)


def test_start_refuses_what_is_not_a_coroutine_or_comes_from_outside_a_turn(game):
    game.script("s.py", """
        import gta
        async def job(): pass
        def on_start():
            gta.start(job)
    """)
    gta = game.start()
    [group] = game.tick()
    [(kind, text, _)] = messages(group)
    assert kind == "TypeError" and text.startswith("gta.start() takes a coroutine")

    async def job():
        pass
    with pytest.raises(RuntimeError, match="must be called by a script's code"):
        gta.start(job())


ASYNCIO_AWAITABLES = {
    # Each asks for asyncio's loop in its own way, or yields what the loop would.
    "sleep(0)": "asyncio.sleep(0)",
    "sleep(0.01)": "asyncio.sleep(0.01)",
    "Event.wait": "asyncio.Event().wait()",
    "Queue.get": "asyncio.Queue().get()",
    "Future": "asyncio.Future()",
    "wait_for": "asyncio.wait_for(gta.wait(1), 1)",
    "gather": "asyncio.gather()",
    "to_thread": "asyncio.to_thread(print)",
}


@pytest.mark.parametrize("case", sorted(ASYNCIO_AWAITABLES))
def test_every_asyncio_awaitable_says_to_use_gta_wait(game, case):
    game.script("s.py", """
        import asyncio, gta
        log = []
        async def wrong():
            try:
                await %s
            except TypeError as error:
                log.append(str(error))
                raise
        def on_start():
            gta.start(wrong())
        def on_stop():
            log.append(asyncio.run(asyncio.sleep(0, "a plain handler may still run an event loop")))
    """ % ASYNCIO_AWAITABLES[case])
    game.start()
    [group] = game.tick()
    [(kind, text, notes)] = messages(group)
    assert kind == "TypeError", text
    assert "use await gta.wait(ms)" in text
    assert game.module("s").log == [text, "a plain handler may still run an event loop"]
