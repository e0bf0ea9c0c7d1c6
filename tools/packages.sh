#!/usr/bin/env bash
# Installs the Debian packages Zavrin builds with, if any is missing. Idempotent: a machine
# that has them all runs no apt-get at all. Used by run.sh and test.sh.
set -euo pipefail

ZAVRIN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libpugixml-dev libfmt-dev libspdlog-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev fontconfig libfontconfig-dev fonts-wqy-microhei
  libpng-dev zlib1g-dev xvfb xauth sox
  libbullet-dev
)

missing=()
for pkg in "${ZAVRIN_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "error: packages ${missing[*]} are missing and this user can not install them (no root, no sudo)." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
