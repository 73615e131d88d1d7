"""The list of names imported from python311.dll (windows/python/python311.imports),
from which the import library is made: each is a name that CPython 3.11 exports,
of the same kind (function or variable) as in Debian's libpython3.11, and the
list is exactly what the two images import."""
import subprocess
import sysconfig
from pathlib import Path

from peimage import imports
from winbuild import PLUGIN, POINTERS, ROOT, objdump

LIST = ROOT / "windows/python/python311.imports"


def listed():
    """{name: is a variable} of the list's rows."""
    rows = [row.split() for row in LIST.read_text().splitlines() if row and not row.startswith("#")]
    assert all(len(row) == 1 or row[1:] == ["DATA"] for row in rows), rows
    return {row[0]: len(row) == 2 for row in rows}


def libpython_exports():
    """{name: is a variable} of what Debian's libpython3.11 defines."""
    library = Path(sysconfig.get_config_var("LIBDIR")) / sysconfig.get_config_var("INSTSONAME")
    out = subprocess.run(["nm", "-D", "--defined-only", str(library)], capture_output=True, text=True,
                         check=True).stdout
    return {fields[2]: fields[1] in "DBRV" for fields in map(str.split, out.splitlines()) if len(fields) == 3}


def disagreements(rows, exported):
    found = []
    for name, variable in rows.items():
        if name not in exported:
            found.append(f"{name} is not exported")
        elif exported[name] != variable:
            found.append(f"{name} is a {'variable' if exported[name] else 'function'}")
    return found


def test_every_listed_name_is_exported_by_libpython_as_the_same_kind():
    assert disagreements(listed(), libpython_exports()) == []


def test_the_comparison_rejects_a_missing_name_and_a_wrong_kind():
    exported = libpython_exports()
    doctored = {"PyNotAFunction_Call": False, "PyExc_TypeError": False, "PyErr_Occurred": True}
    assert disagreements(doctored, exported) == [
        "PyNotAFunction_Call is not exported",
        "PyExc_TypeError is a variable",
        "PyErr_Occurred is a function",
    ]


def test_the_list_is_what_the_plugin_and_the_companion_module_import():
    used = set()
    for image in (PLUGIN, POINTERS):
        used |= set(imports(objdump(image))["python311.dll"])
    assert used == set(listed())
