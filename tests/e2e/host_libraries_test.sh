#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What each host loads: a terminal run (on a pty, at its start-up report) maps no window-system,
# audio, GL, PNG or GIF library, read from its /proc/PID/maps; a headless run loads none either,
# libpng only when it writes a picture and giflib only when it records a GIF (the dynamic
# loader's own account, LD_DEBUG=files).
#   host_libraries_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
desktop='libSDL2|libGL|libEGL|libGLX|libgbm|libLLVM|libX11|libxcb|libwayland|libasound|libpulse|libdbus|libdecor'

# The terminal run: the maps while the start-up report is on the screen.
TERM=xterm-256color python3 - "$binary" >"$work/maps" <<'PY' || fail "the terminal run never showed its report"
import os, pty, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--quiet"])
seen, end = b"", time.monotonic() + 20
while b"Press any key" not in seen and time.monotonic() < end:
    if select.select([fd], [], [], 1)[0]:
        seen += os.read(fd, 65536)
ok = b"Press any key" in seen
sys.stdout.write(open(f"/proc/{pid}/maps").read())
os.kill(pid, 9)
os.waitpid(pid, 0)
sys.exit(0 if ok else 1)
PY
grep -q 'libc\.so' "$work/maps" || fail "no maps read from the terminal run"
if grep -E "$desktop|libpng|libgif" "$work/maps" >"$work/found"; then
    fail "the terminal run maps $(awk '{print $6}' "$work/found" | sort -u | xargs)"
fi

# Headless: the libraries the loader opened, at start and later with dlopen.
loaded() { sed -n 's/.*file=\([^ ]*\) \[0\];.*/\1/p' "$1" | sort -u | xargs; }
(cd "$work" && LD_DEBUG=files "$binary" --headless --keys '{Enter}' 2>"$work/plain" >/dev/null)
grep -q 'file=libc.so' "$work/plain" || fail "no account of the loaded libraries"
grep -Eq "$desktop|libpng|libgif" "$work/plain" && fail "a headless run loads $(loaded "$work/plain")"
(cd "$work" && LD_DEBUG=files "$binary" --headless --keys '{Enter}' --screenshot shot.png \
    2>"$work/picture" >/dev/null)
grep -Eq "$desktop" "$work/picture" && fail "a headless picture loads $(loaded "$work/picture")"
grep -q 'file=libpng16' "$work/picture" || fail "the picture was written without libpng?"
[ -s "$work/shot.png" ] || fail "no picture"
grep -q 'file=libgif' "$work/picture" && fail "a picture loads giflib"
(cd "$work" && LD_DEBUG=files "$binary" --headless --keys '{Enter}' --record run.gif \
    2>"$work/recording" >/dev/null)
grep -Eq "$desktop|libpng" "$work/recording" && fail "a recording loads $(loaded "$work/recording")"
grep -q 'file=libgif' "$work/recording" || fail "the GIF was written without giflib?"
[ -s "$work/run.gif" ] || fail "no recording"

[ "$failures" -eq 0 ] && echo "host libraries: ok"
exit $((failures > 0))
