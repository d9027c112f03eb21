#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the rasters the build makes, byte by byte, as the programs and Windows read them:
#   pictures_test.sh ico FILE.ico            the icon: 16, 24, 32, 48 and 64 pixels as 32-bit
#                                            bitmaps with alpha, 256 pixels as PNG
#   pictures_test.sh bmp FILE.bmp WIDTH HEIGHT [opaque|shaped]
#                                            an uncompressed 32-bit bitmap, every pixel opaque
#                                            (a picture) or shaped by its alpha (an icon)
set -euo pipefail
status=0

fail() {
    echo "$file: $*"
    status=1
}

# Unsigned little-endian integer of N bytes at OFFSET; big-endian with be.
le() { od -An -v -tu"$2" --endian=little -j "$1" -N "$2" "$file" | tr -d ' '; }
be() { od -An -v -tu"$2" --endian=big -j "$1" -N "$2" "$file" | tr -d ' '; }
bytes() { od -An -v -tx1 -j "$1" -N "$2" "$file" | tr -d ' \n'; }

expect() { # what, value, wanted
    [ "$2" = "$3" ] || fail "$1 is ${2:-missing}, not $3"
}

# png OFFSET SIZE LENGTH: the PNG of LENGTH bytes at OFFSET is SIZE x SIZE, RGBA, 8 bits a
# channel, not interlaced, and ends with its last chunk.
check_png() {
    local at=$1 size=$2 length=$3
    local signature
    signature=$(bytes "$at" 8)
    [ "$signature" = 89504e470d0a1a0a ] || { fail "no PNG at $at (it begins $signature)"; return; }
    expect "first PNG chunk" "$(bytes $((at + 12)) 4)" 49484452 # IHDR
    expect "PNG width" "$(be $((at + 16)) 4)" "$size"
    expect "PNG height" "$(be $((at + 20)) 4)" "$size"
    expect "PNG bits a channel" "$(le $((at + 24)) 1)" 8
    expect "PNG colour type (6: RGBA)" "$(le $((at + 25)) 1)" 6
    expect "PNG interlace" "$(le $((at + 28)) 1)" 0
    expect "PNG's last chunk" "$(bytes $((at + length - 12)) 12)" 0000000049454e44ae426082
}

# dib OFFSET WIDTH HEIGHT ROWS ALPHA: a bottom-up 32-bit BI_RGB bitmap's header, and its first
# ROWS rows of pixels (an icon's header counts its mask's rows too). Their alpha: "opaque" (all
# 255) or "shaped" (some transparent, some opaque).
check_dib() {
    local at=$1 width=$2 height=$3 rows=$4 alpha=$5
    expect "bitmap header size" "$(le "$at" 4)" 40
    expect "bitmap width" "$(le $((at + 4)) 4)" "$width"
    expect "bitmap height" "$(le $((at + 8)) 4)" "$height"
    expect "bitmap planes" "$(le $((at + 12)) 2)" 1
    expect "bits a pixel" "$(le $((at + 14)) 2)" 32
    expect "bitmap compression (0: none)" "$(le $((at + 16)) 4)" 0
    local pixels=$((width * rows))
    # Counts of transparent, opaque and coloured (any of blue, green, red not 0) pixels.
    local counts
    counts=$(od -An -v -tu1 -w4 -j $((at + 40)) -N $((pixels * 4)) "$file" |
        awk '{ clear += $4 == 0; solid += $4 == 255; coloured += $1 + $2 + $3 > 0; n++ }
             END { print n + 0, clear + 0, solid + 0, coloured + 0 }')
    read -r n clear solid coloured <<<"$counts"
    expect "pixels read" "$n" "$pixels"
    [ "$coloured" -gt 0 ] || fail "bitmap of ${width}x$height at $at is black"
    if [ "$alpha" = opaque ]; then
        expect "opaque pixels" "$solid" "$pixels"
    elif [ "$clear" -eq 0 ] || [ "$solid" -eq 0 ]; then
        fail "bitmap of ${width}x$height at $at has no shape in its alpha ($clear transparent, $solid opaque of $pixels)"
    fi
}

check_ico() {
    local sizes=(16 24 32 48 64 256)
    local count=${#sizes[@]} length
    length=$(stat -c %s "$file")
    expect "reserved word" "$(le 0 2)" 0
    expect "resource type (1: icon)" "$(le 2 2)" 1
    expect "image count" "$(le 4 2)" "$count"
    [ $status -eq 0 ] || return
    # The images follow the directory one after the other, to the end of the file.
    local next=$((6 + 16 * count)) i entry size width height bytes offset words
    for ((i = 0; i < count; i++)); do
        size=${sizes[i]}
        entry=$((6 + 16 * i))
        width=$(le "$entry" 1) height=$(le $((entry + 1)) 1)
        expect "entry $i's width" "$((width ? width : 256))" "$size"
        expect "entry $i's height" "$((height ? height : 256))" "$size"
        expect "entry $i's palette" "$(le $((entry + 2)) 1)" 0
        expect "entry $i's planes" "$(le $((entry + 4)) 2)" 1
        expect "entry $i's bits a pixel" "$(le $((entry + 6)) 2)" 32
        bytes=$(le $((entry + 8)) 4) offset=$(le $((entry + 12)) 4)
        expect "entry $i's offset" "$offset" "$next"
        next=$((offset + bytes))
        [ "$next" -le "$length" ] || { fail "entry $i ends beyond the file"; return; }
        if [ "$size" -eq 256 ]; then
            check_png "$offset" "$size" "$bytes"
        else
            # Colour, then the 1-bit mask, its rows padded to whole 32-bit words.
            words=$(((size + 31) / 32))
            expect "entry $i's length" "$bytes" $((40 + size * size * 4 + words * 4 * size))
            check_dib "$offset" "$size" $((size * 2)) "$size" shaped
        fi
    done
    expect "file length" "$length" "$next"
}

# A BMP of the given size; its pixels all opaque (a picture) or shaped by their alpha (an icon).
check_bmp() {
    local width=$1 height=$2 alpha=${3:-opaque} length
    length=$(stat -c %s "$file")
    expect "BMP signature" "$(bytes 0 2)" 424d
    expect "BMP file length" "$(le 2 4)" "$length"
    expect "BMP pixels' offset" "$(le 10 4)" 54
    expect "file length" "$length" $((54 + width * height * 4))
    check_dib 14 "$width" "$height" "$height" "$alpha"
}

kind=$1 file=$2
shift 2
[ -s "$file" ] || { echo "$file: missing or empty"; exit 1; }
case $kind in
ico) check_ico ;;
bmp) check_bmp "$@" ;;
*) echo "unknown kind: $kind"; exit 2 ;;
esac
[ $status -eq 0 ] && echo "$file: as meant"
exit $status
