#!/usr/bin/env bash
# The benchmark's program logs each page it shows, with the game's clock, where
# BLOKFALL_FLIP_LOG asks, at full screen and in the window; the player's program,
# asked the same, writes nothing. On an Xvfb of the test's own.
#   flip_log_test.sh XVFB BENCH_PROGRAM PLAYER_PROGRAM DATA
set -euo pipefail
xvfb=$1 bench=$2 player=$3 data=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# A display of our own: the server takes the first free number and says which.
"$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(tr -d '[:space:]' < "$tmp/display")"

# Runs a program in a copy of the game's folder for a few seconds; the log's lines.
run() {
    local program=$1 log=$2
    shift 2
    mkdir -p "$tmp/game"
    cp "$data"/* "$tmp/game/"
    (cd "$tmp/game" && BLOKFALL_FLIP_LOG="$log" timeout 3 "$program" "$@" >/dev/null 2>&1) || true
}

for mode in --fullscreen --window; do
    run "$bench" "$tmp/bench$mode.log" "$mode"
    [ -s "$tmp/bench$mode.log" ] || fail "the benchmark's program logged no page ($mode)"
    lines=$(wc -l < "$tmp/bench$mode.log")
    [ "$lines" -ge 2 ] || fail "one page logged in 3 s ($mode): the timed steps did not go on"
    grep -q -v -E '^[0-9]+$' "$tmp/bench$mode.log" && fail "not a clock reading a line ($mode)"
    sort -n -c "$tmp/bench$mode.log" || fail "the readings go back ($mode)"
    echo "the benchmark's program: $lines pages logged ($mode)"
done
run "$player" "$tmp/player.log"
[ ! -e "$tmp/player.log" ] || fail "the player's program wrote a flip log"
echo "the player's program writes none"
