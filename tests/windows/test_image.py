"""Static checks of the Windows images: what tolvane.asi and _gta_pointers.pyd
export and import, that GCC's runtime is linked in, and where the memory that
other modules free comes from. Wine loads an image whose imports are missing,
so only these checks guard the import names. Each rule is also shown
rejecting a copy of the DLL doctored to break it."""
import pytest

from peimage import imports, problems
from winbuild import PLUGIN, POINTERS, objdump, scripthook_imports

NINE = sorted(scripthook_imports().values())


def test_the_plugin_exports_its_initialiser_alone_and_imports_the_nine_hook_names():
    text = objdump(PLUGIN)
    assert problems(text, "PyInit__gta_native", NINE) == []
    assert sorted(imports(text)["ScriptHookV.dll"]) == NINE and len(NINE) == 9


def test_the_companion_module_exports_its_initialiser_alone():
    assert problems(objdump(POINTERS), "PyInit__gta_pointers", []) == []


@pytest.mark.parametrize("image", [PLUGIN, POINTERS], ids=["plugin", "companion"])
def test_memory_that_other_modules_free_comes_from_the_ucrt(image):
    heap = imports(objdump(image))["api-ms-win-crt-heap-l1-1-0.dll"]
    assert {"malloc", "calloc", "free"} <= set(heap)


# Each doctored copy swaps one name for another of the same length.
DOCTORED = [
    ("export_renamed", b"PyInit__gta_native\0", b"PyInit__gta_nativf\0",
     "exports ['PyInit__gta_nativf'] instead of only PyInit__gta_native"),
    ("hook_name_with_unsigned_int", b"?scriptWait@@YAXK@Z\0", b"?scriptWait@@YAXI@Z\0",
     "from ScriptHookV.dll"),
    ("gcc_runtime_dll", b"msvcrt.dll\0", b"libgcc.dll\0", "needs GCC's runtime DLL libgcc.dll"),
    ("unknown_dll", b"USER32.dll\0", b"EVIL32.dll\0", "imports from EVIL32.dll"),
    ("other_interpreter", b"python311.dll\0", b"python312.dll\0", "imports nothing from python311.dll"),
]


@pytest.mark.parametrize("old,new,complaint", [case[1:] for case in DOCTORED],
                         ids=[case[0] for case in DOCTORED])
def test_each_rule_rejects_a_doctored_dll(tmp_path, old, new, complaint):
    image = PLUGIN.read_bytes()
    assert old in image
    doctored = tmp_path / "tolvane.asi"
    doctored.write_bytes(image.replace(old, new))
    found = problems(objdump(doctored), "PyInit__gta_native", NINE)
    assert any(complaint in problem for problem in found), found
