#!/usr/bin/env bash
# Draws Setup's icon, a white arrow into a tray on a blue rounded square, at
# 32x32 and 16x16 pixels (32-bit colour with alpha and the AND mask), and
# writes it as an .ico file.
#
#   make-icon.sh <out.ico>
set -eu
out=$1

hex=""                       # the file's bytes as \xHH escapes
byte() { printf -v h '\\x%02x' $(($1 & 255)); hex+=$h; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }

# Pixel (x, y) of a size x size image, y from the top; sets r g b a.
# Coordinates are scaled to 0..99 so both sizes share one drawing.
pixel() {
    local size=$1 x=$2 y=$3
    local u=$(((x * 100 + 50) / size)) v=$(((y * 100 + 50) / size))
    # Rounded square: corners cut on a radius of 18 around (18,18) and so on.
    local cx=$u cy=$v
    ((cx < 18)) && cx=18; ((cx > 81)) && cx=81
    ((cy < 18)) && cy=18; ((cy > 81)) && cy=81
    local dx=$((u - cx)) dy=$((v - cy))
    if ((u < 2 || u > 97 || v < 2 || v > 97 || dx * dx + dy * dy > 16 * 16)); then
        r=0 g=0 b=0 a=0; return
    fi
    r=36 g=104 b=170 a=255
    local half=$((u - 50)); ((half < 0)) && half=$((-half))
    # Shaft, head narrowing downwards, and the tray below it.
    if { ((v >= 16 && v < 50 && half <= 8)); } ||
       { ((v >= 46 && v <= 74 && half <= (74 - v))); } ||
       { ((v >= 80 && v <= 88 && u >= 22 && u <= 78)); }; then
        r=255 g=255 b=255
    fi
}

sizes=(32 16)
offset=$((6 + 16 * ${#sizes[@]}))
# Icon directory and one entry per image.
le16 0; le16 1; le16 ${#sizes[@]}
for size in "${sizes[@]}"; do
    mask_row=$((((size + 31) / 32) * 4))
    bytes=$((40 + size * size * 4 + mask_row * size))
    byte "$size"; byte "$size"; byte 0; byte 0; le16 1; le16 32; le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
done
for size in "${sizes[@]}"; do
    mask_row=$((((size + 31) / 32) * 4))
    # BITMAPINFOHEADER: the height counts the colour image and the mask.
    le32 40; le32 "$size"; le32 $((size * 2)); le16 1; le16 32; le32 0
    le32 $((size * size * 4 + mask_row * size)); le32 0; le32 0; le32 0; le32 0
    mask=()
    for ((y = size - 1; y >= 0; y--)); do       # rows bottom-up
        bits=0 count=0 row=()
        for ((x = 0; x < size; x++)); do
            pixel "$size" "$x" "$y"
            byte "$b"; byte "$g"; byte "$r"; byte "$a"
            bits=$(((bits << 1) | (a == 0 ? 1 : 0))); count=$((count + 1))
            if ((count == 8)); then row+=("$bits"); bits=0 count=0; fi
        done
        while ((${#row[@]} < mask_row)); do row+=(0); done
        mask+=("${row[@]}")
    done
    for m in "${mask[@]}"; do byte "$m"; done
done
printf "$hex" > "$out"
