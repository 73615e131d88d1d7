"""The package for modders, tolvane-win64.zip: the layout that is unpacked into
the game folder, the same images as the build, every source of the package and
the examples, and an INSTALL text that says what the modder adds."""
import zipfile

from winbuild import BUILD, PACKAGE, PLUGIN, POINTERS, ROOT


def package_sources():
    """The sources of the package and the examples."""
    python = ROOT / "python"
    return {f"python/{path.relative_to(python).as_posix()}"
            for folder in ("gta", "scripts") for path in (python / folder).rglob("*.py")}


def staged_python():
    """What the build put into the game's python folder."""
    python = BUILD / "game" / "python"
    return {f"python/{path.relative_to(python).as_posix()}" for path in python.rglob("*") if path.is_file()}


def test_the_archive_holds_exactly_the_plugin_the_python_folder_and_install():
    with zipfile.ZipFile(PACKAGE) as archive:
        files = {name for name in archive.namelist() if not name.endswith("/")}
    assert files == {"tolvane.asi", "INSTALL.txt", "python/_gta_pointers.pyd"} | staged_python()
    # Every source and example, the stubs, and nothing that Python left behind.
    assert package_sources() | {"python/gta/natives.pyi"} <= files
    assert not any("__pycache__" in name or name.endswith((".pyc", ".so")) for name in files)


def test_the_images_are_the_build_s_own():
    with zipfile.ZipFile(PACKAGE) as archive:
        assert archive.read("tolvane.asi") == PLUGIN.read_bytes()
        assert archive.read("python/_gta_pointers.pyd") == POINTERS.read_bytes()
        for name in package_sources():
            assert archive.read(name) == (ROOT / name).read_bytes(), name


def test_install_says_what_to_add_where_python_looks_and_how_to_read_the_log():
    with zipfile.ZipFile(PACKAGE) as archive:
        text = archive.read("INSTALL.txt").decode("ascii")
    assert "\r\n" in text and "\n" not in text.replace("\r\n", "")
    for needed in ["ScriptHookV.dll", "ASI loader", "embeddable", "python311.dll", "python311.zip",
                   "python311._pth", "<game>\\python311.zip\r\n    <game>\\python\r\n",
                   "tolvane.wrapper.log", "Exception"]:
        assert needed in text, needed
