#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The program's square icon at each size asked for: the title picture's big letters as the frame
# renderer shows them (the headless run's screenshot of the title), centred on a black square
# with a margin, written as OUT_DIR/kvxapp-SIZE.png. The page's manifest and favicon and the
# desktop install's hicolor icons are these files. With --check, the files in OUT_DIR are
# compared pixel for pixel with freshly made ones instead, and any difference fails.
#   make_icons.sh [--check] KVXAPP OUT_DIR SIZE...
set -euo pipefail
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
if [ $# -lt 3 ]; then
  echo "usage: make_icons.sh [--check] KVXAPP OUT_DIR SIZE..." >&2
  exit 2
fi
kvxapp=$(realpath "$1")
out=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The title waits for a key once it has faded in; the key script has run out there (status 3),
# and the last screen is the whole title.
status=0
(cd "$work" && "$kvxapp" --headless --clock 1991-05-21T09:04:07.02 --keys '{Enter}' \
   --screenshot title.png 2>/dev/null) || status=$?
if [ "$status" -ne 3 ] || [ ! -s "$work/title.png" ]; then
  echo "make_icons.sh: $kvxapp gave no picture of the title (exit status $status)" >&2
  exit 1
fi
# The letters stand in columns 10 to 69 and rows 5 to 23 of the 80x50 title; what lies around
# them inside this band is black, so trimming finds them exactly.
convert "$work/title.png" -crop 560x170+80+30 +repage -trim +repage "$work/letters.png"
side=$(convert "$work/letters.png" -format '%[fx:round(max(w,h)*1.12)]' info:)
convert "$work/letters.png" -background black -gravity center -extent "${side}x${side}" \
  "$work/square.png"

mkdir -p "$out"
failed=0
for size in "$@"; do
  case "$size" in
    '' | *[!0-9]*)
      echo "make_icons.sh: a size is a number of pixels, not $size" >&2
      exit 2
      ;;
  esac
  made="$work/kvxapp-$size.png"
  convert "$work/square.png" -resize "${size}x${size}" -strip "PNG24:$made"
  if $check; then
    differing=$(compare -metric AE "$made" "$out/kvxapp-$size.png" null: 2>&1 || true)
    if [ "$differing" != "0" ]; then
      echo "make_icons.sh: $out/kvxapp-$size.png differs from the title picture's icon" \
           "($differing pixels); run tools/make_icons.sh to make it again" >&2
      failed=1
    fi
  else
    cp "$made" "$out/kvxapp-$size.png"
  fi
done
exit "$failed"
