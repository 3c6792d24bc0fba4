#!/usr/bin/env bash
# The player's program holds only the shipped layer: no symbol of the test seam or its
# journal, none of the window and surface calls only tests make; and with "bss", its
# zero-filled memory stays under 1 MB.
set -euo pipefail
program=$1
check=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$check" in
symbols)
    defined=$(nm -C --defined-only "$program")
    seam=$(grep -i -E 'seam|trace|journal' <<<"$defined" || true)
    [ -z "$seam" ] || fail "symbols of the test seam in the player's program:
$seam"
    for call in GetWindowLongA MoveWindow GetWindowRect InvalidateRect ValidateRect Restore; do
        found=$(grep -E "(^|[ :])${call}(\(|$)" <<<"$defined" || true)
        [ -z "$found" ] || fail "$call, which only tests use, is in the player's program: $found"
    done
    # The check itself must see the program's symbols. The game's window procedure is
    # one in every build: the window class holds its address, so even LTO, which folds
    # WinMain into main, keeps it.
    grep -q -E ' WindowProc\(' <<<"$defined" || fail "no WindowProc among the symbols: is nm reading the program?"
    echo "no seam symbol and no test-only call"
    ;;
bss)
    bss=$(size -A "$program" | awk '$1 == ".bss" { print $2 }')
    [ -n "$bss" ] || fail "no .bss in: $(size -A "$program")"
    limit=$((1024 * 1024))
    if [ "$bss" -ge "$limit" ]; then
        echo "the largest zero-filled variables:" >&2
        nm -C -S --size-sort "$program" | grep -E ' [bB] ' | tail -8 >&2
        fail "bss is $bss bytes, not under $limit"
    fi
    echo "bss $bss bytes"
    ;;
*) fail "unknown check $check" ;;
esac
