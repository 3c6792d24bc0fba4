#!/usr/bin/env bash
# The layer demo in a real window: its own Xvfb, a screenshot checked for the
# frame, keys pressed with xdotool. Modes: a screen size ("640x480") for full
# screen; "windowed" (on 1600x1200: full screen, Alt+Enter to the demo's framed
# window, where the page is stretched 2x, and Alt+Enter back); "none" for no
# display at all.
set -euo pipefail
demo=$1
mode=$2

work=$(mktemp -d /tmp/blokfall-demo-XXXXXX)
xvfb_pid=""
demo_pid=""
cleanup() {
    if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 64 x 48: red left half, blue right half.
convert -size 64x48 xc:blue -fill red -draw 'rectangle 0,0 31,47' -type TrueColor "BMP3:$work/demo.bmp"

if [ "$mode" = none ]; then
    # With no display SDL would run unseen on its offscreen driver: no window.
    set +e
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$demo" >"$work/out" 2>"$work/err")
    code=$?
    set -e
    [ "$code" -eq 3 ] || fail "exit code $code, not 3 (no window)"
    grep -qx "Layer demo: No window" "$work/err" || fail "no message on standard error: $(cat "$work/err")"
    echo "no display: no window, message on standard error"
    exit 0
fi

screen=$mode
[ "$mode" = windowed ] && screen=1600x1200
width=${screen%x*}
height=${screen#*x}
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

(cd "$work" && exec "$demo" >"$work/out" 2>"$work/err") &
demo_pid=$!
for _ in $(seq 200); do grep -q ready "$work/out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/out" || fail "the demo showed no frame: $(cat "$work/err")"

# Colours as "r g b"; a 16-bit page shown on a 24-bit screen may be off by a step.
colours_in() {  # width height x y
    convert "$work/shot.png" -crop "$1x$2+$3+$4" -depth 8 txt:- |
        sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
near() {  # "r g b" lines on stdin, wanted r g b: how many are within 4 of it
    awk -v r="$1" -v g="$2" -v b="$3" 'function d(a, c) { return a > c ? a - c : c - a }
        d($1, r) <= 4 && d($2, g) <= 4 && d($3, b) <= 4 { n++ } END { print n + 0 }'
}

# The frame where the page lies at (off_x, off_y), page_w x page_h on the screen.
check_frame() {
    sleep 0.5
    import -window root "$work/shot.png"
    sx() { echo $((off_x + $1 * page_w / 640)); }
    sy() { echo $((off_y + $1 * page_h / 480)); }
    expect_colour() {  # page x, page y, r g b, what
        local x y
        x=$(sx "$1"); y=$(sy "$2")
        [ "$(colours_in 1 1 "$x" "$y" | near "$3" "$4" "$5")" -eq 1 ] ||
            fail "page pixel ($1, $2) at ($x, $y): $(colours_in 1 1 "$x" "$y"), not $3 $4 $5 ($6)"
    }
    expect_colour 110 120 255 0 0 "the bitmap's red half"
    expect_colour 150 120 0 0 255 "the bitmap's blue half"
    expect_colour 90 120 0 0 0 "left of the bitmap"
    expect_colour 170 150 0 0 0 "below and right of the bitmap"
    expect_colour 10 40 0 0 0 "below the text"
    if [ "$off_x" -gt 0 ]; then
        [ "$(colours_in 1 1 $((off_x / 2)) $((height / 2)) | near 0 0 0)" -eq 1 ] || fail "the bar left of the page"
    fi
    # The text's cells: blue background and white glyphs, no black inside.
    colours_in $((80 * page_w / 640)) $((16 * page_h / 480)) "$(sx 10)" "$(sy 10)" >"$work/text"
    [ "$(near 0 0 255 <"$work/text")" -gt 0 ] || fail "no background colour in the text cells"
    [ "$(near 255 255 255 <"$work/text")" -gt 0 ] || fail "no glyph colour in the text cells"
    [ "$(near 0 0 0 <"$work/text")" -eq 0 ] || fail "black inside the text cells"
}

# Full screen as the layer fits the page: 4:3 kept, centred.
full_screen_place() {
    if [ $((width * 480)) -le $((height * 640)) ]; then
        page_w=$width; page_h=$((width * 480 / 640))
    else
        page_h=$height; page_w=$((height * 640 / 480))
    fi
    off_x=$(((width - page_w) / 2))
    off_y=$(((height - page_h) / 2))
}

# Alt+Enter, then the demo's word that it switched.
switch_to() {  # the word
    local before
    before=$(grep -c '^switched' "$work/out" || true)
    xdotool key alt+Return
    for _ in $(seq 100); do
        [ "$(grep -c '^switched' "$work/out" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    [ "$(grep '^switched' "$work/out" | tail -n1)" = "switched $1" ] ||
        fail "no switch to $1: $(cat "$work/out") $(cat "$work/err")"
}

if [ "$mode" = windowed ]; then
    full_screen_place
    check_frame
    switch_to window
    # Where the demo put the page: the client area of its framed window, 2x on this screen.
    read -r _ off_x off_y page_w page_h < <(grep '^page' "$work/out" | tail -n1)
    [ "$page_w" -eq 1280 ] && [ "$page_h" -eq 960 ] || fail "the page is $page_w x $page_h, not 2x"
    check_frame
    switch_to "full screen"
    full_screen_place
    check_frame
else
    full_screen_place
    check_frame
fi

xdotool key a
xdotool key Escape
for _ in $(seq 100); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
set +e
wait "$demo_pid"
code=$?
set -e
demo_pid=""
[ "$code" -eq 0 ] || fail "exit code $code after Escape: $(cat "$work/err")"
[ "$(grep '^key' "$work/out" | tr '\n' ' ')" = "key 65 key 27 " ] || fail "keys seen: $(cat "$work/out")"
echo "$mode: frame shown, keys received, quit on Escape"
