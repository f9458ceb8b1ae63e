#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds kvxapp (installing the missing Debian packages that building and running need) and
# starts it with the given options. Afterwards `cmake --install build` installs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build" >&2
exec "$root/build/kvxapp" "$@"
