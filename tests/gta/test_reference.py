"""The API reference that the build writes from the package's docstrings."""
import html
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
GENERATOR = os.path.join(ROOT, "docs", "gen_reference.py")
CATALOGUE = os.environ.get("TOLVANE_CATALOGUE", os.path.join(ROOT, "binding", "natives", "natives.tsv"))


def _text(path):
    text = html.unescape(re.sub(r"<[^>]+>", "", open(path, encoding="utf-8").read()))
    return " ".join(text.replace("\xa0", " ").split())


def test_every_public_module_gets_a_page_with_its_docstrings(tmp_path):
    run = subprocess.run([sys.executable, GENERATOR, os.path.join(ROOT, "python"), CATALOGUE, str(tmp_path)],
                         capture_output=True, text=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    assert run.returncode == 0, run.stderr
    pages = sorted(os.listdir(tmp_path))
    for module in ("gta", "gta.entity", "gta.vehicle", "gta.world", "gta.menu", "gta.settings"):
        assert module + ".html" in pages
    index = _text(tmp_path / "index.html")
    assert all(page[:-5] in index for page in pages if page != "index.html")
    # Docstrings of classes, properties and functions are all there.
    assert "Speed in metres per second." in _text(tmp_path / "gta.vehicle.html")
    assert "The vehicles within radius metres of a point" in _text(tmp_path / "gta.world.html")
    assert "Draws the menu for this frame" in _text(tmp_path / "gta.menu.html")
    assert "EntityGone" in _text(tmp_path / "gta.html")
