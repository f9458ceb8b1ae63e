#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds kvxapp and makes the README's pictures in docs/images/: the start-up report, the title,
# the form with the role menu open, a filled-in form and the closing screen, each the last
# screen of a headless run whose key script stops there (or, for the closing screen, ends the
# program); and title.gif, the recording of a run to the title, through its fade in. The
# machine's clock and processor are fixed, so the pictures come out the same every time. With --check KVXAPP it builds nothing and fails when a committed picture is not
# what that binary makes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The runs write no application file (none gets to the end of the form): a scratch directory
# keeps whatever they might leave out of the repository.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
committed="$root/docs/images"
if [ "${1:-}" = "--check" ]; then
  kvxapp="$(realpath "$2")"
  images="$scratch/images"
else
  "$root/scripts/install-deps.sh" >&2
  "$root/scripts/configure.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  ninja -C "$root/build" kvxapp >&2
  kvxapp="$root/build/kvxapp"
  images="$committed"
fi
mkdir -p "$images"
failed=0

# One picture: the name, the key script, and how the run ends: 3 (the default), the key script
# ran out where the picture is taken; 0, the program ended.
shoot() {
    local status=0 expected="${3:-3}" picture=(--screenshot "$images/$1.png")
    # A screen that waits for a key is taken as a person typing sees it: each key goes in when
    # one is awaited (--screenshots, whose last picture is the final screen), so the form shows
    # its cursor.
    rm -rf "$scratch/shots"
    [ "$expected" -ne 3 ] || picture=(--screenshots shots)
    (cd "$scratch" && "$kvxapp" --headless --cpu 80386 --clock 1991-05-21T09:04:07.02 \
        --keys "$2" "${picture[@]}" 2>"$scratch/errors") || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "make-screenshots: the run for $1.png ended with status $status:" >&2
        cat "$scratch/errors" >&2
        exit 1
    fi
    [ "$expected" -ne 3 ] || cp "$(ls "$scratch"/shots/*.png | tail -1)" "$images/$1.png"
    compare_or_list "$1.png"
}

# One recording: the name and the key script, which runs out where the recording ends.
record() {
    local status=0
    (cd "$scratch" && "$kvxapp" --headless --cpu 80386 --clock 1991-05-21T09:04:07.02 \
        --keys "$2" --record "$images/$1.gif" 2>"$scratch/errors") || status=$?
    if [ "$status" -ne 3 ]; then
        echo "make-screenshots: the run for $1.gif ended with status $status:" >&2
        cat "$scratch/errors" >&2
        exit 1
    fi
    compare_or_list "$1.gif"
}

# With --check, the picture made against the committed one; else the picture's name.
compare_or_list() {
    if [ "$images" != "$committed" ]; then
        cmp -s "$images/$1" "$committed/$1" ||
            { echo "FAIL: docs/images/$1 is not what the program shows" \
                   "(scripts/make-screenshots.sh makes it again)" >&2; failed=1; }
    else
        echo "$images/$1"
    fi
}

# The start-up report waits for a key.
shoot report ''
# Past the start-up report: the title waits for a key.
shoot title '{Enter}'
# The same run recorded: the report fades out, the title fades in.
record title '{Enter}'
# Past the title: the role menu over the form screen.
shoot form-menu '{Enter}{Enter}'
# A Coder with most of the form filled in, the cursor in the third board's name.
shoot form-filled '{Enter}{Enter}{Enter}'\
'Night Owl{Enter}Jane Roe{Enter}212{Enter}555{Enter}0199{Enter}212{Enter}555{Enter}0142{Enter}'\
'Ice, Fire{Enter}None{Enter}To code demos{Enter}with the best{Enter}in the scene.{Enter}'\
'The Wall{Enter}212{Enter}555{Enter}1234{Enter}Sysop{Enter}'\
'Edge City{Enter}718{Enter}555{Enter}0101{Enter}Cosysop{Enter}'
# Esc in the role menu: the closing screen with the credits bar.
shoot closing '{Enter}{Enter}{Esc}' 0
exit "$failed"
