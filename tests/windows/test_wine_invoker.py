"""The native invoker compiled for Windows (invoker.exe), calling the Windows
ScriptHookV stand-in through the nine decorated imports: argument slots and
result reads. No interpreter is involved."""
from winbuild import PROGRAMS, run_wine

CASES = {
    "slots_low_bytes_zero_extended_in_order",
    "hash_names_the_call",
    "int_result_reads_low_bytes",
    "float_result_reads_low_bytes",
    "pointer_result_reads_whole_slot",
    "vector3_result_takes_three_slots_with_pads",
    "result_storage_is_zeroed",
}


def test_slots_and_results_of_the_windows_invoker(tmp_path):
    done = run_wine(PROGRAMS / "invoker.exe", cwd=tmp_path)
    lines = done.stdout.decode().splitlines()
    assert done.returncode == 0, lines
    assert lines[-1] == "0 failed"
    assert {line.removeprefix("ok ") for line in lines[:-1]} == CASES, lines
