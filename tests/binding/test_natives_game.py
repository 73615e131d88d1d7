"""The road of a call, end to end: inside the simulated game the plug-in's
own _gta_native calls every native of the catalogue once, and the game's
trace shows each call with its hash, its slots and its values as the game
decodes them."""
import json
import os
import shutil
import subprocess

from natives_support import ROWS, SIGNED, UNSIGNED, Arguments, catalogue_path, single

HERE = os.path.dirname(os.path.abspath(__file__))

PACKAGE = r'''
import json
import _gta_native as native
from natives_support import Arguments, ROWS

def _init():
    vector = native.new_Vector3()
    failures = []
    for row in ROWS:
        arguments = Arguments(native, row.types, vector, None, salt=row.number % 5)
        try:
            result = getattr(native, row.name)(*arguments.values)
        except Exception as error:
            failures.append(f"{row.name}: {error!r}")
            continue
        if row.result == "Vector3":
            native.delete_Vector3(result)
    with open("report.json", "w", encoding="utf-8") as out:
        json.dump({"vector": int(vector), "failures": failures}, out)
    native.delete_Vector3(vector)

def _tick():
    pass

def _key(*args, **keywords):
    pass

def _exit():
    pass
'''


def expected_values(row, vector):
    """What the game's trace shows for the arguments that Arguments gives."""
    values = []
    for i, t in enumerate(row.types):
        k = i + row.number % 5
        if t in SIGNED:
            value = -2 - k if k % 2 else 1000 + k
            values.append((value != 0) if t == "BOOL" else value)
        elif t in UNSIGNED:
            values.append(0x80000000 + k)
        elif t == "float":
            values.append(single(k + 0.25 if k % 2 else -(k + 0.5)))
        elif t == "char *":
            values.append(f"text {k} \u00e9")
        elif t == "Vector3 *":
            values.append(f"0x{vector:016X}")
        else:
            values.append(None)
    return values


def test_every_native_reaches_the_game_with_its_values(tmp_path, game_executable):
    package = tmp_path / "python" / "gta"
    package.mkdir(parents=True)
    (package / "__init__.py").write_text(PACKAGE, encoding="utf-8")
    shutil.copy(os.path.join(HERE, "natives_support.py"), tmp_path / "python" / "natives_support.py")
    environment = dict(os.environ, TOLVANE_CATALOGUE=os.path.abspath(catalogue_path()))
    run = subprocess.run([game_executable, "--dir", str(tmp_path), "--frames", "2", "--fps", "0",
                          "--trace", str(tmp_path / "trace.jsonl")],
                         cwd=tmp_path, capture_output=True, text=True, timeout=120, env=environment)
    assert run.returncode == 0, run.stderr
    log = (tmp_path / "tolvane.wrapper.log").read_text(encoding="utf-8")
    assert "Exception" not in log, log
    report = json.loads((tmp_path / "report.json").read_text(encoding="utf-8"))
    assert report["failures"] == []
    trace = [json.loads(line) for line in (tmp_path / "trace.jsonl").read_text(encoding="utf-8").splitlines()]
    calls = [c for c in trace if c["thread"] == "script"]
    assert len(calls) == len(ROWS)
    class Address:       # stands for the game's record in the expected slots
        def __int__(self):
            return report["vector"]

    problems = []
    for row, call in zip(ROWS, calls):
        slots = Arguments(None, row.types, Address(), None, salt=row.number % 5).slots
        pushed = [int(a, 16) for a in call["args"]]
        if [p for p, s in zip(pushed, slots) if s is not None] != [s for s in slots if s is not None]:
            problems.append(f"{row.name}: slots {call['args']}")
        wanted = {"name": row.name, "hash": f"0x{row.hash:016X}", "values": expected_values(row, report["vector"])}
        got = {key: call[key] for key in wanted}
        if got["hash"].upper() != wanted["hash"].upper():
            problems.append(f"{row.name}: hash {got['hash']}")
        elif got["name"] != wanted["name"] or got["values"] != wanted["values"] or \
                len(call["args"]) != len(row.types):
            problems.append(f"{row.name}: {got} {call['args']}, expected {wanted}")
    assert not problems, "\n".join(problems[:20])
