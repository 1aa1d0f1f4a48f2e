#!/bin/bash
# Builds the libFuzzer targets of tests/fuzz with clang in build/fuzz and runs each for
# FUZZ_SECONDS over a seed corpus made from lib/ and the kept inputs of tests/fixtures/fuzz/.
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   the readers to run, separated by spaces (default: every target)
#   FUZZ_JOBS      targets run at the same time (default 1)
#   JOBS           build jobs (default: every core)
# A crash, sanitizer report, hang (10 s) or allocation of 256 MB or more is a finding: the
# input goes to build/fuzz/findings/<reader>/ and the run fails. Keep a finding's input in
# tests/fixtures/fuzz/<reader>/ so that the ordinary tests replay it.
set -u
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build/fuzz

if ! command -v clang++ >/dev/null; then
  echo "make fuzz: skipped: the fuzz targets need clang++ and libFuzzer" \
       "(apt-get install clang libclang-rt-dev)" >&2
  exit 0
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCRYPTWARD_TESTS=OFF -DCRYPTWARD_FUZZ=ON >/dev/null || exit 1
# Only the chosen targets (and the program, whose caches seed the cache reader).
wanted=()
for reader in ${FUZZ_TARGETS:-}; do wanted+=(--target "fuzz_$reader"); done
[ ${#wanted[@]} -gt 0 ] && wanted+=(--target cryptward)
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${wanted[@]}" || exit 1

# ---- Seeds ---------------------------------------------------------------------------------
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"

# A file cut at record headers into pieces of about 4 KB, each starting with the version line.
split_records() {  # file folder
  mkdir -p "$2"
  awk -v dir="$2" -v base="$(basename "$1" .txt)" '
    function flush() { if (text != "") { f = sprintf("%s/%s_%03d", dir, base, n++); printf "%s", text > f; close(f) } text = "" }
    /^V:/ && version == "" { version = $0 "\n" }
    /^N:/ && length(text) > 4096 { flush(); text = version }
    { text = text $0 "\n" }
    END { flush() }' "$1"
}
# Each line that is not a comment, as its own file, after the prefix.
split_lines() {  # prefix folder files...
  local prefix=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  cat "$@" | awk -v dir="$dir" -v prefix="$prefix" \
    'NF && !/^#/ { f = sprintf("%s/line_%04d", dir, NR); printf "%s%s", prefix, $0 > f; close(f) }'
}
# Files after a one-byte prefix (a buffer size or a record number).
prefixed_files() {  # prefix folder files...
  local prefix=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  for f in "$@"; do { printf '%s' "$prefix"; cat "$f"; } >"$dir/$(basename "$f")"; done
}

for f in lib/edit/*.txt; do
  [ "$(basename "$f")" = themed.txt ] || split_records "$f" "$seeds/$(basename "$f" .txt)"
done
# Each themed level after its number as a byte.
mkdir -p "$seeds/themed"
awk -v dir="$seeds/themed" '
  function flush() { if (text != "") { f = sprintf("%s/level_%03d", dir, number); printf "%c%s", number, text > f; close(f) } text = "" }
  /^N:/ { flush(); split($0, part, ":"); number = part[2] + 0 }
  { text = text $0 "\n" }
  END { flush() }' lib/edit/themed.txt

# The caches the game writes at start-up (into its user data folder), each after its file's
# base name.
rm -rf "$build/seed_home"
CRYPTWARD_LIB="$PWD/lib/" CRYPTWARD_HOME="$PWD/$build/seed_home" ASAN_OPTIONS=detect_leaks=0 \
  "$build/cryptward" --headless >/dev/null 2>&1
mkdir -p "$seeds/cache"
for raw in "$build/seed_home"/data/*.raw; do
  [ -f "$raw" ] || { echo "make fuzz: the game wrote no caches to seed from" >&2; exit 1; }
  name=$(basename "$raw" .raw)
  { printf '%s\n' "$name"; cat "$raw"; } >"$seeds/cache/$name"
done

prefs=(lib/pref/*.prf)
split_lines "" "$seeds/pref_line" "${prefs[@]}"
mkdir -p "$seeds/pref_file" && cp "${prefs[@]}" "$seeds/pref_file/"
# Key text: the actions and macro patterns of the pref files, decoded into 80 bytes.
grep -h '^[AP]:' "${prefs[@]}" | cut -c3- >"$build/key_lines.txt"
split_lines "P" "$seeds/key_text" "$build/key_lines.txt"
split_lines "" "$seeds/key_script" "$build/key_lines.txt"
printf '%s' 'ab\e^X\x41\{10,5}\{3,4,2}\[F1]\s\r' >"$seeds/key_script/taps"
texts=(lib/file/*.txt)
prefixed_files "P" "$seeds/help_text" "${texts[@]}"
mkdir -p "$seeds/help_viewer" && cp "${texts[@]}" "$seeds/help_viewer/"
for f in lib/help/* lib/info/*; do [ -f "$f" ] && cp "$f" "$seeds/help_viewer/"; done
prefixed_files "P" "$seeds/random_line" "${texts[@]}"
mkdir -p "$seeds/news" && cp lib/file/news*.txt "$seeds/news/"
# The font and colour bitmaps, and a settings file with every value.
mkdir -p "$seeds/bitmap" && cp lib/xtra/graf/*.bmp "$seeds/bitmap/"
mkdir -p "$seeds/settings"
printf '%s\n' '[Cryptward]' Graphics=2 Trptile=0 Dbltile=1 Bigtile=1 Gamma=150 '' '[Term-0]' Visible=1 \
  Font=8X13.FON 16Colors=0 TitleBar=1 MacroBar=1 SmallScreen=0 Bizarre=0 TileWid=8 TileHgt=13 \
  >"$seeds/settings/all_values"

for kept in tests/fixtures/fuzz/*/; do
  mkdir -p "$seeds/$(basename "$kept")"
  cp "$kept"* "$seeds/$(basename "$kept")/"
done

# ---- Runs ----------------------------------------------------------------------------------
targets=${FUZZ_TARGETS:-$(cd "$build" && ls fuzz_* | sed 's/^fuzz_//')}
mkdir -p "$build/logs"

# One target; its line goes to standard output and to logs/<reader>.result.
run_one() {  # reader
  local reader=$1 binary=$build/fuzz_$1 corpus=$build/corpus/$1 findings=$build/findings/$1
  local log=$build/logs/$1.log result=$build/logs/$1.result line
  if [ ! -x "$binary" ]; then
    line="$reader: no such target"
  else
    mkdir -p "$corpus" "$findings" "$seeds/$reader"
    local max_len=16384
    [ "$reader" = savefile ] && max_len=131072  # a whole game is some 40 KB
    "$binary" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$reader" \
      >"$log" 2>&1
    local status=$? runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ $status -eq 0 ]; then
      line=$(printf '%-12s %12s executions  nothing found' "$reader" "${runs:-?}")
    else
      line=$(printf '%-12s %12s executions  FINDING (see %s and %s)' "$reader" "${runs:-?}" "$log" "$findings")
    fi
  fi
  echo "$line" | tee "$result"
}

# FUZZ_JOBS targets at a time (default 1).
rm -f "$build"/logs/*.result
for reader in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_JOBS:-1}" ]; do wait -n; done
  run_one "$reader" &
done
wait
failed=0
for reader in $targets; do
  grep -q 'executions  nothing found$' "$build/logs/$reader.result" 2>/dev/null || failed=1
done
exit $failed
