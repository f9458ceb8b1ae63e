#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages that are missing: those that building and running the program
# need, and with --tests also those the tests, the other builds and the benchmarks need.
#   scripts/install-deps.sh [--tests]
set -euo pipefail
# Building and running: python3 converts Debian's console fonts (console-data,
# console-setup-linux) into the built-in fonts at build time; libpng-dev writes screenshots;
# libsdl2-dev builds the window host.
packages=(cmake ninja-build g++ python3 console-data console-setup-linux libpng-dev libsdl2-dev)
# libgif-dev records runs as animated GIFs (--record FILE.gif).
packages+=(libgif-dev)
# The terminal host reads the terminal's terminfo entry with ncurses (how many colours it has).
packages+=(libncurses-dev)
# The tests: libclang-rt-dev holds libFuzzer and clang's sanitizer runtimes (clang only
# recommends it). emscripten builds the web page, which the tests drive in chromium over the
# DevTools protocol (python3-websocket). xvfb, xdotool and imagemagick run and look at the window
# end to end (imagemagick also makes the icons from the title picture, tools/make_icons.sh). nasm and g++-multilib build the DOS .COM; dosbox runs it for the cross-check. The
# tests read the console fonts with zlib and the terminal's screen with libvterm; xterm shows
# the palette colour mode end to end; it, rxvt-unicode and stterm are asked by the program
# whether they keep a palette; dialog is the peer in the key-to-glyph benchmark.
# appstream, desktop-file-utils and dpkg-dev check the install and the Debian package.
test_packages=(clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux
               pkg-config emscripten chromium python3-websocket xvfb xdotool imagemagick nasm
               g++-multilib dosbox zlib1g-dev xterm rxvt-unicode stterm dialog appstream desktop-file-utils dpkg-dev)
# asciinema plays the terminal recordings back (--record FILE.cast).
test_packages+=(asciinema)
# xprop (x11-utils) sets the window manager's work area on the test's own X display.
test_packages+=(x11-utils)
# lintian checks the Debian packages (tests/install/deb_test.sh).
test_packages+=(lintian)
# gio (libglib2.0-bin) starts the desktop entry as a desktop's launcher does.
test_packages+=(libglib2.0-bin)
# dosfstools makes the full floppy image on which the DOS cross-check writes (tests/dos).
test_packages+=(dosfstools)
# cpack's Debian package generator needs file to find the binaries' library dependencies.
test_packages+=(file)
# LibreOffice Calc opens the reader's CSV as the group's spreadsheet would.
test_packages+=(libreoffice-calc-nogui)
# GNU time measures the reader's peak memory in bench/reader_memory.py.
test_packages+=(time)
# The door's test and benchmark run applicants through a real sshd of their own.
test_packages+=(openssh-server)
test_packages+=(openssh-client)
# firefox-esr: the page tests run in Firefox too, over WebDriver BiDi.
test_packages+=(firefox-esr)
# The real terminals the whole run is tested in (kitty and alacritty with Mesa's software GL,
# gnome-terminal on a D-Bus session of its own).
test_packages+=(kitty alacritty mlterm konsole gnome-terminal dbus-daemon screen libgl1-mesa-dri)
# locales holds the sources localedef makes the ISO-8859-1 locale of xterm's test from.
test_packages+=(locales)
for argument in "$@"; do
  case "$argument" in
    --tests) packages+=("${test_packages[@]}") ;;
    *)
      echo "usage: scripts/install-deps.sh [--tests]" >&2
      exit 2
      ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq -o DPkg::Lock::Timeout=600
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
