#!/usr/bin/env bash
# Builds and runs the benchmarks in Release (speed goals mean nothing under
# sanitizers), then prints each speed goal beside its figure. Arguments go
# to the benchmark binary: --benchmark_repetitions=5 gives medians.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOURWELL_TESTS=OFF -DPOURWELL_BENCH=ON >/dev/null
# The launch's benchmarks run the game binary too.
cmake --build build/release --target pourwell_bench pourwell
out=build/release/bench/last-run.json
build/release/bench/pourwell_bench --benchmark_out="$out" --benchmark_out_format=json "$@"
python3 tools/bench_goals.py "$out"
