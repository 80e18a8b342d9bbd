#!/usr/bin/env bash
# Makes every level file the game ships, from the seed, and checks them all.
#
#   tools/levelgen/generate.sh           write the files under assets/, then prove every record
#   tools/levelgen/generate.sh --verify  make them in a scratch folder and compare them,
#                                        byte for byte, with the committed files
#
# Environment: LEVELGEN_BUILD_DIR (default build/levelgen, a Release build of
# the tool alone), LEVELGEN_THREADS (default 8; the output does not depend on it).
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=write
case "${1:-}" in
  "") ;;
  --verify) mode=verify ;;
  *) echo "usage: tools/levelgen/generate.sh [--verify]" >&2; exit 2 ;;
esac

build=${LEVELGEN_BUILD_DIR:-build/levelgen}
threads=${LEVELGEN_THREADS:-8}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOURWELL_TESTS=OFF -DPOURWELL_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$build" --target levelgen -- -j"$threads"
tool=$build/tools/levelgen/levelgen

if [ "$mode" = write ]; then
  "$tool" generate --assets assets --threads "$threads"
  exec "$tool" check --assets assets --threads "$threads"
fi

# The tool reads the board configuration and the head of the normal file
# (the hand-made levels); everything else it makes afresh.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/LevelConfigs"
cp -r assets/Configs "$scratch/"
cp assets/LevelConfigs/NormalLevelData.* "$scratch/LevelConfigs/"
"$tool" generate --assets "$scratch" --threads "$threads"
status=0
for dir in LevelConfigs DaliyChallengeLevelConfigs; do
  diff -rq "$scratch/$dir" "assets/$dir" || status=1
done
if [ $status -eq 0 ]; then
  echo "the committed level files are what the seed makes"
else
  echo "the committed level files differ from what the seed makes" >&2
fi
exit $status
