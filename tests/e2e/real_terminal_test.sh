#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole program in one real terminal under an Xvfb of its own, in the colour mode the
# program picks there by itself: the start-up report dims through its fade-out, the role menu
# shows the VGA's black and dark red (or, in a terminal of 16 colours, the terminal's own), keys
# typed with xdotool fill the form to the application file (a Delete among them), and the
# colours the terminal tells for its palette entries 0 to 15 and its foreground and background
# are the same after the run as before. tmux and GNU screen run inside xterm.
# xterm-C is xterm in the C locale: lines and boxes in its line-drawing set, no UTF-8 sent.
# xterm-cm is xterm without colours (-cm): the mono mode, no colour on the screen, no fades;
# what the screen shows is waited for in what the program sent.
#   real_terminal_test.sh TERMINAL KVXAPP_BINARY
# TERMINAL: xterm urxvt stterm kitty alacritty mlterm konsole gnome-terminal tmux screen xterm-C
set -u
name=$1
binary=$(realpath "$2")
colours_tool=$(realpath "$(dirname "$0")/../support/terminal_colours.py")
program=$name
case $name in tmux | screen | xterm-C | xterm-cm) program=xterm ;; esac
# A UTF-8 locale unless the test is of another (gnome-terminal starts in no other).
unset LC_ALL LC_CTYPE
export LANG=C.UTF-8
[ "$name" = xterm-C ] && LANG=C
need=
[ "$name" = gnome-terminal ] && need=dbus-run-session
[ "$name" = tmux ] || [ "$name" = screen ] && need=$name
source "$(dirname "$0")/../support/xvfb_session.sh" "$program" $need xdotool import convert python3
start_xvfb 1280x1024x24

# Inside xterm, tmux and screen with no configuration of the person's, sockets of their own.
inner=
case $name in
    tmux) inner="tmux -L kvx-$$ -f /dev/null new-session" ;;
    screen)
        mkdir -m 700 "$work/screens"
        inner="env SCREENDIR=$work/screens screen -c /dev/null -q" ;;
    # What the program sends, recorded.
    xterm-C | xterm-cm) inner="script -q -f -e -O $work/sent -c" ;;
esac
# tmux learns that xterm shows 24-bit colour from xterm's answers to its own questions, and
# draws a pane again only where it changes: a screen drawn before the answers came would stay
# in xterm's 8 colours. A person's tmux has long had them; here the program waits (bounded)
# until this one has.
prelude=
[ "$name" = tmux ] && prelude='for _ in $(seq 300); do
    tmux display -p "#{client_termfeatures}" | grep -q RGB && break
    sleep 0.1
done
tmux display -p "#{client_termfeatures}" > "'$work'/features"'
# The run itself: the colours told before, the program (inside tmux or screen) and its
# status, the colours after.
cat > "$work/program.sh" <<PROGRAM
#!/bin/sh
$prelude
"$binary" --quiet
echo "status=\$?" > "$work/status"
PROGRAM
cat > "$work/run.sh" <<RUN
#!/bin/sh
cd "$work"
python3 "$colours_tool" "$work/before"
$inner "$work/program.sh"
python3 "$colours_tool" "$work/after"
sleep 60
RUN
chmod +x "$work/run.sh" "$work/program.sh"

