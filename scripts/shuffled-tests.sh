#!/bin/bash
# Runs every test program of a build whole, as one process, in the order GoogleTest's shuffle
# gives for the seed: a fixture that leaves state behind fails a test that comes after it.
#   scripts/shuffled-tests.sh BUILD [SEED] [JOBS]
# SEED defaults to 1, JOBS (programs at a time) to every core. Each program's output goes to
# BUILD/shuffled/<program>.log; a failing program's last lines are printed.
set -u
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/shuffled-tests.sh BUILD [SEED] [JOBS]}
seed=${2:-1}
jobs=${3:-$(nproc)}
if ! [[ $seed =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "shuffled tests: SEED is a number, JOBS a positive number" >&2
  exit 2
fi
build=$(realpath -- "$build")
out=$build/shuffled
rm -rf "$out"
mkdir -p "$out"

programs=()
for program in "$build"/test_*; do
  [[ -f $program && -x $program && $program != *.cmake ]] && programs+=("$program")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "shuffled tests: no test programs in $build" >&2
  exit 2
fi

# The environment ctest gives each test.
export CRYPTWARD_LIB=$PWD/lib
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_one() {  # program seed out
  local name log
  name=$(basename "$1")
  log=$3/$name.log
  if (cd "$(dirname "$1")" && "$1" --gtest_shuffle --gtest_random_seed="$2") >"$log" 2>&1; then
    echo "$name: passed"
  else
    echo "$name: FAILED (seed $2, see $log)"
    grep -E '^\[  FAILED  \]|Failure|ERROR|runtime error' "$log" | head -20 | sed 's/^/    /'
  fi
}
export -f run_one
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2" "$3"' _ {} "$seed" "$out" \
  | tee "$out/summary"
! grep -q FAILED "$out/summary"
