#!/usr/bin/env bash
# no_display_test.sh PROGRAM DATA_DIR [DRIVER]
# The player's program where no display can be had (no X, no Wayland), or with a
# video driver named that shows no window (SDL's dummy, offscreen, evdev): start-up
# fails at the window, the game's own message goes to standard error, it ends with
# 0 and leaves the score file as it was; no crash, no other output of ours.
set -uo pipefail
program=$1
data=$2
driver=${3:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/blokfall-nodisplay-XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp "$data"/*.bmp "$data"/hiscores.txt "$dir"/ || fail "cannot copy the game's files from $data"
before=$(sha256sum "$dir/hiscores.txt")
runtime="$dir/runtime"
mkdir -m 700 "$runtime"
named=()
[ -z "$driver" ] || named=(SDL_VIDEODRIVER="$driver")
(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
    "${named[@]}" timeout 60 "$program" >"$dir/out" 2>"$dir/err")
code=$?
[ $code -eq 0 ] || fail "exit code $code (standard error: $(cat "$dir/err"))"
grep -qx 'Blokfall: Error Creating Window' "$dir/err" ||
    fail "no start-up message on standard error: $(cat "$dir/err")"
[ "$(sha256sum "$dir/hiscores.txt")" = "$before" ] || fail "the score file changed"
[ ! -s "$dir/out" ] || fail "output on standard output: $(cat "$dir/out")"
echo passed
