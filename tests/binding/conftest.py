"""Fixtures shared by the binding tests (runtime and natives).

The tests run in a plain interpreter against the test build of _gta_native,
which is linked to the ScriptHookV stand-in; gamesim reads the stand-in's
call log. Under the debug interpreter leak_check also watches reference counts.
"""
import gc
import os
import struct
import subprocess
import sys
import textwrap

import pytest

import _gta_native

import gamesim  # after _gta_native: it finds the stand-in that the module loaded


@pytest.fixture
def native():
    return _gta_native


def _catalogue_path():
    return os.environ.get("TOLVANE_CATALOGUE") or \
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "binding", "natives",
                     "natives.tsv")


def read_catalogue():
    """{name: (hash, [parameter types], result class)} from the catalogue."""
    rows = {}
    with open(_catalogue_path(), encoding="utf-8") as catalogue:
        next(catalogue)
        for line in catalogue:
            _, name, hash_text, result_class, _, parameters, _ = line.rstrip("\n").split("\t")
            rows[name] = (int(hash_text, 16), [p.strip() for p in parameters.split(",") if p.strip()],
                          result_class)
    return rows


@pytest.fixture(scope="session")
def catalogue():
    return read_catalogue()


@pytest.fixture
def sim():
    gamesim.clear_calls()
    gamesim.clear_all_results()
    yield gamesim
    gamesim.clear_all_results()


@pytest.fixture
def vector(native):
    """An owned record. Deleted at the end: with no class registered, a bare
    owning proxy would leak it."""
    v = native.new_Vector3()
    yield v
    native.delete_Vector3(v)


@pytest.fixture
def pointer_at(native, sim, catalogue):
    """pointer_at(address): a non-owning `Any *` proxy of that address, as a
    pointer result gives it."""
    def make(address):
        sim.set_result(catalogue["PRELOAD_FIND"][0], struct.pack("<Q", address))
        pointer = native.PRELOAD_FIND()
        sim.clear_all_results()
        sim.clear_calls()
        assert int(pointer) == address
        return pointer
    return make


@pytest.fixture
def any_pointer(pointer_at):
    return pointer_at(0x00007F00C0FFEE00)


DEBUG_INTERPRETER = hasattr(sys, "gettotalrefcount")


@pytest.fixture
def game_executable():
    """tolvane-game beside the plug-in, from PYTHONPATH; skips where there is
    none or this is the debug interpreter, which the game does not embed."""
    if not DEBUG_INTERPRETER:
        for directory in os.environ.get("PYTHONPATH", "").split(os.pathsep):
            candidate = os.path.join(directory, "tolvane-game")
            if directory and os.access(candidate, os.X_OK) and \
                    os.path.exists(os.path.join(directory, "tolvane.asi")):
                return os.path.abspath(candidate)
    pytest.skip("the simulated game and the plug-in embed the release interpreter")


@pytest.fixture
def leak_check():
    """leak_check(case): runs case(); under the debug interpreter runs it
    eight times and fails when every run after the warm-up leaves more
    references than it found (a leak grows every run)."""
    def check(case, runs=8, warmup=3):
        if not DEBUG_INTERPRETER:
            case()
            return
        # Collected around each run: pytest.raises and tracebacks leave cycles
        # that the collector frees later. Measured into locals: evaluating
        # deltas.append first would count the bound method.
        gc.collect()
        gc.freeze()   # what exists now is not the case's: later collections skip it
        deltas = []
        for run in range(runs):
            gc.collect()
            before = sys.gettotalrefcount()
            case()
            gc.collect()
            after = sys.gettotalrefcount()
            if run >= warmup:
                deltas.append(after - before)
        assert not all(delta >= 1 for delta in deltas), f"references grow per run: {deltas}"
    return check


HERE = os.path.dirname(os.path.abspath(__file__))


def _environment():
    """This environment, with the tests' helper modules importable."""
    environment = os.environ.copy()
    environment["PYTHONPATH"] = os.pathsep.join(
        [HERE] + [p for p in environment.get("PYTHONPATH", "").split(os.pathsep) if p])
    return environment


def _run(command, code, timeout):
    return subprocess.run(command + [textwrap.dedent(code)], capture_output=True, text=True,
                          timeout=timeout, env=_environment())


@pytest.fixture
def run_python():
    """run_python(code): runs code in a fresh interpreter of the same kind as
    this one (same environment), returns the CompletedProcess."""
    def run(code, timeout=60):
        return _run([sys.executable, "-c"], code, timeout)
    return run


@pytest.fixture
def run_interpreters(tmp_path):
    """run_interpreters(code, code, ...): runs each piece of code in its own
    interpreter, one after the other in one process (the plug-in's reload)."""
    host = os.environ.get("TOLVANE_RELOAD_HOST")
    if not host or DEBUG_INTERPRETER:
        pytest.skip("the reload host embeds the release interpreter")

    def run(*codes, timeout=60):
        paths = []
        for index, code in enumerate(codes):
            path = tmp_path / f"interpreter{index + 1}.py"
            path.write_text(textwrap.dedent(code))
            paths.append(str(path))
        return subprocess.run([host] + paths, capture_output=True, text=True, timeout=timeout,
                              env=_environment())
    return run


@pytest.fixture
def peer():
    """The binding module made by SWIG (peer_pointers.i), in this interpreter."""
    import peer_pointers
    return peer_pointers
