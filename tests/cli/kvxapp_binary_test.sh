#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The real binary at the shell: --help and --version succeed, a bad command line or key script
# exits 2 with a one-line message before anything runs.
kvxapp=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$kvxapp" --help) || fail "--help exits $?"
case $out in *--keys-file*) ;; *) fail "--help does not show the options" ;; esac
"$kvxapp" --version >/dev/null || fail "--version exits $?"
# Their text is all they do: a text that cannot be written is their failure, and said.
err=$("$kvxapp" --help 2>&1 >/dev/full)
[ $? -eq 1 ] || fail "--help to a full disk does not exit 1"
[ "$err" = "kvxapp: cannot write the help: No space left on device" ] || fail "--help: '$err'"
err=$("$kvxapp" --version 2>&1 >&-)
[ $? -eq 1 ] || fail "--version to a closed standard output does not exit 1"
[ "$err" = "kvxapp: cannot write the version: Bad file descriptor" ] || fail "--version: '$err'"

expect_refusal() {  # expected message, then the arguments
    message=$1
    shift
    err=$("$kvxapp" "$@" 2>&1 </dev/null >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "$* exits $status, not 2"
    [ "$err" = "$message" ] || fail "$*: said '$err', not '$message'"
}

expect_refusal "kvxapp: bad key script at character 4: unknown key name {Bogus}" \
    --headless --keys 'abc{Bogus}'
expect_refusal "kvxapp: bad key script at character 2: unclosed brace" --headless --keys 'x{Enter'
expect_refusal "kvxapp: unknown option --frobnicate (see --help)" --frobnicate
expect_refusal "kvxapp: standard input and output are not a terminal; use --headless with --keys SCRIPT"

# No display: the window host refuses rather than wait in a window nobody sees.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$kvxapp" --window 2>&1 </dev/null >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "--window without a display exits $status, not 2"
case $err in
    "kvxapp: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)") ;;
    "kvxapp: this kvxapp was built without the window host (SDL2 was not found)") ;;
    *) fail "--window without a display: said '$err'" ;;
esac
# The program installed without its window module: it says what is missing and where.
if [ "$err" != "kvxapp: this kvxapp was built without the window host (SDL2 was not found)" ]; then
    alone=$(mktemp -d)
    cp "$kvxapp" "$alone/kvxapp"
    err=$(DISPLAY=:0 "$alone/kvxapp" --window 2>&1 </dev/null >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "--window without its module exits $status, not 2"
    case $err in
        "kvxapp: the window host is not installed: no kvxapp-window.so in "*/kvxapp) ;;
        *) fail "--window without its module: said '$err'" ;;
    esac
    rm -rf "$alone"
fi

tmp=${TMPDIR:-/tmp}/kvxapp_binary_test.$$
printf 'ok{Enter}\n{Nope}\n' >"$tmp"
expect_refusal "kvxapp: bad key script at character 10: a line break is no key (write {Enter})" \
    --headless --keys-file "$tmp"
err=$(printf '\303\251{F13}' | "$kvxapp" --headless --keys-file - 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "a key script on standard input is not refused"
[ "$err" = "kvxapp: bad key script at character 2: unknown key name {F13}" ] || fail "stdin: '$err'"
rm -f "$tmp"
expect_refusal "kvxapp: cannot read the key script $tmp: No such file or directory" \
    --headless --keys-file "$tmp"

# A read-only application file is not replaced: the refusal alone, exit status 2.
dir=${TMPDIR:-/tmp}/kvxapp_binary_test_dir.$$
mkdir "$dir" && printf 'old' >"$dir/WHAT-KVX.APP" && chmod 444 "$dir/WHAT-KVX.APP"
esc28=$(printf '{Esc}%.0s' $(seq 28))
screen=$(cd "$dir" && "$kvxapp" --headless --keys "{Enter}{Enter}{Enter}$esc28" --dump-screen -)
status=$?
[ "$status" -eq 2 ] || fail "a read-only application file: exit $status, not 2"
case $screen in *"Can't write to: WHAT-KVX.APP?!"*) ;; *) fail "no refusal on the screen" ;; esac
case $screen in *Generating*) fail "'Generating' before the refusal" ;; esac
[ "$(cat "$dir/WHAT-KVX.APP")" = old ] || fail "the read-only file was changed"
chmod 644 "$dir/WHAT-KVX.APP"; rm -rf "$dir"

[ "$failures" -eq 0 ]
