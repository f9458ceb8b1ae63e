#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The same key scripts on the .COM in DOSBox and on the Linux build headless, on the profile of
# DOSBox's machine: every final screen (characters and attributes) and exit status must be
# equal, and every application file equal but for its Date and Time lines. DOSBox runs at full
# speed (cycles=max), where every fade must still take its 64 frames (15 to 18 BIOS ticks), also
# the first fade of each script, which the BIOS tick count (set by tests/dos/ticks.asm) makes
# cross a 256-tick boundary. A script that runs out of keys ends with errorlevel 3 within
# seconds. On a full disk (a FAT image that takes only part of the new file, and a tmpfs that
# takes none of it, which DOSBox finds out only at the close) the run says "Can't write to:
# BL-KVX.APP?!", ends with errorlevel 2 and keeps the old file. Short of memory, the run must
# end with the out-of-memory message and errorlevel 1.
# Usage: cross_check.sh KVXAPP_BINARY SOURCE_DIR WORK_DIR. Exit 77 (skipped) when DOSBox cannot run.
set -euo pipefail
kvxapp="$(realpath "$1")" root="$(realpath "$2")" work="$(realpath -m "$3")"
profile=(--dos 5.0 --sound-blaster 0x220 --cpu 80486)

skip() { echo "SKIPPED: $*" >&2; exit 77; }
command -v dosbox >/dev/null || skip "dosbox is not installed (scripts/install-deps.sh installs it)"
command -v mkfs.fat >/dev/null || skip "mkfs.fat is not installed (scripts/install-deps.sh installs dosfstools)"

rm -rf "$work"
mkdir -p "$work/c" "$work/linux" "$work/e" "$work/e-after"
"$root/scripts/build-dos.sh" "$work/com" >/dev/null
cp "$work/com/KVXAPP.COM" "$work/c/"
nasm -f bin -o "$work/c/TICKS.COM" "$root/tests/dos/ticks.asm"

# Each script's run starts 12 ticks before a boundary where the count carries into a higher
# byte: its first fade begins at once (up to 11 ticks later on a slow start will do) and takes
# 16, so the boundary falls inside it.
boundaries=(256 65536 655360 1244160 1572608)
ticksBefore=12
declare -A boundary

# Drive D: is a 360 KB FAT floppy image with 512 bytes free once the old file is on it: DOS
# takes the first 512 bytes of the new file and then writes short. DOSBox counts one cluster
# fewer than mkfs.fat reports. The filler and the old file go on in the session itself.
mkfs.fat -C "$work/d.img" 360 -s 1 -g 2/9 -M 0xfd >/dev/null
clusters="$(fsck.fat -v -n "$work/d.img" | sed -n 's/^ *\([0-9]*\) data clusters.*/\1/p')"
mkdir -p "$work/c/FULLD" "$work/c/FULLE"
printf 'An older BL-KVX.APP\r\n' >"$work/c/FULLD/OLD.APP"
cp "$work/c/FULLD/OLD.APP" "$work/c/FULLE/OLD.APP"
head -c $(((clusters - 3) * 512)) /dev/zero >"$work/c/FULLD/FILLER.BIN"
# Drive E: is a host folder on a tmpfs left with no room, which DOSBox, writing through a
# buffer, finds out only at the close: in a mount namespace of its own (as root, or as root of
# a user namespace), where one can be had.
tmpfsNamespace=""
for flags in -m -rm; do
  if unshare $flags sh -c 'mount -t tmpfs -o size=16k kvx "$1"' sh "$work/e" 2>/dev/null; then
    tmpfsNamespace=$flags
    break
  fi
done
drives=(d)
[ -z "$tmpfsNamespace" ] || drives+=(e)

