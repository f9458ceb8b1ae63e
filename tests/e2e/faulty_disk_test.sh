#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real binary against faults on purpose: disks that fail (a shim loaded with LD_PRELOAD),
# a kill while the application file is written, a directory that takes no new file (as a user
# without privileges), outputs aimed at the application file, out of memory at the start.
# Whatever happens, an old application file survives whole and nothing is left beside it.
#   faulty_disk_test.sh KVXAPP_BINARY FAULT_SHIM ALLOC_FAULT_SHIM
set -u
binary=$(realpath "$1")
shim=$(realpath "$2")
alloc_shim=$(realpath "$3")
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A sanitizer build keeps its runtime first; the shim goes after it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
sanitized=false
ldd "$binary" | grep -q libasan && sanitized=true

# Coder, no handle (WHAT-KVX.APP), Esc through the other fields.
keys="{Enter}{Enter}{Enter}$(printf '{Esc}%.0s' $(seq 28))"
old="the old application, 40 bytes long......"

# run DIR [VAR=VALUE...]: the whole run in DIR; sets status, said (stderr), screen.
run() {
    local dir=$1
    shift
    screen=$(cd "$dir" && env "$@" "$binary" --headless --keys "$keys" --dump-screen - \
        2>"$work/said")
    status=$?
    said=$(cat "$work/said")
}
entries() { (cd "$1" && LC_ALL=C ls -A | tr '\n' ' '); }
fresh() {
    rm -rf "$work/d"
    mkdir "$work/d"
    printf '%s' "$old" >"$work/d/WHAT-KVX.APP"
}
expect_old_alone() {  # what the case is, for the message
    [ "$(cat "$work/d/WHAT-KVX.APP")" = "$old" ] || fail "$1: the old file was changed"
    [ "$(entries "$work/d")" = "WHAT-KVX.APP " ] || fail "$1: left $(entries "$work/d")"
}
expect_refused() {
    [ "$status" -eq 2 ] || fail "$1: exit $status, not 2 ($said)"
    case $screen in *"Can't write to: WHAT-KVX.APP?!"*) ;; *) fail "$1: no refusal" ;; esac
}
expect_new_alone() {
    [ "$status" -eq 0 ] || fail "$1: exit $status ($said)"
    tail -c 4 "$work/d/WHAT-KVX.APP" | od -An -tx1 | grep -q "cd c4 0d 0a" ||
        fail "$1: no whole new file"
    [ "$(entries "$work/d")" = "WHAT-KVX.APP " ] || fail "$1: left $(entries "$work/d")"
}

# Disks that fail: no file made at all, or the writes failing part way, or a kill in the middle
# (with and without files that have no name).
while read -r what faults; do
    fresh
    # shellcheck disable=SC2086
    run "$work/d" LD_PRELOAD="$shim" $faults
    case $faults in
        *KILL*) [ "$status" -eq 137 ] || fail "$what: exit $status, not killed" ;;
        *) expect_refused "$what" ;;
    esac
    expect_old_alone "$what"
done <<'EOF'
no-inodes          KVX_FAULT_NEW_FILES=ENOSPC
no-inodes-unnamed  KVX_FAULT_UNNAMED=EOPNOTSUPP KVX_FAULT_NEW_FILES=ENOSPC
full-disk          KVX_FAULT_WRITES=ENOSPC KVX_FAULT_WRITES_AFTER=500
full-disk-named    KVX_FAULT_UNNAMED=EOPNOTSUPP KVX_FAULT_WRITES=ENOSPC KVX_FAULT_WRITES_AFTER=500
quota              KVX_FAULT_WRITES=EDQUOT
killed             KVX_FAULT_WRITES=KILL KVX_FAULT_WRITES_AFTER=500
EOF

# Without files that have no name, a kill leaves the temporary; the next run removes it.
fresh
chmod 640 "$work/d/WHAT-KVX.APP"
run "$work/d" LD_PRELOAD="$shim" KVX_FAULT_UNNAMED=EOPNOTSUPP KVX_FAULT_WRITES=KILL \
    KVX_FAULT_WRITES_AFTER=500
