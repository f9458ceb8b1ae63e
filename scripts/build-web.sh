#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the program for the browser with Debian's emscripten: a static site in build-web/
# (index.html, page.js, kvxapp.js, kvxapp.wasm, the manifest, the icons and a service worker)
# that any static file server can serve. With --node it
# also builds build-web-node/kvxapp.js, the headless command line for node, which the tests
# compare with the native build. Works offline: no emscripten ports (no SDL, no libpng); the
# page draws the frame renderer's pixels on a canvas. The terminal host and the PNG writer are
# left out. Objects and the generated ninja file live in build-web-obj/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
node_too=false
for argument in "$@"; do
  case "$argument" in
    --node) node_too=true ;;
    -h | --help)
      echo "usage: scripts/build-web.sh [--node]"
      exit 0
      ;;
    *)
      echo "build-web.sh: unknown argument $argument" >&2
      exit 2
      ;;
  esac
done

if ! command -v em++ >/dev/null || ! command -v ninja >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq emscripten ninja-build
fi
# Debian's emscripten finds its node modules (acorn, terser) only here.
export NODE_PATH=/usr/share/nodejs

obj="$root/build-web-obj"
site="$root/build-web"
mkdir -p "$obj" "$site"

# The program and the machine, as every host links them.
program_dirs=(src/pc src/ui src/fields src/screen src/detect src/app src/host/common)
sources() { (cd "$root" && find "$@" -maxdepth 3 -name '*.cpp' | LC_ALL=C sort); }
mapfile -t program < <(sources "${program_dirs[@]}")
mapfile -t web < <(cd "$root" && find src/host/web -maxdepth 1 -name '*.cpp' | LC_ALL=C sort
                   sources src/host/web/browser)
# The command line's parser reads the page's options; it names the terminal's colour modes.
web+=(src/cli/command_line.cpp src/host/terminal/colour_mode.cpp)
mapfile -t node < <(sources src/cli src/host/headless src/host/web/node src/reader)
node+=(src/main.cpp src/host/screenshot/screenshot_strip.cpp src/host/terminal/colour_mode.cpp)

# The built-in fonts, converted from Debian's console fonts as in the CMake build (the tool
# rewrites the file only when its content changes).
fonts_cpp="$obj/rom_fonts_generated.cpp"
python3 "$root/tools/make_rom_fonts.py" --root "$root" \
  --fonts "${KVX_CONSOLE_FONTS:-/usr/share/consolefonts}" --output "$fonts_cpp" >/dev/null
fonts_o="$obj/rom_fonts_generated.o"

version="$(sed -n 's/^project(kvxapp VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
compile_flags="-std=c++20 -O2 -fexceptions -Wall -Wextra -I$root/src -DKVX_VERSION=\\\"$version\\\""
web_link="-O2 -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1"
web_link+=" -sENVIRONMENT=web -sASYNCIFY_IMPORTS=kvx_wait_ms"
web_link+=" -sEXPORTED_FUNCTIONS=_main,_kvx_key_event,_kvx_paste,_kvx_audio_start,_kvx_audio_render"
web_link+=" -sEXPORTED_RUNTIME_METHODS=ccall,HEAPF32"
web_link+=" --js-library $root/src/host/web/browser/page_bridge.js"
node_link="-O2 -fexceptions -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1"
node_link+=" -sALLOW_MEMORY_GROWTH=1"

# The reader's page (read.html): the application file reader alone, a small module of its own
# (reader.js, reader.wasm) that runs no machine; of the PC it takes the code page 437 table.
mapfile -t reader < <(sources src/reader)
reader+=(src/pc/code_page_437.cpp)
reader_link="-O2 -fexceptions -sMODULARIZE=1 -sEXPORT_NAME=createReader -sENVIRONMENT=web"
reader_link+=" -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,HEAPU8"
reader_link+=" -sEXPORTED_FUNCTIONS=_malloc,_free,_kvx_reader_clear,_kvx_reader_add"
reader_link+=",_kvx_reader_largest_file,_kvx_reader_table,_kvx_reader_csv"

