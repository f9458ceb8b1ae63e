#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The same key scripts on the .COM in DOSBox and on the Linux build headless, on the profile of
# DOSBox's machine: every final screen (characters and attributes) and exit status must be
# equal, and every application file equal but for its Date and Time lines. DOSBox runs at full
# speed (cycles=max), where every fade must still take its 64 frames (15 to 18 BIOS ticks), and
# short of memory, where the run must end with the out-of-memory message and errorlevel 1.
# Usage: cross_check.sh KVXAPP_BINARY SOURCE_DIR WORK_DIR. Exit 77 (skipped) when DOSBox cannot run.
set -euo pipefail
kvxapp="$(realpath "$1")" root="$(realpath "$2")" work="$(realpath -m "$3")"
profile=(--dos 5.0 --sound-blaster 0x220 --cpu 80486)

skip() { echo "SKIPPED: $*" >&2; exit 77; }
command -v dosbox >/dev/null || skip "dosbox is not installed (scripts/install-deps.sh installs it)"

rm -rf "$work"
mkdir -p "$work/c" "$work/linux"
"$root/scripts/build-dos.sh" "$work/com" >/dev/null
cp "$work/com/KVXAPP.COM" "$work/c/"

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
    names+=("$name")
    dir="$(echo "$name" | tr a-z A-Z | cut -c1-8)"
    mkdir -p "$work/c/$dir"
    cp "$keys" "$work/c/$dir/KEYS.TXT"
    echo "cd \\$dir"
    echo "\\KVXAPP.COM /KEYS=KEYS.TXT /SCREEN=SCREEN.BIN /MEMORY=MEMORY.TXT /TIMES=TIMES.TXT"
    # A redirection creates its file even when the condition is false: one file a level.
    for level in 1 2 3 4 5; do echo "if errorlevel $level echo $level>LEVEL$level.TXT"; done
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
c:
$(tr -d '\r' <"$work/autoexec.bat")
CONF
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work" \
  timeout 240 dosbox -conf "$work/dosbox.conf" -noconsole >"$work/dosbox.log" 2>&1 || true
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
  dosFiles="$(cd "$dos" && ls | { grep -iv -e '^screen.bin$' -e '^keys.txt$' -e '^level[0-9].txt$' -e '^memory.txt$' -e '^times.txt$' || true; } | tr a-z A-Z | sort | tr '\n' ' ')"
  [ "$dosFiles" = "$linuxFiles" ] || problems+=("files: DOS [$dosFiles], Linux [$linuxFiles]")
  fades="$(tr -d '\r' <"$dos/TIMES.TXT" | tr '\n' ' ')"
  [ "$(wc -l <"$dos/TIMES.TXT")" -ge 2 ] || problems+=("fades: only [$fades]")
  while read -r fade ticks; do
    ((ticks >= 15 && ticks <= 18)) || problems+=("$fade took $ticks ticks, not 15 to 18 (64 frames)")
  done < <(tr -d '\r' <"$dos/TIMES.TXT")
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
    echo "ok   $name: screens equal, status $linuxStatus, files [${linuxFiles% }] equal but for Date and Time; fades in ticks: ${fades% }; the .COM's memory at most: $(tr -d '\r' <"$dos/MEMORY.TXT")"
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
