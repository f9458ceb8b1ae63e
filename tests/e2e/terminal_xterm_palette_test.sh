#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole program in a real xterm under Xvfb, in the colour mode it picks there by itself
# (palette): the start-up report dims through its fade-out (xterm shows an OSC 4's colours only
# once more bytes follow it), the title shows the VGA's own light magenta (#FF55FF, not xterm's #FF00FF), and
# after the run the terminal's palette is xterm's own again (the credits bar in xterm's blue,
# not the VGA's #0000AA). Keys go in with xdotool, colours are read from the screen's pixels.
#   terminal_xterm_palette_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/xvfb_session.sh" xterm xdotool import convert
start_xvfb 640x480x24

cat > "$work/run.sh" <<EOF
#!/bin/sh
cd "$work" && "$binary" --quiet; echo "status=\$?" > "$work/status"; sleep 60
EOF
chmod +x "$work/run.sh"
env -u COLORTERM -u TERM_PROGRAM -u TMUX xterm -geometry 80x50+0+0 -fa Monospace -fs 6 \
    -e "$work/run.sh" &
app_pid=$!  # the xterm, ended at the exit

colours() { import -window root png:- 2>/dev/null | convert - -unique-colors txt:- 2>/dev/null; }
shows() { colours | grep -qi "$1"; }
# Waits until the screen shows the colour (#RRGGBB).
await_colour() { await "$2: the screen never showed $1" shows "$1"; }
key() { xdotool mousemove 100 100 key "$1"; }
# The brightest red level (0-255) of the report's first line, in a shot of it alone: quick
# enough to catch the steps of a fade on a busy machine.
report_brightness() {
    import -window root -crop 140x20+6+6 -format '%[fx:round(maxima.r*255)]' info: 2>/dev/null
}

await_colour "#AAAAAA" "the start-up report's grey" || exit 1
bright=$(report_brightness)
key Return
# Half way through the fade-out the text is still there, dimmed.
dimmed=
for _ in $(seq 100); do
    level=$(report_brightness)
    if [ -n "$level" ] && [ "$level" -gt 20 ] && [ "$level" -lt $((bright * 2 / 3)) ]; then
        dimmed=$level
        break
    fi
    colours | grep -qi "#FF55FF" && break
done
[ -n "$dimmed" ] || fail "the report did not dim during its fade-out (its text at $bright)"
await_colour "#FF55FF" "the title's light magenta" && {
    colours | grep -qi "#FF00FF" && fail "the title showed xterm's own magenta"
}
key Return
await_colour "#AA0000" "the role menu's red bar"
key Escape  # the role menu: Esc ends the program
for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.1; done
grep -q "status=0" "$work/status" 2>/dev/null || fail "exit $(cat "$work/status" 2>/dev/null)"
await_colour "#0000EE" "the credits bar in xterm's own blue after the run"
colours | grep -qi "#0000AA" && fail "the VGA's blue stayed in the terminal's palette"

[ "$failures" -eq 0 ] && echo "xterm palette: ok"
exit $((failures > 0))
