"""What the toolchain made of tolvane.asi: its exports and its load order."""
import re
import subprocess

from hostgame import PLUGIN


def tool(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def test_the_module_initialiser_is_the_only_export():
    defined = [line.split()[-1] for line in tool("nm", "-D", "--defined-only", str(PLUGIN)).splitlines()]
    assert defined == ["PyInit__gta_native"]


def test_no_unique_symbols_pin_the_library():
    # STB_GNU_UNIQUE ("u") would keep dlclose from unloading it.
    kinds = {line.split()[-2] for line in tool("nm", "-D", str(PLUGIN)).splitlines() if len(line.split()) >= 2}
    assert "u" not in kinds


def section_entries(name):
    """The function names of an .init_array or .fini_array, in order."""
    header = re.search(rf"\]\s+{re.escape(name)}\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)",
                       tool("readelf", "-S", "-W", str(PLUGIN)))
    address, size = int(header[1], 16), int(header[2], 16)
    # A position-independent library fills the slots by relocation.
    targets = {}
    for line in tool("readelf", "-r", "-W", str(PLUGIN)).splitlines():
        fields = line.split()
        if len(fields) >= 4 and fields[2] == "R_X86_64_RELATIVE":
            targets[int(fields[0], 16)] = int(fields[3], 16)
    functions = {}
    for line in tool("nm", "--defined-only", str(PLUGIN)).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tT":
            functions.setdefault(int(fields[0], 16), fields[2])
    return [functions.get(targets.get(slot), "?") for slot in range(address, address + size, 8)]


def test_attach_runs_after_every_static_initialiser_and_the_log_stream_first():
    entries = section_entries(".init_array")
    assert entries[-1] == "TolvaneLoaderAttach", entries
    initialisers = [name for name in entries if name.startswith("_GLOBAL__sub_I")]
    assert initialisers[0] == "_GLOBAL__sub_I.00101_WriteLog.cpp", entries


def test_detach_runs_before_the_static_objects_are_destroyed():
    # .fini_array runs from the end; __cxa_finalize, which destroys the static
    # objects, is called from crtbegin's __do_global_dtors_aux.
    entries = section_entries(".fini_array")
    assert entries[-1] == "TolvaneLoaderDetach", entries
    assert entries.index("__do_global_dtors_aux") < entries.index("TolvaneLoaderDetach")
