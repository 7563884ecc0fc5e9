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
# Qt's moc step does not always notice headers that appeared since the last
# build (after a pull or merge): when the set of source files changed, make it
# look at every header again.
sources_hash=$(cd "$root" && find src tests bench -name '*.h' -o -name '*.cpp' | LC_ALL=C sort | sha1sum | cut -d' ' -f1)
if [ "$(cat "$build/.kovan-sources" 2>/dev/null)" != "$sources_hash" ]; then
  find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  echo "$sources_hash" > "$build/.kovan-sources"
fi
jobs=${KOVAN_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs" ${1:+--target "$@"}
