#!/usr/bin/env bash
# Seeds of our own for the fuzz runs, made fresh: the tiles the assets program
# draws and BMP variants of them made by ImageMagick, and score files.
#   make-seeds.sh <assets program> <out dir>
set -euo pipefail
assets=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data" "$out/bitmap" "$out/scores"
"$assets" "$out/data" >/dev/null

b=$out/bitmap
im() { convert "$@" 2>/dev/null || true; }
cp "$out/data/red.bmp" "$b/tile.bmp"
im "$out/data/background.bmp" -resize 64x48 "BMP3:$b/background-small.bmp"
im "$out/data/blue.bmp" "BMP3:$b/tile-bmp3.bmp"
im "$out/data/blue.bmp" "BMP2:$b/tile-os2.bmp"
im "$out/data/green.bmp" -alpha set "BMP:$b/tile-32-v5.bmp"
im "$out/data/green.bmp" -define bmp:subtype=RGB565 "BMP:$b/tile-rgb565.bmp"
im "$out/data/green.bmp" -define bmp:subtype=ARGB4444 "BMP:$b/tile-argb4444.bmp"
im "$out/data/violet.bmp" -colors 16 -type Palette "BMP3:$b/tile-4bit.bmp"
im "$out/data/violet.bmp" -colors 200 -type Palette "BMP3:$b/tile-8bit.bmp"
im "$out/data/violet.bmp" -colors 200 -type Palette -compress RLE "BMP3:$b/tile-rle8.bmp"
im "$out/data/yellow.bmp" -monochrome "BMP3:$b/tile-1bit.bmp"
im "$out/data/orange.bmp" -crop 7x3+0+0 +repage "BMP3:$b/odd-7x3.bmp"
im "$out/data/orange.bmp" -crop 1x1+0+0 +repage "BMP3:$b/one-pixel.bmp"
# Rows from the top down: the same tile with its height stored negative.
cp "$b/tile-bmp3.bmp" "$b/top-down.bmp"
printf '\354\377\377\377' | dd of="$b/top-down.bmp" bs=1 seek=22 conv=notrunc status=none
# A run-length file of a few bytes that claims 8192 x 8192, which SDL would allocate.
if [ -f "$b/tile-rle8.bmp" ]; then
    cp "$b/tile-rle8.bmp" "$b/rle-claims-8192.bmp"
    printf '\000\040\000\000\000\040\000\000' |
        dd of="$b/rle-claims-8192.bmp" bs=1 seek=18 conv=notrunc status=none
fi
# Cut short: the header and half the pixels.
head -c 54 "$b/tile-bmp3.bmp" >"$b/header-only.bmp"
head -c 700 "$b/tile-bmp3.bmp" >"$b/half.bmp"

s=$out/scores
cp "$out/data/hiscores.txt" "$s/fresh"
names='AAA\0BOB\0CAT\0DOG\0EVE\0FOX\0GUS\0HAL\0IVY\0JOE\0'
printf "$names" >"$s/names"
# Counts 900, 99, 42, 10, 9, 7, 3, 2, 1, 0, least significant byte first.
printf '\204\003\0\0\143\0\0\0\052\0\0\0\012\0\0\0\011\0\0\0\007\0\0\0\003\0\0\0\002\0\0\0\001\0\0\0\0\0\0\0' >>"$s/names"
cp "$s/names" "$s/full-table"
head -c 40 "$s/full-table" >"$s/names-only"
head -c 57 "$s/full-table" >"$s/cut-in-a-count"
# Names without zero bytes, counts at the edges: INT_MIN, -1, 999, 1000, INT_MAX.
printf 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn' >"$s/edges"
printf '\0\0\0\200\377\377\377\377\347\003\0\0\350\003\0\0\377\377\377\177' >>"$s/edges"
printf '\0\0\0\200\377\377\377\377\347\003\0\0\350\003\0\0\377\377\377\177' >>"$s/edges"
# Longer than the table, with a lost game's line count after it.
cp "$s/full-table" "$s/long"
printf '\050\0trailing bytes' >>"$s/long"
: >"$s/empty"
