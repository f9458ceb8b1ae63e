# SPDX-License-Identifier: GPL-2.0-or-later
# The DOS .COM: the program's own code with the DOS runtime (src/dos) in place of the emulated
# PC, as 16-bit code for a 386 or later. g++ -m16 writes 32-bit code that runs in real mode;
# nasm writes the start-up and the real-mode entry points; GNU ld lays it all out as a .COM
# (ld.lld cannot write raw binaries).
#   cmake -S . -B build-dos -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-dos16.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(KVX_DOS16 TRUE)

set(CMAKE_CXX_COMPILER g++)
find_program(CMAKE_LINKER NAMES ld.bfd ld REQUIRED)
set(CMAKE_ASM_NASM_OBJECT_FORMAT elf32)
# Never the host's libc or libgcc: the runtime in src/dos has all the program needs. A compiler
# check can only compile, not link.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector -nostdlib -ffunction-sections -fdata-sections")
# A .COM holds at most one segment: built for size.
set(CMAKE_CXX_FLAGS_RELEASE "-Os" CACHE STRING "Flags of the DOS build")
# The linker script and map come from the target's link options (src/dos/CMakeLists.txt).
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_LINKER> -m elf_i386 <LINK_FLAGS> -o <TARGET> <OBJECTS> --start-group <LINK_LIBRARIES> --end-group")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
