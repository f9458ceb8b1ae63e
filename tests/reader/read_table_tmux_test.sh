#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kvxapp read in a real terminal (tmux) with no COLUMNS: the table takes the terminal's own
# width, in panes of two widths, and its characters arrive as UTF-8 drawing.
#   read_table_tmux_test.sh KVXAPP
set -u
export LC_ALL=C.UTF-8  # lengths in characters
kvxapp="$(realpath "$1")"
source "$(dirname "$0")/../support/tmux_session.sh" read-table

# A Courier whose answers reach past any terminal's width.
keys='{Enter}{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}555{Enter}123{Enter}4567{Enter}'
keys+='{Enter}{Enter}{Enter}Ice{Enter}KVX{Enter}3{Enter}Fast boards, fast ratios{Enter}'
keys+='{Esc}{Esc}The Wall{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}'
(cd "$work" && "$kvxapp" --headless --clock 1991-05-21T09:04:07.02 --keys "$keys") ||
    { echo "FAIL: the headless run"; exit 1; }

for width in 60 120; do
    tm new-session -d -s "w$width" -x "$width" -y 10 \
        "cd '$work' && env -u COLUMNS LANG=C.UTF-8 '$kvxapp' read BL-KVX.APP; echo END; sleep 60"
    await "w$width" END || continue
    shown=$(screen "w$width")
    widest=0
    while IFS= read -r line; do
        ((${#line} > widest)) && widest=${#line}
    done <<<"$shown"
    # Each column takes its width and two blanks; no line wraps, and the next column would not fit.
    [ "$(printf '%s\n' "$shown" | sed '/^END$/,$d' | grep -c .)" = 3 ] &&
        printf '%s\n' "$shown" | grep -q '^BL-KVX.APP  Courier  Blue Lynx' ||
        fail "$width columns: not the headings, the rule and the file's row, a line each"
    [ "$widest" -le "$width" ] || fail "$width columns: a line of $widest"
    [ "$widest" -gt $((width - 25)) ] || fail "$width columns: only $widest used"
    printf '%s\n' "$shown" | grep -q '^──────────  ───────' || fail "$width columns: no rule"
done
[ "$failures" = 0 ] && echo "ok: the table fits the terminal's own width"
exit $((failures > 0))
