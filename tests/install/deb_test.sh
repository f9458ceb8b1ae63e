#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# `cpack -G DEB` makes a package that dpkg installs and whose program runs, then removes it.
# Installing into the system needs root: CI runs it so (scripts/test.sh); elsewhere the package
# is unpacked into WORK_DIR and run from there.
#   deb_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$(realpath "$1")" work="$(realpath -m "$2")"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/kvxapp_*.deb)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/kvxapp ./usr/share/man/man1/kvxapp.1 ./usr/share/applications/kvxapp.desktop \
            ./usr/share/metainfo/kvxapp.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/kvxapp.png \
            ./usr/lib/kvxapp/kvxapp-window.so; do
  grep -q " $file\$" <<<"$contents" || fail "the package holds no $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libpng libsdl2; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: '$depends'"
done

runs() {  # runs KVXAPP: the title waits for a key once the key script has run out (status 3)
  local status=0
  rm -f "$work/title.png"
  "$1" --headless --clock 1991-05-21T09:04:07.02 --keys '{Enter}' --screenshot "$work/title.png" \
    2>/dev/null || status=$?
  [ "$status" -eq 3 ] || fail "$1 from the package ended with status $status, not 3"
  # libpng, which the program opens for its first picture, came with the package's dependencies.
  [ "$(head -c 4 "$work/title.png" 2>/dev/null | od -An -c | tr -d ' ')" = "211PNG" ] ||
    fail "$1 from the package wrote no PNG picture"
  # With no display the window module, found and loaded, looks for one.
  local message
  message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --window 2>&1 || true)
  case $message in
    *"no display"*) ;;
    *) fail "$1 --window says '$message', not that there is no display" ;;
  esac
}
if [ "$(id -u)" -eq 0 ] && [ "${CI:-}" = true ]; then
  dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
  runs /usr/bin/kvxapp
  [ -e /usr/share/man/man1/kvxapp.1 ] || fail "the man page is not installed"
  dpkg -r kvxapp >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
  [ ! -e /usr/bin/kvxapp ] || fail "dpkg -r left /usr/bin/kvxapp"
else
  dpkg-deb -x "$deb" "$work/root"
  runs "$work/root/usr/bin/kvxapp"
fi
[ "$failed" -eq 0 ] && echo "deb_test: $(basename "$deb") installs and runs"
exit "$failed"
