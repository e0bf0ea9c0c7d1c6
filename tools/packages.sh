#!/usr/bin/env bash
# Installs the Debian packages Zavrin builds with, if any is missing. Idempotent: a machine
# that has them all runs no apt-get at all. Used by run.sh and test.sh.
set -euo pipefail

ZAVRIN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libpugixml-dev libfmt-dev libspdlog-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev fontconfig libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  libpng-dev zlib1g-dev libstb-dev xvfb xauth sox
  libbullet-dev
  libcli11-dev python3
  emscripten node-acorn libfast-float-dev chromium
)

root="$(cd "$(dirname "$0")/.." && pwd)"

# The browser build compiles pugixml from Debian's own source of the installed version (the
# binary package ships headers and libraries only). apt-get fetches it through a private list
# made from this machine's package sources, so the system's apt setup is left as it is.
fetch_pugixml_source() {
  local dest="$root/build/web-deps/pugixml"
  [ -f "$dest/src/pugixml.cpp" ] && return 0
  local work version
  work="$(mktemp -d)"
  version="$(dpkg-query -W -f='${Version}' libpugixml-dev)"
  mkdir -p "$work/parts" "$work/lists/partial" "$work/download"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/parts/system.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" > "$work/parts/$(basename "$f")" ;;
      *.list) sed -n 's/^deb /deb-src /p' "$f" > "$work/parts/$(basename "$f")" ;;
    esac
  done
  local apt=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/parts"
             -o "Dir::State::Lists=$work/lists" -o Debug::NoLocking=1 -o "APT::Sandbox::User=$(id -un)")
  echo "Fetching the Debian source of pugixml $version for the browser build"
  "${apt[@]}" update
  (cd "$work/download" && "${apt[@]}" source --download-only "pugixml=$version" 2>/dev/null)
  mkdir -p "$dest"
  tar -xzf "$work"/download/pugixml_*.orig.tar.gz -C "$dest" --strip-components=1
  rm -rf "$work"
  test -f "$dest/src/pugixml.cpp"
}

missing=()
for pkg in "${ZAVRIN_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  fetch_pugixml_source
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
fetch_pugixml_source
