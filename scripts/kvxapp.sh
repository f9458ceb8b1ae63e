#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds kvxapp and its window module (installing the missing Debian packages that building and
# running need, and nothing the tests need) and starts it with the given options. Afterwards
# `cmake --install build` installs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" >&2
"$root/scripts/configure.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program's target brings in the window module; the tests stay unbuilt even in a build
# folder that scripts/test.sh configured with them.
ninja -C "$root/build" kvxapp >&2
exec "$root/build/kvxapp" "$@"
