#!/usr/bin/env bash
# Fuzzes one harness of tests/fuzz with libFuzzer (clang 14, ASan + UBSan):
#
#   tools/fuzz.sh NAME SECONDS [libFuzzer options...]
#
# NAME is save, level, sdk, json or script. The run starts from the seed
# corpus and the past crashes in the tree (tests/fuzz/corpus/NAME,
# tests/fuzz/crashes/NAME) and keeps what it finds in build/fuzz/corpus/NAME.
# A crash is written to build/fuzz/crashes/NAME/: fix the fault, then add the
# input to tests/fuzz/crashes/NAME/, where ./test replays it ever after.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ] || [ ! -f "tests/fuzz/$1.cpp" ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh NAME SECONDS [libFuzzer options...]" >&2
  echo "NAME: $(cd tests/fuzz && ls ./*.cpp | sed 's|./||; s|\.cpp$||' | grep -v ReplayMain | tr '\n' ' ')" >&2
  exit 2
fi
name=$1 seconds=$2
shift 2

tools/setup.sh clang-14 libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DPOURWELL_SANITIZE=ON -DPOURWELL_LIBFUZZER=ON \
  -DPOURWELL_BENCH=OFF -DPOURWELL_SDL=OFF >/dev/null
cmake --build build/fuzz --target "fuzz_$name"

work=build/fuzz/corpus/$name crashes=build/fuzz/crashes/$name
mkdir -p "$work" "$crashes"
seeds=(tests/fuzz/corpus/"$name")
[ -d "tests/fuzz/crashes/$name" ] && seeds+=(tests/fuzz/crashes/"$name")
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export POURWELL_ASSETS=$PWD/assets
# Inputs up to 16 KiB (longer seeds are cut): deep and wide enough for
# every limit, short enough to stay fast. Options given after SECONDS win.
exec "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$crashes/" "$@" "$work" "${seeds[@]}"
