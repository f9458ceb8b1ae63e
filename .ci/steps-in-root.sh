#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What CI does on the new machine, in the clone (see .ci/run).
set -euo pipefail
step() { echo "== $* ($SECONDS s)"; }

step "the README's first command: scripts/kvxapp.sh --version"
scripts/kvxapp.sh --version

step "a headless run writes a Courier's application"
mkdir -p /tmp/headless && cd /tmp/headless
screen=$(/root/kvxapp/build/kvxapp --headless --clock 1991-05-21T09:04:07.02 --dump-screen - \
  --keys '{Enter}{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}')
grep -qF "Generating BL-KVX.APP, done." <<<"$screen" || { echo "$screen"; exit 1; }
grep -qF "JOHN DOE" BL-KVX.APP || { cat BL-KVX.APP; exit 1; }
cd /root/kvxapp

step "the README's second command: scripts/test.sh"
scripts/test.sh
step "done"
