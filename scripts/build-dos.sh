#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds build-dos/KVXAPP.COM (or OUT/KVXAPP.COM): the CMake build with the 16-bit DOS toolchain
# (cmake/toolchain-dos16.cmake), from the same layers as the Linux build, with the DOS runtime
# (src/dos) in place of the emulated PC.
#   scripts/build-dos.sh [OUT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-dos}"

need=()
command -v nasm >/dev/null || need+=(nasm)
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
[ -e /usr/include/i386-linux-gnu/gnu/stubs-32.h ] || [ -e /usr/include/x86_64-linux-gnu/32/gnu/stubs-32.h ] ||
  dpkg-query -W -f='${Status}' g++-multilib 2>/dev/null | grep -q "install ok installed" || need+=(g++-multilib)
if ((${#need[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${need[@]}"
fi

"$root/scripts/configure.sh" "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-dos16.cmake"
if ! ninja -C "$out" -j "${KVX_JOBS:-6}" kvxapp_com >"$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  exit 1
fi
cmake -DCOM="$out/KVXAPP.COM" -DMAP="$out/KVXAPP.map" -P "$root/cmake/com_size.cmake" | sed 's/^-- //'
