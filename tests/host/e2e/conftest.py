import pytest

import hostgame


@pytest.fixture
def game_dir(tmp_path):
    for path in (hostgame.GAME, hostgame.PLUGIN):
        assert path.exists(), f"{path} is not built"
    folder = tmp_path / "game"
    folder.mkdir()
    return folder


def assert_clean(run):
    """The game ended normally and nothing went wrong below the scripts."""
    assert run.returncode == 0, run.stderr
    for sign in ("stayed loaded", "AddressSanitizer", "runtime error:", "LeakSanitizer"):
        assert sign not in run.stderr, run.stderr


@pytest.fixture
def clean():
    return assert_clean