export LIBGL_ALWAYS_SOFTWARE=1  # kitty and alacritty draw with GL: Mesa's software one
unset COLORTERM TERM_PROGRAM TMUX VTE_VERSION KONSOLE_VERSION
rows=25 xterm_term=xterm xterm_options=
[ "$name" = xterm-cm ] && xterm_options=-cm
[ "$name" = tmux ] && rows=26                   # and its status line
[ "$name" = screen ] && xterm_term=xterm-256color  # else screen shows 8 colours
case $program in
    xterm) xterm $xterm_options -tn $xterm_term -geometry 80x$rows+0+0 -e "$work/run.sh" & ;;
    urxvt) urxvt -geometry 80x25+0+0 -e "$work/run.sh" & ;;
    stterm) stterm -g 80x25+0+0 -e "$work/run.sh" 2>/dev/null & ;;
    kitty) kitty -o initial_window_width=80c -o initial_window_height=25c \
        -o remember_window_size=no "$work/run.sh" 2>/dev/null & ;;
    alacritty) alacritty -o window.dimensions.columns=80 -o window.dimensions.lines=25 \
        -e "$work/run.sh" 2>/dev/null & ;;
    mlterm) mlterm -g 80x25+0+0 -e "$work/run.sh" & ;;
    konsole) konsole --nofork -p TerminalColumns=80 -p TerminalRows=25 -e "$work/run.sh" \
        2>/dev/null & ;;
    gnome-terminal) HOME=$work dbus-run-session -- \
        gnome-terminal --wait --geometry=80x25+0+0 -- "$work/run.sh" >/dev/null 2>&1 & ;;
    *) echo "unknown terminal $name"; exit 2 ;;
esac
app_pid=$!  # the terminal, ended at the exit; what it runs ends with the X server

# The report's grey and the menu's red: the VGA's in the palette and 24-bit modes; GNU screen
# has neither: the nearest of the 256 colours (in an xterm that says it has them).
grey="#AAAAAA" red="#AA0000"
[ "$name" = screen ] && grey="#A8A8A8" red="#AF0000"

