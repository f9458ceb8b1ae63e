#!/usr/bin/env bash
# Builds kvxapp and makes the README's pictures in docs/images/: the title, the form with the
# role menu open and a filled-in form, each the last screen of a headless run whose key script
# stops there. The machine's clock and processor are fixed, so the pictures come out the same
# every time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build" kvxapp >&2

images="$root/docs/images"
mkdir -p "$images"
# The runs write no application file (none gets to the end of the form): a scratch directory
# keeps whatever they might leave out of the repository.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# One picture: the name, then the key script.
shoot() {
    local status=0
    (cd "$scratch" && "$root/build/kvxapp" --headless --cpu 80386 --clock 1991-05-21T09:04:07.02 \
        --keys "$2" --screenshot "$images/$1.png" 2>"$scratch/errors") || status=$?
    # 3: the key script ran out where the picture is taken, as planned.
    if [ "$status" -ne 3 ]; then
        echo "make-screenshots: the run for $1.png ended with status $status:" >&2
        cat "$scratch/errors" >&2
        exit 1
    fi
    echo "$images/$1.png"
}

# Past the start-up report: the title waits for a key.
shoot title '{Enter}'
# Past the title: the role menu over the form screen.
shoot form-menu '{Enter}{Enter}'
# A Coder with most of the form filled in, the cursor in the third board's name.
shoot form-filled '{Enter}{Enter}{Enter}'\
'Night Owl{Enter}Jane Roe{Enter}212{Enter}555{Enter}0199{Enter}212{Enter}555{Enter}0142{Enter}'\
'Ice, Fire{Enter}None{Enter}To code demos{Enter}with the best{Enter}in the scene.{Enter}'\
'The Wall{Enter}212{Enter}555{Enter}1234{Enter}Sysop{Enter}'\
'Edge City{Enter}718{Enter}555{Enter}0101{Enter}Cosysop{Enter}'
