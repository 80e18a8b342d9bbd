#!/usr/bin/env bash
# Builds and runs the benchmarks in Release (speed goals mean nothing under sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOURWELL_TESTS=OFF -DPOURWELL_BENCH=ON >/dev/null
cmake --build build/release --target pourwell_bench
exec build/release/bench/pourwell_bench "$@"
