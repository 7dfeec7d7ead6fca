#!/usr/bin/env bash
# Builds the game with GCC and clang in the Release, RelWithDebInfo and Debug types, warnings as
# errors, then the fuzz build (clang, address checker) and runs each fuzz target for a while.
# Not part of `make test`: a full pass is seven builds (the first takes long; ccache, when
# installed, makes the later ones quick).
#
#   scripts/build-matrix.sh                      everything
#   COMPILERS=clang TYPES=Release scripts/build-matrix.sh
#   COMPILERS= scripts/build-matrix.sh            the fuzz build alone
#   FUZZ_SECONDS=600 JOBS=4 scripts/build-matrix.sh
#   TESTS=1 scripts/build-matrix.sh              also runs ctest in each build
set -euo pipefail
cd "$(dirname "$0")/.."

COMPILERS=${COMPILERS-"gcc clang"}
TYPES=${TYPES-"Release RelWithDebInfo Debug"}
FUZZ=${FUZZ:-1}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-$(nproc)}
TESTS=${TESTS:-0}
OUT=${OUT:-build-matrix}

./scripts/deps.sh
if ! command -v clang++ >/dev/null; then
  echo "build-matrix: clang++ is missing (apt-get install clang)" >&2
  exit 1
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

declare -A cxx=([gcc]=g++ [clang]=clang++)
results=()
run() {  # name, then the command
  local name=$1
  shift
  echo "== $name"
  if "$@"; then results+=("ok    $name"); else results+=("FAIL  $name"); fi
}

build() {  # dir, then cmake options
  local dir=$1
  shift
  cmake -S . -B "$dir" -DBRICKMOOR_WERROR=ON "${launcher[@]}" "$@" >"$dir.configure.log" &&
    cmake --build "$dir" -j "$JOBS" &&
    if [ "$TESTS" = 1 ]; then
      (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest -j "$JOBS" --output-on-failure)
    fi
}

mkdir -p "$OUT"
for compiler in $COMPILERS; do
  for type in $TYPES; do
    run "$compiler $type" build "$OUT/$compiler-$type" -DCMAKE_CXX_COMPILER="${cxx[$compiler]}" \
      -DCMAKE_BUILD_TYPE="$type"
  done
done

fuzz() {
  local dir=$OUT/fuzz
  cmake -S . -B "$dir" -DBRICKMOOR_WERROR=ON "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ \
    -DSANITIZE=address -DBRICKMOOR_FUZZ=ON >"$dir.configure.log" || return 1
  local targets
  targets=$(cd fuzz && ls ./*.cpp | sed 's|^\./|fuzz_|; s|\.cpp$||')
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$JOBS" --target $targets || return 1
  local failed=0
  for t in $targets; do
    mkdir -p "$dir/corpus-$t"
    echo "-- $t for ${FUZZ_SECONDS}s"
    # The crash files land in the build folder, not in the source tree.
    (cd "$dir" && "fuzz/$t" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "corpus-$t" \
      >"$t.log" 2>&1) || { echo "$t failed: see $dir/$t.log" >&2; failed=1; }
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$dir/$t.log" || true
  done
  return $failed
}
[ "$FUZZ" = 1 ] && run "fuzz (clang, address checker, ${FUZZ_SECONDS}s a target)" fuzz

echo
printf '%s\n' "${results[@]}"
! printf '%s\n' "${results[@]}" | grep -q '^FAIL'
