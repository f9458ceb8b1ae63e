#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
# python3 runs the font generator's check; libclang-rt-dev holds libFuzzer and clang's
# sanitizer runtimes (clang only recommends it). emscripten builds the web page, which the tests
# drive in chromium over the DevTools protocol (python3-websocket). libsdl2-dev builds the
# window host; xvfb, xdotool and imagemagick run and look at it end to end (imagemagick also
# makes the icons from the title picture, tools/make_icons.sh). nasm and
# g++-multilib build the DOS .COM; dosbox runs it for the cross-check. console-data and
# console-setup-linux hold the console fonts that the built-in fonts are converted from at build
# time, which the tests read with zlib. xterm shows the palette colour mode end to end; it,
# rxvt-unicode and stterm are asked by the program whether they keep a palette; dialog is the
# peer in the key-to-glyph benchmark.
packages=(cmake ninja-build g++ clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev
          libpng-dev libvterm-dev tmux pkg-config python3 emscripten chromium python3-websocket
          libsdl2-dev xvfb xdotool imagemagick nasm g++-multilib dosbox console-data
          console-setup-linux zlib1g-dev xterm rxvt-unicode stterm dialog)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
