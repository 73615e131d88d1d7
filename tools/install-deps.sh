#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only those
# that are missing; through sudo when not root. --bench adds what the
# benchmarks need, --windows the cross toolchain, --wine the Windows tests' Wine.
set -euo pipefail

packages=(cmake g++ make binutils python3-dev python3-pytest libgtest-dev swig
          python3.11-dbg libpython3.11-dbg pkg-config libcairo2-dev fonts-dejavu-core mypy)
for flag in "$@"; do
  case "$flag" in
    --bench) packages+=(ninja-build) ;;
    # The Windows cross build, and Wine for its tests.
    --windows) packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64) ;;
    --wine) packages+=(wine64) ;;
    *) echo "install-deps.sh: unknown option $flag" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
