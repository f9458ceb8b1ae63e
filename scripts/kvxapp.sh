#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds kvxapp (installing missing Debian packages first) and starts it with the given options.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build" kvxapp >&2
exec "$root/build/kvxapp" "$@"
