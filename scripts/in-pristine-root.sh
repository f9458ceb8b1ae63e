#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a shell command in a pristine Debian root, as on a new machine: a root made with
# mmdebstrap from this machine's own apt sources, holding only what a fresh machine for C++
# work ships, with a clone of this repository's HEAD in /root/kvxapp (committed work only).
#   scripts/in-pristine-root.sh 'COMMAND'      (as root; the command runs in /root/kvxapp)
# /proc, /sys, /dev (with /dev/pts and a fresh /dev/shm) and a tmpfs /tmp are mounted for Xvfb,
# the browsers, tmux and DOSBox; whatever is left running in the root is ended, everything
# mounted is unmounted at every way out, and the root is removed only once nothing is mounted
# in it.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -eq 1 ] || { echo "usage: scripts/in-pristine-root.sh 'COMMAND'" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "scripts/in-pristine-root.sh: run it as root (it mounts and chroots)" >&2; exit 2; }
command="$1"
# What a fresh Debian machine for C++ work has, beyond Debian's own important packages.
fresh_machine=build-essential,cmake,git,pkg-config,python3,libgtest-dev,googletest,ninja-build,libpng-dev,clang,ca-certificates,sudo

if ! command -v mmdebstrap >/dev/null; then
  apt-get update -qq -o DPkg::Lock::Timeout=600
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 mmdebstrap
fi
# This machine's own apt sources, as they are (one-line or deb822 files); no mirror is named here.
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$f" && sources+=("$f")
done
((${#sources[@]})) || { echo "scripts/in-pristine-root.sh: this machine has no apt sources" >&2; exit 1; }
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"

root="$(mktemp -d "${TMPDIR:-/var/tmp}/kvx-pristine.XXXXXX")"
mounted=()  # innermost last
mounts_in_root() { awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo; }
cleanup() {
  local status=$? i left
  trap - EXIT INT TERM HUP
  set +e
  # Processes started in the root (an Xvfb, a dbus daemon, an sshd a test left) keep its mounts
  # busy: they are asked to end, then made to.
  in_root() { find /proc -mindepth 2 -maxdepth 2 -name root -lname "$root" 2>/dev/null | cut -d/ -f3; }
  left=$(in_root)
  if [ -n "$left" ]; then
    kill -TERM $left 2>/dev/null
    for _ in $(seq 50); do [ -z "$(in_root)" ] && break; sleep 0.1; done
    left=$(in_root)
    [ -n "$left" ] && kill -KILL $left 2>/dev/null
  fi
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  if [ -n "$(mounts_in_root)" ]; then
    echo "scripts/in-pristine-root.sh: still mounted, so $root is kept:" >&2
    mounts_in_root >&2
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

started=$SECONDS
echo "== a pristine Debian $suite root in $root (mmdebstrap, this machine's apt sources)"
mmdebstrap --quiet --include="$fresh_machine" "$suite" "$root" "${sources[@]}"
echo "   made in $((SECONDS - started)) s"
git clone --quiet "$repo" "$root/root/kvxapp"

# Each mount is made private at once, so that nothing mounted or unmounted in the root reaches
# this machine's own /dev or /proc.
mount_in_root() {  # TARGET MOUNT-ARGUMENTS...
  local target="$root$1"
  shift
  mount "$@" "$target"
  mounted+=("$target")
  mount --make-private "$target"
}
mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sysfs
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm
mount_in_root /tmp -t tmpfs -o mode=1777,nosuid,nodev tmpfs

# In the background, waited for: a signal to this script then ends the run at once (the clean-up
# ends what runs in the root), where a command in the foreground would be waited for first.
chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root LANG=C.UTF-8 CI="${CI:-}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c "cd /root/kvxapp && $command" </dev/null &
wait $!
echo "== done in the pristine root, $((SECONDS - started)) s in all"
