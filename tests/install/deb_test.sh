#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# `cpack -G DEB` makes the two packages of one build, kvxapp and kvxapp-window: each holds its
# own files, lintian finds no error and no warning in them, a terminal-only install (kvxapp
# alone) brings no window-system library, both run as installed, and `dpkg -r` then `dpkg -P`
# leave nothing behind. Installing needs root: CI installs into the system (scripts/test.sh);
# elsewhere root installs into a dpkg database of the test's own under WORK_DIR (the libraries
# depended on are the system's), and anyone else only unpacks the packages.
#   deb_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$(realpath "$1")" work="$(realpath -m "$2")"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
program_deb=$(ls "$work"/kvxapp_*.deb)
window_deb=$(ls "$work"/kvxapp-window_*.deb)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# What comes with SDL2 and the desktop: none of it may come with the program alone.
window_packages='^(libsdl|libx11|libxcb|libxext|libxkbcommon|libwayland|libdecor|libgl1|libegl|libgbm|libdrm|mesa|libasound|libpulse)'
window_libraries='lib(SDL2|X11|xcb|Xext|xkbcommon|wayland|decor|GL|EGL|gbm|drm|asound|pulse)[.-]'

# Each package holds its files and none of the other's.
contents() { dpkg-deb -c "$1" | awk '{print $6}'; }
holds() {  # DEB FILE...: the package holds each FILE
  local deb=$1 listing
  shift
  listing=$(contents "$deb")
  for file in "$@"; do
    grep -qx "$file" <<<"$listing" || fail "$(basename "$deb") holds no $file"
  done
}
holds "$program_deb" ./usr/bin/kvxapp ./usr/share/man/man1/kvxapp.1.gz \
  ./usr/share/doc/kvxapp/copyright ./usr/share/doc/kvxapp/changelog.gz
module=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kvxapp/kvxapp-window.so
holds "$window_deb" "$module" ./usr/share/applications/kvxapp.desktop \
  ./usr/share/metainfo/kvxapp.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/kvxapp.png \
  ./usr/share/doc/kvxapp-window/copyright ./usr/share/doc/kvxapp-window/changelog.gz
extra=$(contents "$program_deb" | grep -E '\.so$|/applications/|/metainfo/|/icons/' || true)
[ -z "$extra" ] || fail "kvxapp holds the window's files: $extra"
grep -q /bin/ <(contents "$window_deb") && fail "kvxapp-window holds a program of its own"

# The packages' own fields: no window-system library for the program; the module wants its
# very program; neither runs a maintainer script (no conffiles, no public libraries).
program_depends=$(dpkg-deb -f "$program_deb" Depends)
grep -qE "(^|, )libpng" <<<"$program_depends" || fail "kvxapp does not depend on libpng: '$program_depends'"
window_depends=$(dpkg-deb -f "$window_deb" Depends)
version=$(dpkg-deb -f "$program_deb" Version)
for wanted in "kvxapp (= $version)" libsdl2; do
  grep -qF "$wanted" <<<"$window_depends" || fail "kvxapp-window does not depend on $wanted: '$window_depends'"
done
for deb in "$program_deb" "$window_deb"; do
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vxE '\./|\./control|\./md5sums' || true)
  [ -z "$scripts" ] || fail "$(basename "$deb") has control files beyond control and md5sums: $scripts"
done
# The changelog's newest entry is this version.
zcat <(dpkg-deb --fsys-tarfile "$program_deb" | tar -xO ./usr/share/doc/kvxapp/changelog.gz) \
  >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's newest entry is $changelog_version, the package's version $version"

# lintian: no error and no warning (its informational notes are not failures).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --tag-display-limit 0 "$program_deb" "$window_deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds faults in the packages"; }
elif [ "${CI:-}" = true ]; then
  fail "lintian is not installed (scripts/install-deps.sh --tests installs it)"
else
  echo "lintian is not installed: the packages are not checked by it"
fi

