#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# `cmake --install` into a fresh folder puts the program, its man page, the desktop entry, the
# square icons at each hicolor size and the metainfo in place; the desktop entry passes
# desktop-file-validate and, started as a desktop starts it, runs `kvxapp --window` in the home
# folder; the metainfo passes appstreamcli validate; the installed program runs and finds its
# window module.
#   install_test.sh BUILD_DIR WORK_DIR SIZE...
set -euo pipefail
build="$1" work="$2"
shift 2
rm -rf "$work"
cmake --install "$build" --prefix "$work/usr" >/dev/null
share="$work/usr/share"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for file in bin/kvxapp share/man/man1/kvxapp.1.gz share/applications/kvxapp.desktop \
            share/metainfo/kvxapp.metainfo.xml share/doc/kvxapp/copyright \
            share/doc/kvxapp/door.md share/doc/kvxapp/examples/sshd-door.conf; do
  [ -s "$work/usr/$file" ] || fail "$file is not installed"
done
for size in "$@"; do
  icon="$share/icons/hicolor/${size}x${size}/apps/kvxapp.png"
  # A PNG's width and height are the two big-endian words after its IHDR tag.
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null |
               awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dimensions" = "${size}x${size}" ] || fail "$icon is '$dimensions', not ${size}x${size}"
done

desktop-file-validate "$share/applications/kvxapp.desktop" || fail "the desktop entry is not valid"
# A desktop's launcher (GLib's, as `gio launch`) runs the entry's command; a stand-in kvxapp
# first on the PATH notes where it was started and with what.
mkdir -p "$work/launched/bin" "$work/launched/home"
noted="$work/launched/noted"
cat >"$work/launched/bin/kvxapp" <<EOF
#!/bin/sh
{ pwd; echo "\$@"; } >"$noted.part" && mv "$noted.part" "$noted"
EOF
chmod +x "$work/launched/bin/kvxapp"
(cd / && HOME="$work/launched/home" PATH="$work/launched/bin:$PATH" \
   gio launch "$share/applications/kvxapp.desktop") || fail "gio cannot launch the desktop entry"
for _ in $(seq 100); do [ -e "$noted" ] && break; sleep 0.05; done
ran=$(paste -sd'|' "$noted" 2>/dev/null || true)
[ "$ran" = "$work/launched/home|--window" ] ||
  fail "the desktop entry ran kvxapp as '$ran', not '--window' in the home folder"
# The program has no domain of its own to give it a reverse-DNS name; it keeps the name it is
# installed under, as its command and its desktop entry do.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$share/metainfo/kvxapp.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
grep -q "<launchable type=\"desktop-id\">kvxapp.desktop</launchable>" \
  "$share/metainfo/kvxapp.metainfo.xml" || fail "the metainfo does not launch the desktop entry"

# The title waits for a key once the key script has run out: exit status 3.
status=0
"$work/usr/bin/kvxapp" --headless --clock 1991-05-21T09:04:07.02 --keys '{Enter}' 2>/dev/null ||
  status=$?
[ "$status" -eq 3 ] || fail "the installed program ended with status $status, not 3"

# The window host is a module beside the program's library folder, which it finds there: with
# no display it gets as far as looking for one.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/usr/bin/kvxapp" --window 2>&1 || true)
case $message in
  *"no display"*) ;;
  *) fail "the installed program's --window says '$message', not that there is no display" ;;
esac
exit "$failed"
