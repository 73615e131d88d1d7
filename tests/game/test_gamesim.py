"""gamesim in a plain interpreter that loaded the ScriptHookV stand-in through
an extension module, as the binding's tests use it."""
import os
import shutil
import subprocess
import textwrap

import pytest

PROBE_DIR = os.environ.get("TVGAME_PROBE_DIR", "")
GAMESIM = os.environ.get("TVGAME_GAMESIM", "")


@pytest.fixture
def python(tmp_path):
    if not PROBE_DIR or not GAMESIM:
        pytest.skip("TVGAME_PROBE_DIR and TVGAME_GAMESIM name the probe module and gamesim.py")
    package = tmp_path / "package"
    package.mkdir()
    shutil.copy(GAMESIM, package / "gamesim.py")

    def run(code, env=None):
        environment = {k: v for k, v in os.environ.items() if k != "TOLVANE_SCRIPTHOOKV"}
        environment.update(env or {})
        environment["PYTHONPATH"] = os.pathsep.join([PROBE_DIR, str(package)])
        if os.environ.get("TVGAME_PYTHON_PRELOAD"):
            environment["LD_PRELOAD"] = os.environ["TVGAME_PYTHON_PRELOAD"]
            environment["ASAN_OPTIONS"] = "detect_leaks=0"
        return subprocess.run(["/usr/bin/python3", "-c", textwrap.dedent(code)], capture_output=True, text=True,
                              env=environment, timeout=60)

    return run


def library_path():
    return os.path.join(os.path.dirname(GAMESIM), "libScriptHookV.so")


def test_finds_the_library_that_the_module_loaded(python):
    run = python("""
        import tvsim_probe, gamesim
        tvsim_probe.call(5, 1, 2)
        print(gamesim.calls(), gamesim.frame())
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "[(5, [1, 2])] 0\n"


def test_environment_names_the_library_before_it_is_loaded(python):
    run = python("""
        import gamesim, tvsim_probe
        tvsim_probe.call(5)
        print(gamesim.calls())
    """, env={"TOLVANE_SCRIPTHOOKV": library_path()})
    assert run.returncode == 0, run.stderr
    assert run.stdout == "[(5, [])]\n"


def test_without_the_library_the_import_fails(python):
    run = python("import gamesim")
    assert run.returncode == 1
    assert "ImportError: gamesim: libScriptHookV.so is not loaded in this process" in run.stderr


def test_overrides_fill_the_result_storage(python):
    run = python("""
        import struct, tvsim_probe, gamesim
        H = 0x3FEF770D40960D5A
        print(tvsim_probe.call(H, 1, 1))
        gamesim.set_result(H, struct.pack("<fIfIfI", 1.0, 7, -0.5, 0, 2.0, 0xFFFFFFFF))
        print([hex(s) for s in tvsim_probe.call(H, 1, 1)])
        print(tvsim_probe.call(H + 1))
        gamesim.set_result(H, b"\\x05")
        print(tvsim_probe.call(H))
        gamesim.clear_result(H)
        print(tvsim_probe.call(H))
        gamesim.set_result(H, b"\\x01")
        gamesim.set_result(H + 1, b"\\x02")
        gamesim.clear_all_results()
        print(tvsim_probe.call(H), tvsim_probe.call(H + 1))
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [
        "(0, 0, 0)",
        "['0x73f800000', '0xbf000000', '0xffffffff40000000']",
        "(0, 0, 0)",
        "(5, 0, 0)",
        "(0, 0, 0)",
        "(0, 0) (0, 0, 0)".replace("(0, 0) ", "(0, 0, 0) "),
    ]


BAD_CALLS = [
    ("gamesim.set_result(1, bytes(25))", "ValueError: a result override holds at most 24 bytes, not 25"),
    ("gamesim.set_result(-1, b'')", "ValueError: a native hash is an int from 0 to 2**64-1, not -1"),
    ("gamesim.set_result(2**64, b'')", "ValueError: a native hash is an int from 0 to 2**64-1, not 18446744073709551616"),
    ("gamesim.clear_result('GET_PLAYER_PED')",
     "ValueError: a native hash is an int from 0 to 2**64-1, not 'GET_PLAYER_PED'"),
]


@pytest.mark.parametrize("call, error", BAD_CALLS)
def test_bad_arguments_are_refused(python, call, error):
    run = python(f"import tvsim_probe, gamesim\n{call}")
    assert run.returncode == 1
    assert run.stderr.splitlines()[-1] == error


def test_calls_since_the_last_clear_and_an_overflow_is_an_error(python):
    run = python("""
        import tvsim_probe, gamesim
        for i in range(3):
            tvsim_probe.call(i, i * 10)
        print(gamesim.calls(), gamesim.call_threads())
        gamesim.clear_calls()
        print(gamesim.calls())
        for i in range(32768 + 1):
            tvsim_probe.call(1)
        try:
            gamesim.calls()
        except RuntimeError as error:
            print(error)
        gamesim.clear_calls()
        tvsim_probe.call(9, 8)
        print(gamesim.calls())
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [
        "[(0, [0]), (1, [10]), (2, [20])] ['other', 'other', 'other']",
        "[]",
        "gamesim: the call log overflowed and lost its 1 oldest calls; call clear_calls() more often",
        "[(9, [8])]",
    ]


def test_pictures_need_the_game(python):
    run = python("""
        import tvsim_probe, gamesim
        try:
            gamesim.picture("x.png")
        except RuntimeError as error:
            print(error)
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "gamesim: pictures are taken only inside tolvane-game\n"