# The package names in a Depends field: every alternative, without versions or architectures.
names_in() { sed 's/([^)]*)//g; s/\[[^]]*\]//g; s/:[a-z0-9]*//g; s/[,|]/ /g' <<<"$1"; }
# The packages that a package depending on DEPENDS brings, as this system's dpkg database
# knows them.
dependency_closure() {
  local -A seen=()
  local queue more name fields
  read -ra queue <<<"$(names_in "$1")"
  while ((${#queue[@]})); do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$name]:-}" ] && continue
    seen[$name]=1
    fields=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$name" 2>/dev/null) || continue
    read -ra more <<<"$(names_in "$fields")"
    queue+=("${more[@]}")
  done
  printf '%s\n' "${!seen[@]}"
}
brought=$(dependency_closure "$program_depends" | grep -E "$window_packages" | paste -sd' ' || true)
[ -z "$brought" ] || fail "installing kvxapp brings the window system's $brought"
# The check sees what the window's package brings.
dependency_closure "$window_depends" | grep -q '^libsdl2' ||
  fail "the dependency closure does not find SDL2 even behind kvxapp-window"

# The title waits for a key once the key script has run out: status 3. libpng, which the
# program opens for its first picture, came with the package's dependencies.
runs_headless() {
  local status=0
  rm -f "$work/title.png"
  "$1" --headless --clock 1991-05-21T09:04:07.02 --keys '{Enter}' --screenshot "$work/title.png" \
    2>/dev/null || status=$?
  [ "$status" -eq 3 ] || fail "$1 from the package ended with status $status, not 3"
  [ "$(head -c 4 "$work/title.png" 2>/dev/null | od -An -c | tr -d ' ')" = "211PNG" ] ||
    fail "$1 from the package wrote no PNG picture"
}
window_says() {  # PROGRAM TEXT: --window with no display says TEXT
  local message
  message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --window 2>&1 || true)
  [[ $message == *"$2"* ]] || fail "$1 --window says '$message', not '$2'"
}
# The program alone: it runs, maps no window-system library, and --window says what is missing.
terminal_only() {
  runs_headless "$1"
  local mapped
  mapped=$(ldd "$1" | grep -E "$window_libraries" || true)
  [ -z "$mapped" ] || fail "kvxapp alone links the window system's $mapped"
  window_says "$1" "the window host is not installed"
}

if [ "$(id -u)" -ne 0 ]; then
  dpkg-deb -x "$program_deb" "$work/root"
  terminal_only "$work/root/usr/bin/kvxapp"
  dpkg-deb -x "$window_deb" "$work/root"
  window_says "$work/root/usr/bin/kvxapp" "no display"
else
  if [ "${CI:-}" = true ]; then
    root="" dpkg=(dpkg)
  else
    root="$work/root"
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    dpkg=(dpkg --root="$root" --force-depends)
  fi
  dpkg_does() { "${dpkg[@]}" "$@" >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg $* failed"; }; }
  status_of() { dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null || true; }
  files=$( (contents "$program_deb"; contents "$window_deb") | grep -v '/$' | sed 's/^\.//')

  dpkg_does -i "$program_deb"
  dpkg-query --admindir="$root/var/lib/dpkg" -s kvxapp | grep -qxF "Depends: $program_depends" ||
    fail "the installed kvxapp does not depend on what its package says"
  terminal_only "$root/usr/bin/kvxapp"
  [ -s "$root/usr/share/man/man1/kvxapp.1.gz" ] || fail "the man page is not installed"
  dpkg_does -i "$window_deb"
  runs_headless "$root/usr/bin/kvxapp"
  window_says "$root/usr/bin/kvxapp" "no display"

  dpkg_does -r kvxapp-window kvxapp
  for package in kvxapp kvxapp-window; do
    state=$(status_of "$package")
    [ -z "$state" ] || [ "$state" = "un " ] || fail "after dpkg -r $package is in state '$state'"
  done
  dpkg_does -P kvxapp-window kvxapp
  for file in $files; do
    [ ! -e "$root$file" ] || fail "dpkg -r and -P left $file"
  done
  for folder in /usr/share/doc/kvxapp /usr/share/doc/kvxapp-window "${module%/*}"; do
    [ ! -e "$root${folder#.}" ] || fail "dpkg -r and -P left ${folder#.}"
  done
  [ -z "$(status_of kvxapp)$(status_of kvxapp-window)" ] || fail "dpkg still knows the packages after dpkg -P"
fi
[ "$failed" -eq 0 ] && echo "deb_test: $(basename "$program_deb") and $(basename "$window_deb") install, run and go"
exit "$failed"