ninja_file="$obj/build.ninja"
object_of() { printf ' %s' "${@/#/$obj/}" | sed 's/\.cpp/.o/g'; }
declare -A compiled=()
compile_each() {
  for source in "$@"; do
    [ -n "${compiled[$source]:-}" ] && continue
    compiled[$source]=1
    echo "build $obj/${source%.cpp}.o: cxx $root/$source"
  done
}
compile_each "${program[@]}" "${web[@]}" >"$ninja_file.compile"
compile_each "${reader[@]}" >>"$ninja_file.compile"
$node_too && compile_each "${node[@]}" >>"$ninja_file.compile"
{
  # ninja's log and dependency database stay with the objects, out of the source tree.
  echo "builddir = $obj"
  echo "rule cxx"
  echo "  command = em++ $compile_flags -MMD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  echo "rule link"
  echo "  command = em++ \$in -o \$out \$flags"
  echo "  description = link \$out"
  echo "rule copy"
  echo "  command = cp \$in \$out"
  cat "$ninja_file.compile"
  echo "build $fonts_o: cxx $fonts_cpp"
  echo "build $site/kvxapp.js | $site/kvxapp.wasm: link$(object_of "${program[@]}" "${web[@]}") $fonts_o" \
       "| $root/src/host/web/browser/page_bridge.js"
  echo "  flags = $web_link"
  # The page, its manifest and the icons made from the title picture (tools/make_icons.sh).
  for page_file in index.html page.js manifest.webmanifest; do
    echo "build $site/$page_file: copy $root/src/host/web/site/$page_file"
    echo "default $site/$page_file"
  done
  for size in 32 192 512; do
    echo "build $site/kvxapp-$size.png: copy $root/data/icons/kvxapp-$size.png"
    echo "default $site/kvxapp-$size.png"
  done
  echo "default $site/kvxapp.js"
  # The reader's page.
  echo "build $site/reader.js | $site/reader.wasm: link$(object_of "${reader[@]}")"
  echo "  flags = $reader_link"
  echo "build $site/read.html: copy $root/src/reader/web/read.html"
  echo "default $site/reader.js $site/read.html"
  if $node_too; then
    echo "build $root/build-web-node/kvxapp.js | $root/build-web-node/kvxapp.wasm: link$(object_of "${program[@]}" "${node[@]}") $fonts_o"
    echo "  flags = $node_link"
    echo "default $root/build-web-node/kvxapp.js"
  fi
} >"$ninja_file.new"
mv "$ninja_file.new" "$ninja_file"
rm "$ninja_file.compile"
mkdir -p "$root/build-web-node"
ninja -C "$obj" -f "$ninja_file" -j "${KVX_JOBS:-6}"

# The service worker keeps every file of the site for use offline, under a cache named by a
# digest of their content: a new build's page replaces the old cache. (Any file in the site
# counts, so pages others add are kept too.)
mapfile -t site_files < <(cd "$site" && find . -maxdepth 1 -type f ! -name service-worker.js \
                          -printf '%f\n' | LC_ALL=C sort)
site_version=$(cd "$site" && cat "${site_files[@]}" | sha256sum | cut -c1-16)
site_list=$(printf '"%s", ' "${site_files[@]}")
sed -e "s/@VERSION@/$site_version/" -e "s/@FILES@/[${site_list%, }]/" \
  "$root/src/host/web/site/service_worker.js" >"$site/service-worker.js.new"
if cmp -s "$site/service-worker.js.new" "$site/service-worker.js"; then
  rm "$site/service-worker.js.new"
else
  mv "$site/service-worker.js.new" "$site/service-worker.js"
fi
echo "build-web.sh: the site is in $site (serve it with: cd build-web && python3 -m http.server)"
