"""The platform's own unit tests that hold on Windows (native calls and script
fibers), built with mingw-w64 against the Windows ScriptHookV stand-in and run
under Wine. The keyboard tests stay Linux-only: on Windows the key state is the
system's. No interpreter is involved."""
import re

from winbuild import PROGRAMS, run_wine

# Wine reports a fiber's stack overflow and then ends the process with status
# 0, where Windows ends it with STATUS_STACK_OVERFLOW, so the death test that
# expects a failing status cannot pass here.
SKIPPED = "ScriptFibers.OverflowHitsTheGuardPage"


def test_native_call_and_fiber_tests_pass_on_windows(tmp_path):
    done = run_wine(PROGRAMS / "platform_tests.exe", f"--gtest_filter=-{SKIPPED}", cwd=tmp_path,
                    timeout=120)
    out = done.stdout.decode(errors="replace")
    assert done.returncode == 0, out
    ran = set(re.findall(r"^\[       OK \] (\S+) \(", out, re.MULTILINE))
    assert {"ScriptFibers.StackHoldsFortyMebibytes", "ScriptFibers.OneTurnPerFrameOnTheSchedulingThread",
            "NativeCalls.EveryCallIsRecordedWithItsSlots"} <= ran
    assert len(ran) >= 15 and SKIPPED not in ran