shot() { import -window root png:- 2>/dev/null; }
# The screenshots taken are kept for a look when KVX_TEST_ARTIFACTS names a folder.
end_test() {
    if [ -n "${KVX_TEST_ARTIFACTS:-}" ] && mkdir -p "$KVX_TEST_ARTIFACTS"; then
        for f in "$work"/*.png; do
            [ -f "$f" ] && cp "$f" "$KVX_TEST_ARTIFACTS/$name-$(basename "$f")"
        done
    fi
    exit $((failures > 0))
}
colours_shown() { shot | convert - -unique-colors txt:- 2>/dev/null; }
# Where the report's text is: the pixels of its grey (not the terminal's menus or scrollbars).
report_area() { shot | convert - -fill black +opaque "$grey" -trim -format '%wx%h%X%Y' info: 2>/dev/null; }
# The brightest level (0-255) there, in a shot of that area alone: quick enough to catch the
# steps of a fade on a busy machine.
report_level() {
    import -window root -crop "$area" -format '%[fx:round(maxima*255)]' info: 2>/dev/null
}
key() { xdotool mousemove 200 200 key --delay 20 "$@"; }
type_text() { xdotool mousemove 200 200 type --delay 20 "$1"; }
report_shown() { area=$(report_area); [[ "$area" =~ ^[1-9][0-9]+x[1-9] ]]; }
menu_shown() { local c; c=$(colours_shown); grep -qi "$red" <<<"$c" && grep -qi "#000000" <<<"$c"; }
menu_gone() { ! colours_shown | grep -qi "$red"; }
finished() { [ -s "$work/after" ]; }

sent_shows() { grep -qaF "$1" "$work/sent" 2>/dev/null; }
# Only greys on the screen (no colour), black and white among them.
only_greys() {
    local c
    c=$(colours_shown | grep -o '#[0-9A-F]\{6\}')
    grep -q "#000000" <<<"$c" && grep -q "#FFFFFF" <<<"$c" &&
        ! grep -qv '^#\([0-9A-F][0-9A-F]\)\1\1$' <<<"$c"
}
if [ "$name" = xterm-cm ]; then
    await "$name: no start-up report" sent_shows "Press any key to continue..." || end_test
    key Return Return
    await "$name: no menu" sent_shows "Apply as a" || end_test
    await "$name: colours on the screen" only_greys
    shot > "$work/menu.png"
else
if ! await "$name: no start-up report in $grey" report_shown; then
    [ "$name" = tmux ] && echo "tmux knew of xterm: $(cat "$work/features" 2>/dev/null)"
    shot > "$work/end.png"
    end_test
fi
full=$(report_level)
key Return
# Part way through the fade-out the report is still there, dimmed; else (GNU screen shows the
# fade-out's steps at once) the title comes up there through such a step as it fades in.
# A level below the text's own is such a step: the title at full shows white there.
dimmed= levels= last= until=$((SECONDS + 30))
while [ -z "$dimmed" ] && [ "$SECONDS" -lt "$until" ]; do
    level=$(report_level)
    [ "$level" = "$last" ] || levels+=" $level"
    last=$level
    if [ -n "$level" ] && [ "$level" -gt 20 ] && [ "$level" -lt "$full" ]; then
        dimmed=$level
    fi
done
[ -n "$dimmed" ] || fail "$name: no dimmed step in the fades (its text at $full, then$levels)"
key Return  # the title's key, typed ahead while it fades in
await "$name: the menu never showed $red and black" menu_shown || { shot > "$work/end.png"; end_test; }
shot > "$work/menu.png"
fi
key Down Return  # the Courier
if [ "$name" = xterm-cm ]; then
    await "$name: the form never showed" sent_shows "ALL FIELDS MUST BE COMPLETED!"
else
    await "$name: the menu did not close" menu_gone
fi
# The handle typed with a stray first letter, which Home and Delete take away.
type_text "xBlue Lynx"
key Home Delete Return
type_text "jane"
key Return
type_text "555"
# The Courier's form has 29 fields: Enter leaves each of the 27 from the voice area code on,
# the last of them ends the run. Every key typed counts: none is typed twice.
key $(printf 'Return %.0s' $(seq 27))
await "$name: the run did not end" finished || shot > "$work/end.png"

grep -q "status=0" "$work/status" 2>/dev/null || fail "$name: exit $(cat "$work/status" 2>/dev/null)"
file="$work/BL-KVX.APP"
if [ -f "$file" ]; then
    grep -qa "Handle   :: Blue Lynx" "$file" ||
        fail "$name: Delete did not delete: $(grep -a Handle "$file")"
    grep -qa "Real Name:: JANE" "$file" || fail "$name: the file lacks the real name"
    grep -qa "Voice    :: (555) 0  -0   " "$file" || fail "$name: the file lacks the area code"
    grep -qa "Warez Access  :: 0 days" "$file" || fail "$name: the Courier's days line is missing"
else
    fail "$name: no application file"
fi
told=$(grep -c '^4;' "$work/before")
[ "$told" -eq 16 ] || fail "$name: the terminal told $told of its 16 colours"
cmp -s "$work/before" "$work/after" ||
    fail "$name: the colours changed: $(diff "$work/before" "$work/after" | grep '^[<>]' | tr '\n' ' ')"

if [ "$name" = xterm-cm ]; then
    # From the menu on (the start-up report comes before the answers, in TERM's colours): no
    # colour and no palette entry set.
    python3 - "$work/sent" <<'CHECK' || fail "$name: colours sent for the menu and the form"
import re, sys
sent = open(sys.argv[1], "rb").read()
after = sent[sent.index(b"Apply as a"):]
colours = [p for m in re.finditer(rb"\x1b\[([0-9;]*)m", after) for p in m.group(1).split(b";")
           if p not in (b"", b"0", b"1", b"22", b"5", b"25", b"7", b"27", b"39", b"49")]
sys.exit(1 if colours or b"\x1b]4;" in after else 0)
CHECK
fi
if [ "$name" = xterm-C ]; then
    LC_ALL=C grep -q -P '[\x80-\xff]' "$work/sent" && fail "$name: bytes of UTF-8 sent"
    grep -qaF $'\e(0' "$work/sent" || fail "$name: the line-drawing set not used"
fi
[ "$failures" -eq 0 ] && echo "$name: ok"
end_test
