#!/bin/bash
# Plays the real program, headless, in the sanitizer build on weighted random keys: one run
# per seed, side by side.
#   SOAK_SEEDS     seeds to play: a count N (seeds 1-N) or FIRST-LAST (default 8)
#   SOAK_KEYS      keys per run after the start (default 2000)
#   SOAK_JOBS      runs at the same time (default 6)
#   SOAK_TIMEOUT   seconds a run may take before it counts as a hang (default 600)
#   SOAK_PROGRAM   the program (default build/sanitize/cryptward)
# A game ends the run when the character dies, so a seed's keys are played as games of at
# most 1000 keys, one after another, each its own key script and run with a fresh user data
# folder. Odd seeds start after birth in the town, even seeds on a drawn level with awake monsters.
# A sanitizer report, a signal, a hang or an exit code that --help does not list is a finding:
# its key script (and level map) go to build/soak/findings/ and the soak fails. Once mended,
# keep the script in tests/fixtures/soak/ so that `make test` replays it.
set -u
cd "$(dirname "$0")/.."
seeds=${SOAK_SEEDS:-8}
keys=${SOAK_KEYS:-2000}
jobs=${SOAK_JOBS:-6}
limit=${SOAK_TIMEOUT:-600}
program=${SOAK_PROGRAM:-build/sanitize/cryptward}
out=$(pwd)/build/soak
lib=$(pwd)/lib

case $seeds in
  *-*) first=${seeds%-*} last=${seeds#*-} ;;
  *) first=1 last=$seeds ;;
esac
if ! [[ $first =~ ^[0-9]+$ && $last =~ ^[0-9]+$ && $keys =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]] \
   || ((first < 1 || last < first)); then
  echo "make soak: SOAK_SEEDS is a count or FIRST-LAST, SOAK_KEYS a number of keys," \
       "SOAK_JOBS a positive number" >&2
  exit 2
fi
if [ ! -x "$program" ]; then
  echo "make soak: $program is missing (make sanitize builds it)" >&2
  exit 2
fi

program=$(realpath -- "$program")
rm -rf "$out/runs" "$out/stray"
mkdir -p "$out/runs" "$out/findings"
# The exit codes the help lists.
"$program" --help | awk '/^Exit codes:/ { on = 1; next } on && $1 ~ /^[0-9]+$/ { print $1 }' \
  >"$out/codes"
[ -s "$out/codes" ] || { echo "make soak: --help lists no exit codes" >&2; exit 2; }

# The drawn level: a lit room of fighters and casters, some awake, potions, a door, stairs
# and a corridor.
cat >"$out/map.txt" <<'EOF'
k=1,m11:awake
o=1,m60
c=1,m20:awake
f=1,m7
e=1,m48
a=1,m54:awake:hp5
s=1,m47
p=1,75:1:0:2
+=32
>=7
<=6

####################
#@.....k.....o.....#
#..c........p...f..#
#......e.....>.....#
#..a.....s......<..#
#########+##########
        #.#
        #.#
EOF

# The key script of a seed: the start, then weighted random keys written as key text.
python3 - "$first" "$last" "$keys" "$out/runs" <<'EOF'
import random, sys
first, last, count, folder = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
walk = "123456789"
stairs = "<>"
commands = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPRSTUVWZ,.;:'\"/?!@#$%&*()-_=+[]{}|~`"
answers = ["y", "n", "\\e", "\\r", "\\s"]
def text(byte):
    if byte == 0x5c: return "\\\\"
    if byte == 0x5e: return "\\^"
    if 0x21 <= byte < 0x7f: return chr(byte)
    return "\\x%02X" % byte
