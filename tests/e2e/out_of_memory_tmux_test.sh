#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Out of memory for the machine at the start, in a real terminal (tmux): the internal error
# (70), its message on the normal screen after the terminal is put back as it was.
#   out_of_memory_tmux_test.sh KVXAPP_BINARY ALLOC_FAULT_SHIM
set -u
binary=$(realpath "$1")
shim=$(realpath "$2")
# The shim's allocator cannot stand in for a sanitizer's.
ldd "$binary" | grep -q libasan && { echo "a sanitizer build: skipped"; exit 77; }
source "$(dirname "$0")/../support/tmux_session.sh" oom
# The message is looked for in the pane's lines joined where they wrapped: a run that ends this
# early can leave the terminal's late answers to its questions on the line before it.
screen() { tm capture-pane -p -J -t "$1" 2>/dev/null; }

tm new-session -d -s run -x 80 -y 30 \
    "cd $work && stty -a > before; LD_PRELOAD=$shim KVX_FAULT_ALLOC_OVER=1000000 \
     TERM=xterm-256color $binary --quiet; echo status=\$? > status; stty -a > after; sleep 60"
await run "kvxapp: internal error: out of memory" || exit 1
for _ in $(seq 100); do [ -s "$work/after" ] && break; sleep 0.05; done
grep -q "status=70" "$work/status" || fail "exit $(cat "$work/status")"
cmp -s "$work/before" "$work/after" || fail "stty settings changed"
[ "$(tm display -p -t run '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
[ "$(screen run | grep -c "internal error")" = 1 ] || fail "the message is not there once"
[ "$failures" -eq 0 ]
