#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the program for the browser with Debian's emscripten: a static site in build-web/
# (index.html, page.js, kvxapp.js, kvxapp.wasm, the manifest, the icons, a service worker and
# the reader's page) that any static file server can serve. With --node it
# also builds build-web-node/kvxapp.js, the headless command line for node, which the tests
# compare with the native build. It is the CMake build with emscripten's toolchain
# (cmake/toolchain-emscripten.cmake), from the same layers as the native build; its objects
# live in build-web-obj/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(kvxapp_site)
for argument in "$@"; do
  case "$argument" in
    --node) targets+=(kvxapp) ;;
    -h | --help)
      echo "usage: scripts/build-web.sh [--node]"
      exit 0
      ;;
    *)
      echo "build-web.sh: unknown argument $argument" >&2
      exit 2
      ;;
  esac
done

if ! command -v em++ >/dev/null || ! command -v ninja >/dev/null || ! command -v cmake >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    emscripten cmake ninja-build
fi

obj="$root/build-web-obj"
"$root/scripts/configure.sh" "$obj" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-emscripten.cmake" \
  -DKVX_CONSOLE_FONTS="${KVX_CONSOLE_FONTS:-/usr/share/consolefonts}" \
  -DKVX_WEB_SITE_DIR="$root/build-web" -DKVX_WEB_NODE_DIR="$root/build-web-node"
ninja -C "$obj" -j "${KVX_JOBS:-6}" "${targets[@]}"
echo "build-web.sh: the site is in $root/build-web (serve it with: cd build-web && python3 -m http.server)"
