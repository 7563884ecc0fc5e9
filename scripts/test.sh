#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs every test:
# installs the missing Debian packages, builds, and runs CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KOVAN_BUILD_DIR:-$root/build}
# The embedded engine's lock files of this run live in a folder of its own,
# emptied first: shared memory left in the temporary folder by a program that
# was killed elsewhere on the machine can never block the tests.
export FIREBIRD_LOCK="$build/fblock"
rm -rf "$FIREBIRD_LOCK"
mkdir -p -m 700 "$FIREBIRD_LOCK"
cd "$build"
ctest --output-on-failure -j "${KOVAN_TEST_JOBS:-$(nproc)}" --timeout 900 "$@"
