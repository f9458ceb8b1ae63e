#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole program in xterm in an ISO-8859-1 locale (made for the run with localedef, in a
# folder of the test's own named by LOCPATH), under an Xvfb of its own: no UTF-8 sent (what the
# program sends is recorded by script), lines and boxes in the terminal's line-drawing set, the
# role menu's pixels as in the same run in xterm under UTF-8 beside it but for the shades
# (within 4 % of the pixels; exactly where no shade is but Latin-1's middle dots are), and the
# form typed with xdotool to the application file.
#   xterm_latin1_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/xvfb_session.sh" xterm localedef script xdotool import convert \
    compare python3
locales=$work/locale
mkdir "$locales"
localedef -i en_US -f ISO-8859-1 "$locales/en_US.ISO-8859-1" >"$work/localedef.log" 2>&1 ||
    [ -f "$locales/en_US.ISO-8859-1/LC_CTYPE" ] || {
        echo "localedef made no ISO-8859-1 locale (the locales package holds its sources): skipped"
        cat "$work/localedef.log"
        exit 77
    }
[ "$(LOCPATH=$locales LC_ALL=en_US.ISO-8859-1 locale charmap 2>/dev/null)" = ISO-8859-1 ] || {
    fail "the locale made is not ISO-8859-1"
    exit 1
}
start_xvfb 1280x1024x24

# Each run in a folder of its own: the xterm's window, the program's status and file.
# The Latin-1 one runs under script, which records what the program sends.
for run in utf8 latin1; do
    mkdir "$work/$run"
    recorder=
    [ "$run" = latin1 ] && recorder="script -q -f -e -O $work/sent -c"
    cat >"$work/$run/program.sh" <<PROGRAM
#!/bin/sh
"$binary" --quiet
echo "status=\$?" > "$work/$run/status"
PROGRAM
    cat >"$work/$run/run.sh" <<RUN
#!/bin/sh
cd "$work/$run"
echo "\$WINDOWID" > window.part && mv window.part window
$recorder "$work/$run/program.sh"
sleep 60
RUN
    chmod +x "$work/$run/program.sh" "$work/$run/run.sh"
done
unset LANG LANGUAGE LC_CTYPE COLORTERM TERM_PROGRAM TMUX
# xterm decodes what it is sent by the locale's character set: UTF-8 in the one, Latin-1 (its
# own 8-bit set, +u8) in the other.
# (Their words when the X server goes at the end go to a log.)
LC_ALL=C.UTF-8 xterm -tn xterm -geometry 80x25+0+0 -e "$work/utf8/run.sh" 2>>"$work/xterm.log" &
LOCPATH=$locales LC_ALL=en_US.ISO-8859-1 xterm +u8 -tn xterm -geometry 80x25+0+480 \
    -e "$work/latin1/run.sh" 2>>"$work/xterm.log" &
app_pid=$!  # the Latin-1 one; the other ends with the X server

for _ in $(seq 200); do [ -s "$work/utf8/window" ] && [ -s "$work/latin1/window" ] && break; sleep 0.1; done
window_utf8=$(cat "$work/utf8/window" 2>/dev/null)
window_latin1=$(cat "$work/latin1/window" 2>/dev/null)
[ -n "$window_utf8" ] && [ -n "$window_latin1" ] || { fail "the xterms did not start"; exit 1; }

