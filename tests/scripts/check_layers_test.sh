#!/bin/sh
# scripts/check-layers holds on the sources, and fails on copies with a planted upward include
# and with two modules planted to include each other, naming the file, line and include.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-layers"
work=$(mktemp -d "${TMPDIR:-/tmp}/check-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

expect() {  # expect NAME WANTED_STATUS PATTERN FOLDER
    out=$("$check" "$4" 2>&1)
    status=$?
    if [ "$status" -ne "$2" ] || ! printf '%s\n' "$out" | grep -qF -- "$3"; then
        echo "FAIL $1: status $status, wanted $2 with '$3':"
        printf '%s\n' "$out"
        failed=1
    fi
}

expect "the sources" 0 "layers hold" "$root/src"

cp -r "$root/src" "$work/upward"
printf '#include "game/game_state.h"\n' >>"$work/upward/foundation/text.cpp"
line=$(wc -l <"$work/upward/foundation/text.cpp")
expect "an upward include" 1 "foundation/text.cpp:$line: #include \"game/game_state.h\": foundation/ may not include game/" "$work/upward"

cp -r "$root/src" "$work/pair"
printf '#include "foundation/format.h"\n' >>"$work/pair/foundation/text.cpp"
line=$(wc -l <"$work/pair/foundation/text.cpp")
expect "two modules" 1 "foundation/text.cpp:$line: #include \"foundation/format.h\": modules foundation/text and foundation/format include each other" "$work/pair"

cp -r "$root/src" "$work/peers"
printf '#include "world/rooms.h"\n' >>"$work/peers/objects/drops.cpp"
printf '#include "objects/drops.h"\n' >>"$work/peers/world/rooms.cpp"
expect "two peer modules" 1 "modules objects/drops and world/rooms include each other" "$work/peers"

[ "$failed" -eq 0 ] && echo "check-layers catches both plants"
exit "$failed"
