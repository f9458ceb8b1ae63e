# SPDX-License-Identifier: GPL-2.0-or-later
# The web build with Debian's emscripten: the page (src/host/web/browser) and, for the tests, the
# headless command line for node. `emcmake cmake ...` works as well; this file adds the flags
# the build is made with and the node modules Debian's emscripten looks for.
#   cmake -S . -B build-web-obj -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-emscripten.cmake
find_program(KVX_EMCC em++ REQUIRED)
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE kvx_emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT kvx_emscripten_root)
  set(kvx_emscripten_root /usr/share/emscripten)
endif()
include(${kvx_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_FLAGS_RELEASE "-O2" CACHE STRING "Flags of the web build")
# Debian's emscripten finds its node modules (acorn, terser) only here.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
