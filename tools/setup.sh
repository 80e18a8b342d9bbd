#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, only when missing.
# Extra packages a tool needs (clang for tools/clang-build.sh) come as arguments.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev fonts-dejavu-core "$@")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "pourwell: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "pourwell: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  echo "pourwell: install them as root (apt-get install ${missing[*]}) and run again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get install -y -q "${missing[@]}"; then
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" apt-get install -y -q "${missing[@]}" || {
    echo "pourwell: could not install ${missing[*]}" >&2; exit 1; }
fi