[ "$(entries "$work/d")" = 'KVX$0000.TMP WHAT-KVX.APP ' ] ||
    fail "killed under a temporary name: left $(entries "$work/d")"
run "$work/d" LD_PRELOAD="$shim" KVX_FAULT_UNNAMED=EOPNOTSUPP
expect_new_alone "after a kill, under a temporary name"
[ "$(stat -c %a "$work/d/WHAT-KVX.APP")" = 640 ] || fail "the permission bits were not kept"

# A directory that takes no new file (root's, or read-only) holding a file of the user's: the
# file is written over in place, and a write that fails there puts the old bytes back.
as_user() { "$@"; }
user_binary=$binary
if [ "$(id -u)" -eq 0 ]; then
    as_user() { setpriv --reuid 65534 --regid 65534 --clear-groups "$@"; }
    # The clone may sit in a folder the user cannot enter (root's home is 0700): the user runs
    # a copy in the scratch folder.
    mkdir "$work/bin" && cp "$binary" "$work/bin/kvxapp" && chmod 755 "$work/bin" "$work/bin/kvxapp"
    user_binary=$work/bin/kvxapp
fi
user_limits=(unlimited 0 1)
if ! said=$(as_user "$user_binary" --version 2>&1); then
    echo "skipped the runs as an unprivileged user: it cannot run $user_binary ($said)"
    user_limits=()
fi
for limit in "${user_limits[@]}"; do
    fresh
    if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$work/d/WHAT-KVX.APP"; else chmod 555 "$work/d"; fi
    screen=$(cd "$work/d" && as_user sh -c "ulimit -f $limit; exec \"\$0\" --headless \
        --keys '$keys' --dump-screen -" "$user_binary" 2>"$work/said")
    status=$?
    said=$(cat "$work/said")
    chmod 755 "$work/d"
    if [ "$limit" = unlimited ]; then
        expect_new_alone "in place"
    else
        expect_refused "in place, ulimit -f $limit"
        expect_old_alone "in place, ulimit -f $limit"
    fi
done

# Outputs aimed at the application file, or at standard output for a picture: refused before
# the run, and nothing made.
rm -rf "$work/d" && mkdir -p "$work/d/sub"
ln -s WHAT-KVX.APP "$work/d/link.png"
printf 'old' >"$work/d/X-KVX.APP"
ln "$work/d/X-KVX.APP" "$work/d/hard.txt"
while read -r option path message; do
    said=$(cd "$work/d" && "$binary" --headless "$option" "$path" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "$option $path: exit $status, not 2"
    [ "$said" = "kvxapp: $message" ] || fail "$option $path: said '$said'"
done <<'EOF'
--screenshot bl-kvx.app cannot write the screenshot to bl-kvx.app: it would replace the application file
--dump-screen sub/../What-Kvx.App cannot write the screen dump to sub/../What-Kvx.App: it would replace the application file
--screenshot link.png cannot write the screenshot to link.png: it would replace the application file
--dump-cells hard.txt cannot write the screen's cells to hard.txt: it would replace the application file
--screenshots BL-KVX.APP cannot write screenshots to BL-KVX.APP: it would replace the application file
--screenshot - bad value '-' for --screenshot: expected a file name, as screen.png (a picture does not go to standard output)
EOF
[ "$(entries "$work/d")" = "X-KVX.APP hard.txt link.png sub " ] ||
    fail "refused outputs made $(entries "$work/d")"
[ "$(cat "$work/d/X-KVX.APP")" = old ] || fail "a refused output wrote the application file"

# A dump that fails on a full disk is removed; the run says so (exit 1 when it had ended well).
rm -rf "$work/d" && mkdir "$work/d"
for option in --dump-screen --dump-cells --screenshot; do
    said=$(cd "$work/d" && env LD_PRELOAD="$shim" KVX_FAULT_WRITES=ENOSPC \
        KVX_FAULT_WRITES_AFTER=100 "$binary" --headless --keys '' "$option" out 2>&1)
    status=$?
    [ "$status" -eq 3 ] || fail "$option on a full disk: exit $status"
    case $said in *"out failed"*) ;; *) fail "$option on a full disk: said '$said'" ;; esac
    [ -z "$(entries "$work/d")" ] || fail "$option on a full disk: left $(entries "$work/d")"
