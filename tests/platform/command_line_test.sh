#!/usr/bin/env bash
# command_line_test.sh PROGRAM VERSION
# The player's program given words on its command line, in an empty folder and
# with no display: the help and the version on standard output, a refused word
# on standard error with exit 2, the arguments reaching the game as they were
# typed (a word with a blank stays one word), and nothing made or opened.
set -uo pipefail
program=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/blokfall-cmdline-XXXXXX")
trap 'rm -rf "$dir"' EXIT

# run WANT_CODE ARGS...: the program's output in $dir/out and $dir/err.
run() {
    local want=$1
    shift
    (cd "$dir/empty" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        timeout 60 "$program" "$@" >"$dir/out" 2>"$dir/err")
    local code=$?
    [ $code -eq "$want" ] || fail "$* ended with $code, not $want (standard error: $(cat "$dir/err"))"
    [ -z "$(ls -A "$dir/empty")" ] || fail "$* left files: $(ls -A "$dir/empty")"
}
mkdir "$dir/empty"

run 0 --help
grep -q -- '--fullscreen' "$dir/out" || fail "--help lists no --fullscreen: $(cat "$dir/out")"
[ ! -s "$dir/err" ] || fail "--help wrote to standard error: $(cat "$dir/err")"

run 0 --version
[ "$(cat "$dir/out")" = "blokfall $version" ] || fail "--version says $(cat "$dir/out")"

run 2 --window --colour
[ ! -s "$dir/out" ] || fail "a refused word wrote to standard output: $(cat "$dir/out")"
[ "$(cat "$dir/err")" = "blokfall: unknown option '--colour' (blokfall --help lists the options)" ] ||
    fail "a refused word: $(cat "$dir/err")"

run 2 "--help me"
grep -qF "'\"--help me\"'" "$dir/err" || fail "a word with a blank was split: $(cat "$dir/err")"
run 2 ""
grep -qF "'\"\"'" "$dir/err" || fail "an empty word was lost: $(cat "$dir/err")"
echo passed
