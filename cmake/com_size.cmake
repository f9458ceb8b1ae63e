# SPDX-License-Identifier: GPL-2.0-or-later
# Fails when the .COM outgrows its segment and prints its size and where its data ends:
#   cmake -DCOM=KVXAPP.COM -DMAP=KVXAPP.map -P com_size.cmake
file(SIZE ${COM} size)
math(EXPR limit "0x10000 - 0x100")  # the segment less the program segment prefix
if(size GREATER limit)
  message(FATAL_ERROR "build-dos: KVXAPP.COM is ${size} bytes; a .COM holds at most ${limit}")
endif()
file(STRINGS ${MAP} bss_end REGEX "^ +0x[0-9a-f]+ +__bss_end = ")
string(REGEX MATCH "0x[0-9a-f]+" bss_end "${bss_end}")
math(EXPR spare "${limit} - ${size}")
message(STATUS "build-dos: ${COM}, ${size} bytes (${spare} to spare of ${limit}); its data ends at ${bss_end}")
