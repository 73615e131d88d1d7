#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only those
# that are missing; through sudo when not root.
set -euo pipefail

packages=(cmake g++ make binutils python3-dev python3-pytest libgtest-dev swig
          python3.11-dbg libpython3.11-dbg pkg-config libcairo2-dev fonts-dejavu-core mypy)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(ninja-build)
fi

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
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
