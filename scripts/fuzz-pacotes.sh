#!/usr/bin/env bash
# Fuzzes the package reader (zip container, split volumes, Paradox tables,
# Kovan.sgn) with libFuzzer under AddressSanitizer, LeakSanitizer and UBSan for
# SECONDS (default 60), or for KOVAN_FUZZ_RUNS inputs when that is set
# (KOVAN_FUZZ_TIMEOUT: seconds one input may take, 10 by default; more on a
# busy machine).
# `scripts/fuzz-pacotes.sh --compila` only builds the target (CI does this, so
# that it keeps building; the fuzzing itself is not part of the tests or CI).
#
# Needs, besides the usual build packages (scripts/install-deps.sh): the Debian
# packages clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes),
# plus zip, unzip and python3 to build the seed corpus.
#
# Builds into build-fuzz/, seeds build-fuzz/corpus from the sample packages of
# examples/ and keeps what the fuzzer finds in fuzz/corpus-run/ (gitignored);
# crashes are written to build-fuzz/ as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compila_so=0
if [ "${1:-}" = "--compila" ]; then compila_so=1; shift; fi
seconds=${1:-60}
build=$root/build-fuzz
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOVAN_BUILD_FUZZ=ON -DKOVAN_BUILD_TESTS=OFF -DKOVAN_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "${KOVAN_JOBS:-2}" --target fuzz_pacotes
[ "$compila_so" = 1 ] && exit 0

# Seed corpus: each sample package (path 0), each table with its blob file
# (path 1), each signature file (path 3) and one split archive (path 2).
corpus=$build/corpus
rm -rf "$corpus" "$build/seeds-tmp"
mkdir -p "$corpus" "$build/seeds-tmp" "$root/fuzz/corpus-run"
python3 - "$root/examples" "$build/seeds-tmp" "$corpus" <<'PY'
import glob, os, struct, subprocess, sys
examples, tmp, corpus = sys.argv[1:4]
n = 0
def seed(data):
    global n
    n += 1
    open(os.path.join(corpus, "seed%04d" % n), "wb").write(data)
for pkg in sorted(glob.glob(os.path.join(examples, "*.dpc"))):
    seed(b"\x00" + open(pkg, "rb").read())
    out = os.path.join(tmp, os.path.basename(pkg))
    os.makedirs(out, exist_ok=True)
    subprocess.run(["unzip", "-qq", "-o", "-P", "27.816.059/0007-31", pkg, "-d", out], check=True)
    for db in sorted(glob.glob(os.path.join(out, "*.DB"))):
        data = open(db, "rb").read()
        mbp = db[:-3] + ".MB"
        mb = open(mbp, "rb").read() if os.path.exists(mbp) else b""
        seed(b"\x01" + struct.pack("<I", len(data)) + data + mb)
    seed(b"\x03" + open(os.path.join(out, "Kovan.sgn"), "rb").read())
# A split archive, volumes separated by 0x1E.
first = sorted(glob.glob(os.path.join(tmp, "*")))[0]
subprocess.run(["zip", "-q", "-j", "-s", "64k", os.path.join(tmp, "split.zip")] + sorted(glob.glob(os.path.join(first, "*"))), check=True)
vols = sorted(glob.glob(os.path.join(tmp, "split.z[0-9]*"))) + [os.path.join(tmp, "split.zip")]
seed(b"\x02" + b"\x1e".join(open(v, "rb").read() for v in vols))
print("%d seeds" % n)
PY
rm -rf "$build/seeds-tmp"

cd "$build"
limite=(-max_total_time="$seconds")
[ -n "${KOVAN_FUZZ_RUNS:-}" ] && limite=(-runs="$KOVAN_FUZZ_RUNS")
# Inputs that once found a fault (fuzz/regressao/) are run first, every time.
regressoes=("$root"/fuzz/regressao/caso-*)
[ -e "${regressoes[0]}" ] && { ./fuzz/fuzz_pacotes "${regressoes[@]}" >/dev/null 2>&1 || { echo "fuzz/regressao: uma entrada falhou"; \
  ./fuzz/fuzz_pacotes "${regressoes[@]}"; exit 1; }; }
./fuzz/fuzz_pacotes "$root/fuzz/corpus-run" "$corpus" "$root/fuzz/regressao" \
  "${limite[@]}" -max_len=1048576 -rss_limit_mb=2048 -timeout="${KOVAN_FUZZ_TIMEOUT:-10}" -print_final_stats=1