for seed in range(first, last + 1):
    r = random.Random(seed)
    parts = []
    for n in range(count):
        pick = r.random()
        if pick < 0.34: parts.append(r.choice(walk))
        elif pick < 0.39: parts.append(r.choice(stairs))
        elif pick < 0.66: parts.append(text(ord(r.choice(commands))))
        elif pick < 0.90: parts.append(r.choice(answers))
        else:
            byte = r.randrange(1, 256)
            while byte == 0x18: byte = r.randrange(1, 256)  # ^X saves and ends the game
            parts.append(text(byte))
    for game in range(0, len(parts), 1000):
        keys = parts[game:game + 1000]
        lines = ["".join(keys[i:i + 40]) for i in range(0, len(keys), 40)]
        with open("%s/%d.%d.keys" % (folder, seed, game // 1000 + 1), "w") as f:
            f.write("\\<new>aaaaa\\r\\rq\\e\n" + "\n".join(lines) + "\n")
EOF
[ $? -eq 0 ] || { echo "make soak: could not write the key scripts" >&2; exit 1; }

# The games of a seed, one after another: a line "SEED RESULT" for the seed.
run() {  # seed
  local seed=$1 start=$SECONDS games=0 codes= script line
  for script in "$out/runs/$seed".*.keys; do
    [ -e "$script" ] || continue
    line=$(play "$seed" "$script") || { echo "$seed finding: $line ($((SECONDS - start)) s)"; return; }
    games=$((games + 1))
    codes="${codes:+$codes }$line"
  done
  echo "$seed $games games, exit codes$(tr ' ' '\n' <<<"$codes" | sort | uniq -c | awk '{ printf " %s:%s", $2, $1 }') ($((SECONDS - start)) s)"
}
# One game: prints its exit code, or the finding and fails.
play() {  # seed script
  local seed=$1 script=$2 name=$(basename "$2" .keys) map=()
  local dir=$out/runs/$name
  mkdir -p "$dir/home" "$dir/cwd"
  ((seed % 2 == 0)) && map=(--level-map "$out/map.txt")
  ((seed % 4 >= 2)) && printf 'Y:auto_more\n' >"$dir/home/user.prf"
  # each game in its own working folder, so that files written outside the user data folder show
  (cd "$dir/cwd" && CRYPTWARD_LIB=$lib CRYPTWARD_HOME=$dir/home \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -k 10 "$limit" "$program" --headless --seed "$seed" "${map[@]}" \
      --keys "$script" --dump "$dir/dump.txt" >"$dir/out.txt" 2>&1 </dev/null)
  local code=$? verdict=
  [ -n "$(ls -A "$dir/cwd")" ] && echo "seed-$name: $(ls -A "$dir/cwd" | head -3 | tr '\n' '|')" >>"$out/stray"
  if ((code == 124 || code == 137)); then verdict="hang"
  elif grep -q "Sanitizer\|runtime error:" "$dir/out.txt"; then verdict="sanitizer report"
  elif ((code > 128)); then verdict="signal $((code - 128))"
  elif ! grep -qx "$code" "$out/codes"; then verdict="exit code $code"
  fi
  if [ -n "$verdict" ]; then
    # seed-S.G: the program's seed, then the game; a .map is the drawn level, a .prf user.prf
    local kept=$out/findings/seed-$name
    cp "$script" "$kept.keys"
    ((${#map[@]})) && cp "$out/map.txt" "$kept.map"
    [ -e "$dir/home/user.prf" ] && cp "$dir/home/user.prf" "$kept.prf"
    cp "$dir/out.txt" "$kept.out"
    echo "$verdict in seed-$name"
    return 1
  fi
  echo "$code"
}
export -f run play
export out lib program limit

begin=$SECONDS
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run {}' | sort -n | tee "$out/results"
found=$(grep -c finding "$out/results")
echo "soak: seeds $first-$last, $keys keys each, $((SECONDS - begin)) s, $found finding(s)"
[ -s "$out/stray" ] && echo "soak: $(wc -l <"$out/stray") game(s) wrote files into the working folder," \
  "outside the user data folder: see $out/stray and runs/*/cwd/"
((found == 0)) || { echo "soak: key scripts in $out/findings/" >&2; exit 1; }
