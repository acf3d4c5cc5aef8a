#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Regenerates the application icon files from data/icons/cardlist.svg:
#   src/resources/mainicon.ico                    Windows icon, seven images
#   data/icons/hicolor/<N>x<N>/apps/cardlist.png  freedesktop hicolor theme
#
# Needs rsvg-convert (Debian: librsvg2-bin), icotool (Debian: icoutils) and python3.
# May be run from any directory.
set -euo pipefail

script_dir="$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd -- "$script_dir/.." && pwd)"

svg="$root/data/icons/cardlist.svg"
ico="$root/src/resources/mainicon.ico"
hicolor="$root/data/icons/hicolor"

# Images inside the .ico, largest first: the 256 px one a PNG, the others 32-bit
# bitmaps (BGRA with alpha). The PNG's rows are unfiltered and its image data
# is stored, not compressed (tools/storepng.py), so that decoding it is
# copying; rcc compresses the resource, so the program's file does not grow.
ico_png_size=256
ico_bmp_sizes=(48 40 32 24 20 16)
# Sizes installed into the hicolor icon theme.
hicolor_sizes=(16 24 32 48 64 128 256)

for tool in rsvg-convert icotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make-icon.sh: '$tool' not found (apt install librsvg2-bin icoutils python3)" >&2
        exit 1
    fi
done
if [[ ! -f "$svg" ]]; then
    echo "make-icon.sh: source artwork '$svg' is missing" >&2
    exit 1
fi

tmp="$(mktemp -d "${TMPDIR:-/tmp}/make-icon.XXXXXX")"
trap 'rm -rf -- "$tmp"' EXIT

# render SIZE: writes $tmp/SIZE.png once and prints its path.
render() {
    local size="$1" out="$tmp/$1.png"
    if [[ ! -f "$out" ]]; then
        rsvg-convert --format=png --width="$size" --height="$size" \
            --output="$out" "$svg"
    fi
    printf '%s\n' "$out"
}

# Windows icon.
bmp_inputs=()
for size in "${ico_bmp_sizes[@]}"; do
    bmp_inputs+=("$(render "$size")")
done
python3 "$script_dir/storepng.py" "$(render "$ico_png_size")" "$tmp/stored.png"
mkdir -p -- "$(dirname -- "$ico")"
icotool --create --icon --bit-depth=32 --output="$tmp/mainicon.ico" \
    --raw="$tmp/stored.png" "${bmp_inputs[@]}"

# Check the result before replacing the old file, by reading the icon
# directory itself: seven images, the first a PNG, each other a bitmap with a
# 32-bit BITMAPINFOHEADER.

# u_le FILE OFFSET BYTES: unsigned little-endian integer at OFFSET.
u_le() {
    local v=0 i
    local -a b
    read -r -a b < <(od -An -v -tu1 -j "$2" -N "$3" -- "$1")
    for ((i = $3 - 1; i >= 0; i--)); do
        v=$((v * 256 + b[i]))
    done
    printf '%d\n' "$v"
}

check_ico() {
    local f="$1" count i entry width offset expected
    local -a want=("$ico_png_size" "${ico_bmp_sizes[@]}")
    count="$(u_le "$f" 4 2)"
    if [[ "$(u_le "$f" 2 2)" != 1 || "$count" != "${#want[@]}" ]]; then
        echo "not an icon with ${#want[@]} images" >&2
        return 1
    fi
    for ((i = 0; i < count; i++)); do
        entry=$((6 + 16 * i))
        width="$(u_le "$f" "$entry" 1)"
        ((width == 0)) && width=256
        offset="$(u_le "$f" $((entry + 12)) 4)"
        expected="${want[i]}"
        if [[ "$width" != "$expected" ]]; then
            echo "image $((i + 1)) is ${width} px, expected ${expected} px" >&2
            return 1
        fi
        if ((i == 0)); then
            if [[ "$(od -An -v -tx1 -j "$offset" -N 8 -- "$f" | tr -d ' \n')" != 89504e470d0a1a0a ]]; then
                echo "the ${width} px image is not a PNG" >&2
                return 1
            fi
        elif [[ "$(u_le "$f" "$offset" 4)" != 40 ||
                "$(u_le "$f" $((offset + 14)) 2)" != 32 ]]; then
            echo "the ${width} px image is not a 32-bit bitmap" >&2
            return 1
        fi
    done
}

if ! check_ico "$tmp/mainicon.ico"; then
    echo "make-icon.sh: unexpected icon layout; icotool lists:" >&2
    icotool --list "$tmp/mainicon.ico" >&2
    exit 1
fi
mv -f -- "$tmp/mainicon.ico" "$ico"
echo "wrote ${ico#"$root"/}"

# hicolor theme PNGs.
for size in "${hicolor_sizes[@]}"; do
    dir="$hicolor/${size}x${size}/apps"
    mkdir -p -- "$dir"
    cp -f -- "$(render "$size")" "$dir/cardlist.png"
    echo "wrote ${dir#"$root"/}/cardlist.png"
done
