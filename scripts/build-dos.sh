#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds build-dos/KVXAPP.COM: the program's own code (src/app, detect, screen, ui, fields) with
# the DOS runtime (src/dos) in place of the emulated PC, as 16-bit code for a 386 or later.
# g++ -m16 writes 32-bit code that runs in real mode; nasm writes the start-up and the two
# real-mode entry points; GNU ld lays it all out as a .COM (ld.lld cannot write raw binaries).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-dos}"

need=()
command -v nasm >/dev/null || need+=(nasm)
[ -e /usr/include/i386-linux-gnu/gnu/stubs-32.h ] || [ -e /usr/include/x86_64-linux-gnu/32/gnu/stubs-32.h ] ||
  dpkg-query -W -f='${Status}' g++-multilib 2>/dev/null | grep -q "install ok installed" || need+=(g++-multilib)
if ((${#need[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}"
fi

cxx="${CXX_DOS:-g++}"
# Never the host's libc or libgcc: the runtime in src/dos has all the program needs.
flags=(-m16 -march=i386 -std=c++20 -ffreestanding -fno-exceptions -fno-rtti -fno-pic
       -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector -nostdlib
       -Os -ffunction-sections -fdata-sections -Wall -Wextra -Wno-missing-field-initializers
       -I"$root/src")
mkdir -p "$out/obj"
rm -f "$out"/obj/*.o

sources=()
for dir in app detect screen ui fields dos; do
  sources+=("$root"/src/$dir/*.cpp)
done
# The key mapping and the key names, shared with the hosts.
sources+=("$root/src/host/common/pc_keys.cpp" "$root/src/host/common/key_names.cpp")

pids=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"
  "$cxx" "${flags[@]}" -c "$src" -o "$obj" &
  pids+=($!)
  if ((${#pids[@]} >= 6)); then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
for asm in "$root"/src/dos/*.asm; do
  nasm -f elf32 -o "$out/obj/$(basename "$asm" .asm)_asm.o" "$asm"
done

ld -m elf_i386 -T "$root/src/dos/kvxapp_com.ld" --gc-sections -Map "$out/KVXAPP.map" \
   -o "$out/KVXAPP.COM" "$out/obj/start_asm.o" $(ls "$out"/obj/*.o | grep -v start_asm.o)

size=$(stat -c %s "$out/KVXAPP.COM")
limit=$((0x10000 - 0x100))  # the segment less the program segment prefix
if ((size > limit)); then
  echo "build-dos: KVXAPP.COM is $size bytes; a .COM holds at most $limit" >&2
  exit 1
fi
hex() { awk -v name="$1" '$2 == name && $3 == "=" {print $1; exit}' "$out/KVXAPP.map"; }
printf 'build-dos: %s, %d bytes (%d to spare of %d); its data ends at %s\n' \
  "$out/KVXAPP.COM" "$size" $((limit - size)) "$limit" "$(hex __bss_end)"
