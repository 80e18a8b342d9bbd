#!/usr/bin/env bash
# Builds the whole tree with clang 14 (Debug, ASan + UBSan, the same warnings
# as errors) in build/clang and runs every test there, as ./test does with g++.
# Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh clang-14 libclang-rt-14-dev
cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOURWELL_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/clang
source tools/test-env.sh
ctest --test-dir build/clang --output-on-failure -j "$(nproc)" "$@"