# One DOSBox session runs every script, each in a folder of its own.
names=()
{
  echo "@echo off"
  echo "cls"
  # DOSBox at cycles=max starts slow and reaches full speed within the first run's first fade:
  # a run of the quit script that is not looked at lets it get there.
  mkdir -p "$work/c/WARMUP"
  cp "$root/tests/dos/keys/quit.keys" "$work/c/WARMUP/KEYS.TXT"
  echo "cd \\WARMUP"
  echo "\\KVXAPP.COM /KEYS=KEYS.TXT"
  echo "cls"
  for keys in "$root"/tests/dos/keys/*.keys; do
    name="$(basename "$keys" .keys)"
    boundary[$name]=${boundaries[${#names[@]} % ${#boundaries[@]}]}
    names+=("$name")
    dir="$(echo "$name" | tr a-z A-Z | cut -c1-8)"
    mkdir -p "$work/c/$dir"
    cp "$keys" "$work/c/$dir/KEYS.TXT"
    echo "cd \\$dir"
    echo "\\TICKS.COM $((boundary[$name] - ticksBefore))"
    echo "\\KVXAPP.COM /KEYS=KEYS.TXT /SCREEN=SCREEN.BIN /MEMORY=MEMORY.TXT /TIMES=TIMES.TXT"
    # A redirection creates its file even when the condition is false: one file a level.
    for level in 1 2 3 4 5; do echo "if errorlevel $level echo $level>LEVEL$level.TXT"; done
    echo "\\TICKS.COM>END.TXT"
    echo "cls"
  done
  # A full disk as drive D: and E:, each with an older BL-KVX.APP, which the courier script
  # writes anew. The listings before and after show the room left and any file left behind.
  for drive in "${drives[@]}"; do
    dir="FULL${drive^^}"
    cp "$root/tests/dos/keys/courier.keys" "$work/c/$dir/KEYS.TXT"
    [ "$drive" = e ] || echo "copy C:\\$dir\\OLD.APP $drive:\\BL-KVX.APP>NUL"
    [ "$drive" = e ] || echo "copy C:\\$dir\\FILLER.BIN $drive:\\>NUL"
    echo "dir $drive:\\>C:\\$dir\\BEFORE.TXT"
    echo "$drive:"
    echo "C:\\KVXAPP.COM /KEYS=C:\\$dir\\KEYS.TXT /SCREEN=C:\\$dir\\SCREEN.BIN"
    echo "c:"
    echo "cd \\$dir"
    for level in 1 2 3; do echo "if errorlevel $level echo $level>LEVEL$level.TXT"; done
    echo "dir $drive:\\>AFTER.TXT"
    echo "copy $drive:\\BL-KVX.APP AFTER.APP>NUL"
    echo "cls"
  done
  # Short of memory: after a first LOADFIX -F, MEM counts 633 KB free, and LOADFIX -N leaves
  # 632 - N. 60 KB is short of the .COM's segment, 66 of the segment and the font buffer
  # together (69,632 bytes); with 67 the run goes on.
  echo "loadfix -f"
  for kb in 60 66 67; do
    mkdir -p "$work/c/MEM$kb"
    cp "$root/tests/dos/keys/quit.keys" "$work/c/MEM$kb/KEYS.TXT"
    echo "cd \\MEM$kb"
    echo "loadfix -$((632 - kb))"
    echo "mem>FREE.TXT"
    echo "\\KVXAPP.COM /KEYS=KEYS.TXT>OUT.TXT"
    for level in 1 2; do echo "if errorlevel $level echo $level>LEVEL$level.TXT"; done
    echo "loadfix -f"
    echo "cls"
  done
  echo "cd \\"
  echo "echo done>DONE.TXT"
  echo "exit"
} >"$work/autoexec.bat"

# Headless: SDL's dummy drivers, no sound, the machine a VGA with a Sound Blaster at 220h. At
# cycles=max DOSBox runs as fast as the host lets it; the dynamic core makes that fast enough,
# even on a busy host, for a fade step's work to stay well inside a frame.
cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=dynamic
cycles=max
[mixer]
nosound=true
[sblaster]
sbtype=sb16
sbbase=220
[autoexec]
mount c "$work/c"
imgmount d "$work/d.img" -t floppy
$([ -z "$tmpfsNamespace" ] || echo "mount e \"$work/e\"")
c:
$(tr -d '\r' <"$work/autoexec.bat")
CONF
runDosbox() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work" \
    timeout 240 dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1 || true
}
if [ -n "$tmpfsNamespace" ]; then
  # The old file and a filler take all of the tmpfs's 16 KB; what is on it at the end is kept.
  export -f runDosbox
  export work
  unshare $tmpfsNamespace bash -c 'mount -t tmpfs -o size=16k kvx "$work/e" &&
    cp "$work/c/FULLE/OLD.APP" "$work/e/BL-KVX.APP" &&
    head -c 12288 /dev/zero >"$work/e/FILLER.BIN" && runDosbox
    cp -a "$work/e/." "$work/e-after/"'
else
  runDosbox
fi
if [ ! -e "$work/c/DONE.TXT" ]; then
  if ! ls "$work"/c/*/LEVEL1.TXT >/dev/null 2>&1; then
    tail -5 "$work/dosbox.log" >&2
    skip "dosbox could not run here (no DOS program started; its log is above)"
  fi
  echo "FAIL: DOSBox did not finish the scripts (log: $work/dosbox.log)" >&2
  exit 1
fi

# Application files without their Date and Time lines.
stripped() { grep -av -e '^;  Date: ' -e '^;  Time: ' "$1"; }

failures=0
for name in "${names[@]}"; do
  dir="$(echo "$name" | tr a-z A-Z | cut -c1-8)"
  dos="$work/c/$dir" linux="$work/linux/$name"
  mkdir -p "$linux"
  set +e
  (cd "$linux" && "$kvxapp" --headless "${profile[@]}" --keys-file "$root/tests/dos/keys/$name.keys" \
                            --dump-cells SCREEN.BIN 2>/dev/null)
  linuxStatus=$?
  set -e
  dosStatus=0
  for level in 1 2 3 4 5; do
    if [ -s "$dos/LEVEL$level.TXT" ]; then dosStatus=$level; fi
  done
  problems=()
  [ "$dosStatus" = "$linuxStatus" ] || problems+=("exit status: DOS $dosStatus, Linux $linuxStatus")
  if ! cmp -s "$dos/SCREEN.BIN" "$linux/SCREEN.BIN"; then
    problems+=("final screens differ")
    python3 - "$dos/SCREEN.BIN" "$linux/SCREEN.BIN" <<'PY' >&2 || true
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
print(f"  sizes: DOS {len(a)}, Linux {len(b)}")
shown = 0
for i in range(0, min(len(a), len(b)), 2):
    if a[i:i+2] != b[i:i+2] and shown < 10:
        shown += 1
        print(f"  row {i // 160 + 1} column {i % 160 // 2 + 1}: DOS {a[i]:02X}/{a[i+1]:02X}, Linux {b[i]:02X}/{b[i+1]:02X}")
PY
  fi
  linuxFiles="$(cd "$linux" && ls | { grep -iv -e '^screen.bin$' || true; } | tr a-z A-Z | sort | tr '\n' ' ')"
  dosFiles="$(cd "$dos" && ls | { grep -iv -e '^screen.bin$' -e '^keys.txt$' -e '^level[0-9].txt$' -e '^memory.txt$' -e '^times.txt$' -e '^end.txt$' || true; } | tr a-z A-Z | sort | tr '\n' ' ')"
  [ "$dosFiles" = "$linuxFiles" ] || problems+=("files: DOS [$dosFiles], Linux [$linuxFiles]")
  fades="$(tr -d '\r' <"$dos/TIMES.TXT" | cut -d' ' -f2 | tr '\n' ' ')"
  [ "$(wc -l <"$dos/TIMES.TXT")" -ge 2 ] || problems+=("fades: only [$fades]")
  crossed="" lastFadeEnd=0
  while read -r fade ticks _ start; do
    ((ticks >= 15 && ticks <= 18)) || problems+=("$fade at $start took $ticks ticks, not 15 to 18 (64 frames)")
    ((start >= boundary[$name] || start + ticks < boundary[$name])) || crossed="$fade at $start"
    lastFadeEnd=$((start + ticks))
  done < <(tr -d '\r' <"$dos/TIMES.TXT")
  [ -n "$crossed" ] || problems+=("no fade crossed the tick count ${boundary[$name]}")
  ended="$(tr -d '\r' <"$dos/END.TXT" 2>/dev/null || true)"
  if [[ "$name" == *_runs_out ]]; then
    [ "$dosStatus" = 3 ] || problems+=("errorlevel $dosStatus once the keys ran out, not 3")
    ((ended - lastFadeEnd <= 55)) ||
      problems+=("the run ended $((ended - lastFadeEnd)) ticks after the last fade, not within 3 s")
  fi
  for file in $linuxFiles; do
    dosFile="$(cd "$dos" && ls | grep -ix "$file" || true)"
    linuxFile="$(cd "$linux" && ls | grep -ix "$file")"
    [ -n "$dosFile" ] || continue
    if ! diff <(stripped "$dos/$dosFile") <(stripped "$linux/$linuxFile") >"$work/$name.diff"; then
      problems+=("$file differs beyond its Date and Time lines (see $work/$name.diff)")
    fi
  done
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    printf 'FAIL %s:\n' "$name" >&2
    printf '  %s\n' "${problems[@]}" >&2
  else
    echo "ok   $name: screens equal, status $linuxStatus, files [${linuxFiles% }] equal but for Date and Time; fades in ticks: ${fades% } (the $crossed across ${boundary[$name]}); ended $((ended - lastFadeEnd)) ticks after the last fade; the .COM's memory at most: $(tr -d '\r' <"$dos/MEMORY.TXT")"
  fi
done

# The text of a screen dump, row by row.
screenText() {
  python3 -c 'import sys; b = open(sys.argv[1], "rb").read()
for i in range(0, len(b), 160): print(b[i:i + 160:2].decode("cp437").rstrip())' "$1"
}
# The free bytes a DOS listing ends with.
freeBytes() { tr -d '\r,' <"$1" | sed -n 's/.* \([0-9]*\) Bytes free.*/\1/p'; }
newSize="$(wc -c <"$work/linux/courier/BL-KVX.APP")"
for drive in d e; do
  dos="$work/c/FULL${drive^^}"
  if [ "$drive" = e ] && [ -z "$tmpfsNamespace" ]; then
    echo "note $drive: (a tmpfs with no room) not run: no mount namespace to be had here"
    continue
  fi
  level=0
  for l in 1 2 3; do [ -s "$dos/LEVEL$l.TXT" ] && level=$l; done
  shown="$(screenText "$dos/SCREEN.BIN" 2>/dev/null || true)"
  problems=()
  if [ "$drive" = d ]; then
    free="$(freeBytes "$dos/BEFORE.TXT" 2>/dev/null || true)"
    ((free > 0 && free < newSize)) || problems+=("$free bytes free before the run: not a disk that takes part of $newSize")
    after="$dos/AFTER.APP"
    left="$(tr -d '\r' <"$dos/AFTER.TXT" | grep -a -e ' APP \| TMP \| BIN ' | awk '{print $1 "." $2}' | sort | tr '\n' ' ' || true)"
  else
    after="$work/e-after/BL-KVX.APP"
    left="$(cd "$work/e-after" && ls | sort | tr '\n' ' ')"
  fi
  grep -q "^Can't write to: BL-KVX.APP?!$" <<<"$shown" || problems+=("no \"Can't write to: BL-KVX.APP?!\" on the screen")
  ! grep -q "done\." <<<"$shown" || problems+=("the screen says done")
  [ "$level" = 2 ] || problems+=("errorlevel $level, not 2")
  cmp -s "$after" "$dos/OLD.APP" || problems+=("the old BL-KVX.APP is not as it was")
  [ "$left" = "BL-KVX.APP FILLER.BIN " ] || problems+=("files on the disk afterwards: [$left]")
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    printf 'FAIL a full disk as %s:\n' "$drive:" >&2
    printf '  %s\n' "${problems[@]}" >&2
    printf '  the screen ends: %s\n' "$(grep -v '^$' <<<"$shown" | tail -3 | tr '\n' '|')" >&2
  else
    echo "ok   a full disk as $drive: ($( [ $drive = d ] && echo "$free bytes free for $newSize" || echo "a tmpfs with no room")): \"Can't write to: BL-KVX.APP?!\", errorlevel 2, the old file kept, nothing left behind"
  fi
done

for kb in 60 66 67; do
  dos="$work/c/MEM$kb"
  free="$(grep -ao '[0-9]* Kb free conventional' "$dos/FREE.TXT" | cut -d' ' -f1)"
  level=0
  for l in 1 2; do [ -s "$dos/LEVEL$l.TXT" ] && level=$l; done
  printed="$(tr -d '\r' <"$dos/OUT.TXT" | head -c 200)"
  problems=()
  [ "$free" = "$kb" ] || problems+=("MEM reports ${free:-no} KB free, not $kb")
  if ((kb < 67)); then
    [ "$printed" = "Could not allocate requested memory" ] ||
      problems+=("printed [$printed], not the out-of-memory message alone")
    [ "$level" = 1 ] || problems+=("errorlevel $level, not 1")
  else
    [ -z "$printed" ] && [ "$level" = 0 ] || problems+=("printed [$printed], errorlevel $level")
  fi
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    printf 'FAIL %s KB free:\n' "$kb" >&2
    printf '  %s\n' "${problems[@]}" >&2
  else
    echo "ok   $kb KB free: $( ((kb < 67)) && echo "the out-of-memory message, errorlevel 1" || echo "the run ends as usual")"
  fi
done
exit $((failures > 0))
