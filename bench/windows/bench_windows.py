#!/usr/bin/env python3
"""Benchmarks of the Windows build.

- Size: the stripped Windows DLL against the stripped Linux plug-in, both from
  this tree (goal: at most 1.5 times).
- Cross-build time on two cores: a clean configure and build of the Windows
  tree, as tools/build-windows.sh makes it, against a clean build of the Linux
  plug-in alone (the same sources, the other compiler), side by side in
  alternating rounds pinned to cores 0 and 1 (goal: the cross build at most
  180 s, the time it may add to CI).

    bench_windows.py LINUX_PLUGIN WINDOWS_BUILD SOURCE_DIR
"""
from __future__ import annotations

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import measure

ROUNDS = 3
CORES = "0,1"


def stripped_size(strip: str, image: Path) -> int:
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / image.name
        subprocess.run([strip, "-o", str(out), str(image)], check=True)
        return out.stat().st_size


def pinned(*command: str, cwd: Path | None = None) -> None:
    subprocess.run(["taskset", "-c", CORES, *command], check=True, cwd=cwd,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def windows_build(source: Path, folder: Path) -> None:
    pinned("cmake", "-S", str(source), "-B", str(folder),
           f"-DCMAKE_TOOLCHAIN_FILE={source / 'windows/MinGW64Toolchain.cmake'}", "-DCMAKE_BUILD_TYPE=Release")
    pinned("cmake", "--build", str(folder), "-j2")


def linux_plugin_build(source: Path, folder: Path) -> None:
    pinned("cmake", "-S", str(source), "-B", str(folder), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
           "-DTOLVANE_TESTS=OFF")
    pinned("cmake", "--build", str(folder), "-j2", "--target", "tolvane")


def timed(build, source: Path) -> float:
    with tempfile.TemporaryDirectory() as folder:
        began = time.monotonic()
        build(source, Path(folder) / "build")
        return time.monotonic() - began


def main(argv: list[str]) -> int:
    linux_plugin, windows_dir, source = Path(argv[1]), Path(argv[2]), Path(argv[3])
    windows_plugin = windows_dir / "bin" / "tolvane.asi"
    if not windows_plugin.exists():
        print(f"{windows_plugin} is missing: run tools/build-windows.sh first")
        return 1
    windows_size = stripped_size("x86_64-w64-mingw32-strip", windows_plugin)
    linux_size = stripped_size("strip", linux_plugin)
    print(f"stripped tolvane.asi: Windows {windows_size:,} bytes, Linux {linux_size:,} bytes")
    met = measure.goal("windows", "stripped DLL / stripped Linux plug-in", windows_size / linux_size, 1.5)

    times: dict[str, list[float]] = {"windows": [], "linux": []}
    for round_number in range(ROUNDS):
        order = ["windows", "linux"] if round_number % 2 == 0 else ["linux", "windows"]
        for side in order:
            build = windows_build if side == "windows" else linux_plugin_build
            times[side].append(timed(build, source))
    for side, values in times.items():
        print(f"clean build on cores {CORES}, {side}: median {statistics.median(values):.1f} s "
              f"({min(values):.1f}-{max(values):.1f})")
    ratios = [w / l for w, l in zip(times["windows"], times["linux"])]
    print(f"cross build / Linux plug-in build: {statistics.median(ratios):.2f} "
          f"({min(ratios):.2f}-{max(ratios):.2f})")
    met &= measure.goal("windows", "clean cross build on 2 cores", statistics.median(times["windows"]), 180,
                        unit=" s")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
