#!/usr/bin/env bash
# Configures and builds Kovan Promotor into ./build (Ninja, ccache).
# Usage: scripts/build.sh [ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KOVAN_BUILD_DIR:-$root/build}
# ccache hits across fresh clones only with these two.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KOVAN_BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
jobs=${KOVAN_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs" ${1:+--target "$@"}
