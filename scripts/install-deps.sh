#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, only when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  ccache  # a second build, also of a fresh clone, takes unchanged objects from the cache
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-qpa-plugins
  libsqlite3-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
  unixodbc-dev odbcinst libsqliteodbc sqlite3
  fonts-dejavu-core fonts-liberation fonts-wine poppler-utils
  # A virtual X server, key presses and picture tools, to see the screens as a person does.
  xvfb xdotool imagemagick
  libcups2-dev
  clang libclang-rt-dev llvm  # scripts/fuzz.sh: libFuzzer and llvm-symbolizer
  dpkg-dev fakeroot  # cpack -G DEB: dependencies from dpkg-shlibdeps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
