#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures the .COM and writes the table of its memory in docs/dos.md: its size and zeroed data
# from the DOS build's map, the stack and heap a run uses at most from the DOSBox cross-check's
# runs (tests/dos/cross_check.sh, KVXAPP.COM /MEMORY=FILE), between the table's marker lines.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests >&2  # nasm, g++-multilib and DOSBox
"$root/scripts/configure.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C "$root/build" kvxapp >&2
work="$root/build/dos-figures"
report=$(bash "$root/tests/dos/cross_check.sh" "$root/build/kvxapp" "$root" "$work")
echo "$report" >&2

map="$work/com/KVXAPP.map"
symbol() { awk -v name="$1" '$2 == name && $3 == "=" {print $1; exit}' "$map"; }
com_bytes=$(stat -c %s "$work/com/KVXAPP.COM")
zeroed=$(($(symbol __bss_end) - $(symbol __bss_start)))
# "stack USED of SIZE, heap USED of SIZE" for each run: the most any run used.
read -r stack_used stack_size heap_used heap_size < <(
  sed -n 's/.*memory at most: stack \([0-9]*\) of \([0-9]*\), heap \([0-9]*\) of \([0-9]*\).*/\1 \2 \3 \4/p' \
    <<<"$report" | sort -n -k1,1 | awk '{s = $1 > s ? $1 : s; h = $3 > h ? $3 : h; ss = $2; hs = $4}
                                        END {print s, ss, h, hs}')
[ -n "$heap_size" ] || { echo "make-dos-figures: the cross-check reported no memory figures" >&2; exit 1; }

python3 - "$root/docs/dos.md" "$com_bytes" "$zeroed" "$stack_used" "$stack_size" "$heap_used" \
  "$heap_size" <<'PY'
import re, sys
path, com, zeroed, stack_used, stack_size, heap_used, heap_size = sys.argv[1], *map(int, sys.argv[2:])
n = lambda v: f"{v:,}"
table = f"""
| | bytes |
|---|---|
| KVXAPP.COM (code and initialised data) | {n(com)} |
| zeroed data | {n(zeroed)} |
| stack | {n(stack_size)}, of which a run uses {n(stack_used)} at most |
| near heap | {n(heap_size)}, of which a run uses {n(heap_used)} at most |
| free in the segment | {n(stack_size - stack_used)} of the stack and {n(heap_size - heap_used)} of the heap |

"""
text = open(path).read()
made, count = re.subn(r"(<!-- begin dos figures[^\n]*-->\n).*?(<!-- end dos figures -->)",
                      lambda m: m.group(1) + table + m.group(2), text, flags=re.S)
if count != 1:
    sys.exit("make-dos-figures: docs/dos.md has no dos figures marker lines")
open(path, "w").write(made)
PY
echo "make-dos-figures: the .COM table of docs/dos.md is the last run's" >&2
