#!/usr/bin/env bash
# icon_svg_test.sh ASSETS_PROGRAM RSVG_CONVERT CONVERT COMPARE
# The scalable icon is the same picture as the pixels: drawn by librsvg (what
# desktops draw SVG icons with) at 256 pixels it is the 256-pixel icon within a
# small difference, its rounded corners clear and its middle opaque; at 16
# pixels it still draws.
set -uo pipefail
program=$1 rsvg=$2 convert=$3 compare=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/blokfall-svg-XXXXXX")
trap 'rm -rf "$dir"' EXIT

"$program" --svg "$dir/icon.svg" --icon "$dir/icon.png" --icon-size 256 ||
    fail "the art program failed"
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$dir/icon.svg" || fail "no SVG element"
"$rsvg" -w 256 -h 256 "$dir/icon.svg" -o "$dir/drawn.png" || fail "librsvg cannot draw it"
difference=$("$compare" -metric RMSE "$dir/icon.png" "$dir/drawn.png" null: 2>&1)
share=$(sed -n 's/.*(\(.*\))$/\1/p' <<<"$difference")
[ -n "$share" ] || fail "compare said: $difference"
awk -v d="$share" 'BEGIN { exit !(d < 0.05) }' ||
    fail "drawn at 256 pixels it differs from the icon's pixels by $share (RMSE)"
alpha() { "$convert" "$dir/drawn.png" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
[ "$(alpha 0 0)" = 0 ] || fail "the top-left corner is not clear"
[ "$(alpha 255 255)" = 0 ] || fail "the bottom-right corner is not clear"
[ "$(alpha 128 128)" = 255 ] || fail "the middle is not opaque"
"$rsvg" -w 16 -h 16 "$dir/icon.svg" -o "$dir/small.png" || fail "librsvg cannot draw it at 16"
[ "$("$convert" "$dir/small.png" -format '%w %h' info:)" = "16 16" ] || fail "not 16 x 16 at 16"
echo passed
