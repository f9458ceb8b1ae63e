#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The program's code sees only the machine's DOS-style API: with KVX_PROGRAM_CODE (as its
# layers are built) the API headers compile and any header of the machine's insides stops the
# build; and every such header carries the guard that does it.
#   program_api_boundary_test.sh CXX SOURCE_DIR
set -u
cxx="$1"
src="$2/src"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

for header in "$src"/pc/*.h; do
    name="pc/${header##*/}"
    [ "$name" = pc/machine_inside.h ] && continue
    if ! grep -q '^#include "pc/machine_inside.h"' "$header"; then
        echo "FAIL: $name is the machine's own but does not include pc/machine_inside.h"
        failed=1
    fi
done

compile() {  # compile SOURCE_TEXT: the program's way, into $work/log
    printf '%s\n' "$1" >"$work/probe.cpp"
    "$cxx" -std=c++20 -fsyntax-only -DKVX_PROGRAM_CODE -I"$src" "$work/probe.cpp" >"$work/log" 2>&1
}

if ! compile '#include "pc/api/dos.h"
#include "pc/api/conio.h"
#include "pc/api/far_address.h"'; then
    echo "FAIL: the DOS-style API does not compile as the program's code"
    cat "$work/log"
    failed=1
fi

if compile '#include "pc/machine.h"'; then
    echo "FAIL: the program's code could include pc/machine.h"
    failed=1
elif ! grep -q "only the DOS-style API" "$work/log"; then
    echo "FAIL: including pc/machine.h failed, but not at the guard:"
    cat "$work/log"
    failed=1
fi
exit "$failed"