window() { local w=window_$1; echo "${!w}"; }
shot() { import -window "$(window "$1")" png:- 2>/dev/null; }
colours_shown() { shot "$1" | convert - -unique-colors txt:- 2>/dev/null; }
key() { local run=$1; shift; xdotool mousemove --window "$(window "$run")" 100 100 key --delay 20 "$@"; }
type_text() { xdotool mousemove --window "$(window "$1")" 100 100 type --delay 20 "$2"; }
shows() { colours_shown "$1" | grep -qi "$2"; }
menu_shown() { local c; c=$(colours_shown "$1"); grep -qi "#AA0000" <<<"$c" && grep -qi "#000000" <<<"$c"; }
menu_gone() { ! shows latin1 "#AA0000"; }
# The window as it stands: two shots alike in a row (a fade over), in FILE.
steady_shot() {
    shot "$1" >"$2"
    for _ in $(seq 50); do
        shot "$1" >"$2.next"
        cmp -s "$2" "$2.next" && return 0
        mv "$2.next" "$2"
    done
    return 1
}
end_test() {
    if [ -n "${KVX_TEST_ARTIFACTS:-}" ] && mkdir -p "$KVX_TEST_ARTIFACTS"; then
        for f in "$work"/*.png; do
            [ -f "$f" ] && cp "$f" "$KVX_TEST_ARTIFACTS/xterm-latin1-$(basename "$f")"
        done
    fi
    exit $((failures > 0))
}

# Both from the report (its grey) through the title to the role menu.
for run in utf8 latin1; do
    await "$run: no start-up report" shows "$run" "#AAAAAA" || end_test
    key "$run" Return Return
done
for run in utf8 latin1; do
    await "$run: the menu never showed its dark red and black" menu_shown "$run" || end_test
    steady_shot "$run" "$work/menu-$run.png" || fail "$run: the menu did not settle"
done
read -r width height < <(convert "$work/menu-utf8.png" -format '%w %h' info:)
differing=$(compare -metric AE "$work/menu-utf8.png" "$work/menu-latin1.png" null: 2>&1)
[[ $differing =~ ^[0-9]+$ ]] || fail "the menus could not be compared: $differing"
[ "${differing:-0}" -le $((width * height * 4 / 100)) ] ||
    fail "the menu in Latin-1 differs from UTF-8's in $differing of $((width * height)) pixels"
# The form's rows 17 to 19 from column 7 on, where no shade is: the same pixels. The middle
# dots there are sent as Latin-1's byte 0xB7, which an xterm decoding UTF-8 would show as its
# mark for a bad byte.
cell_width=$(((width - 4) / 80)) cell_height=$(((height - 4) / 25))  # inside a 2-pixel border
rows="$((34 * cell_width))x$((3 * cell_height))+$((2 + 6 * cell_width))+$((2 + 16 * cell_height))"
for run in utf8 latin1; do convert "$work/menu-$run.png" -crop "$rows" +repage "$work/rows-$run.png"; done
differing=$(compare -metric AE "$work/rows-utf8.png" "$work/rows-latin1.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the form's rows 17 to 19 differ from UTF-8's in $differing pixels"

# The form in the Latin-1 one: the handle with a stray first letter that Home and Delete take
# away, then Enter until the run ends.
key latin1 Down Return  # the Courier
await "the menu did not close" menu_gone
type_text latin1 "xBlue Lynx"
key latin1 Home Delete Return
type_text latin1 "jane"
key latin1 Return
type_text latin1 "555"
key latin1 $(printf 'Return %.0s' $(seq 26))
for _ in $(seq 100); do
    [ -s "$work/latin1/status" ] && break
    sleep 0.2
    [ -s "$work/latin1/status" ] || key latin1 Return
done
grep -q "status=0" "$work/latin1/status" 2>/dev/null ||
    fail "the run did not end well: $(cat "$work/latin1/status" 2>/dev/null)"
file="$work/latin1/BL-KVX.APP"
if [ -f "$file" ]; then
    grep -qa "Handle   :: Blue Lynx" "$file" || fail "the handle typed: $(grep -a Handle "$file")"
    grep -qa "Real Name:: JANE" "$file" || fail "the file lacks the real name"
else
    fail "no application file"
fi

# What was sent: no sequence of UTF-8, and lines in the line-drawing set (ESC ( 0, then its
# corner and line letters).
python3 - "$work/sent" <<'CHECK' || fail "what was sent in Latin-1"
import re, sys
sent = open(sys.argv[1], "rb").read()
utf8 = re.search(rb"[\xc2-\xf4][\x80-\xbf]+", sent)
if utf8:
    sys.exit(f"UTF-8 sent: {utf8.group()!r} at {utf8.start()}")
if not re.search(rb"\x1b\(0[^\x1b]*[lqkxmj]", sent):
    sys.exit("no line drawn in the line-drawing set")
CHECK
[ "$failures" -eq 0 ] && echo "xterm in ISO-8859-1: ok"
end_test