done
[ "$(cd "$work/d" && "$binary" --headless --keys '' --dump-cells - 2>/dev/null | wc -c)" = 4000 ] ||
    fail "--dump-cells - does not write the 80x25 cells to standard output"

# Under a file size limit (ulimit -f 1: 1 KiB, less than the cells and the pictures; 0 for the
# short text dump) every output is a failed write, said so, and removed, cut or empty; no
# signal ends the run (153).
for option in --dump-screen --dump-cells --screenshot --screenshots; do
    rm -rf "$work/d" && mkdir "$work/d"
    limit=1
    [ "$option" = --dump-screen ] && limit=0
    said=$(cd "$work/d" && sh -c "ulimit -f $limit; exec \"\$0\" --headless --keys '' $option out" \
        "$binary" 2>&1)
    status=$?
    [ "$status" -eq 3 ] || fail "$option under ulimit -f $limit: exit $status"
    case $said in *"failed"*"File too large"* | *"out failed"*) ;;
        *) fail "$option under ulimit -f $limit: said '$said'" ;; esac
    left=$(entries "$work/d")
    [ "$option" = --screenshots ] && left=$(entries "$work/d/out")
    [ -z "$left" ] || fail "$option under ulimit -f $limit: left $left"
done

# --screenshots clears the pictures of an earlier strip at the names it writes, and nothing
# else; a folder holding another numbered picture is not a strip's and is refused untouched.
rm -rf "$work/d" && mkdir "$work/d"
mkdir "$work/d/strip" && touch "$work/d/strip/0001.png" "$work/d/strip/0099.png" \
    "$work/d/strip/notes.txt" "$work/d/strip/12.png"
(cd "$work/d" && "$binary" --headless --keys '{Enter}' --screenshots strip 2>/dev/null)
[ "$(entries "$work/d/strip")" = "0001.png 0002.png 12.png notes.txt " ] ||
    fail "--screenshots left $(entries "$work/d/strip")"
for other in 20241224.png 0000.png; do
    mkdir -p "$work/d/photos" && touch "$work/d/photos/$other" "$work/d/photos/0001.png"
    said=$(cd "$work/d" && "$binary" --headless --keys '{Enter}' --screenshots photos 2>&1)
    status=$?
    [ "$status" -eq 2 ] || fail "--screenshots beside $other: exit $status"
    [ "$said" = "kvxapp: cannot keep screenshots in photos: it holds $other, not a picture this strip would write" ] ||
        fail "--screenshots beside $other: said '$said'"
    [ "$(entries "$work/d/photos")" = "$(printf '%s\n' 0001.png "$other" | LC_ALL=C sort | tr '\n' ' ')" ] ||
        fail "--screenshots beside $other: left $(entries "$work/d/photos")"
    rm -rf "$work/d/photos"
done

# Out of memory for the machine itself: the internal error, said once, and no file at all.
if ! $sanitized; then
    rm -rf "$work/d" && mkdir "$work/d"
    said=$(cd "$work/d" && env LD_PRELOAD="$alloc_shim" KVX_FAULT_ALLOC_OVER=1000000 "$binary" \
        --headless --keys "$keys" --dump-screen out.txt --screenshot out.png 2>&1)
    status=$?
    [ "$status" -eq 70 ] || fail "out of memory: exit $status, not 70"
    [ "$said" = "kvxapp: internal error: out of memory" ] || fail "out of memory: said '$said'"
    [ -z "$(entries "$work/d")" ] || fail "out of memory: left $(entries "$work/d")"
fi

[ "$failures" -eq 0 ]
