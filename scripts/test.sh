#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs every test:
# installs the missing Debian packages, builds, and runs CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KOVAN_BUILD_DIR:-$root/build}
cd "$build"
ctest --output-on-failure -j "${KOVAN_TEST_JOBS:-$(nproc)}" --timeout 900 "$@"
