# SPDX-License-Identifier: GPL-2.0-or-later
# What the tests and benchmarks need beyond the program: when it is missing, configure stops
# with the Debian package that holds it and the command that installs it, not CMake's bare
# "package not found".
#   kvx_needs(FOUND_VARIABLE "what needs it" debian-package...)
function(kvx_needs found purpose)
  if(NOT ${found})
    list(JOIN ARGN " " packages)
    message(FATAL_ERROR "${purpose} need Debian's ${packages}, which is not installed: "
                        "scripts/install-deps.sh --tests installs what the tests need.")
  endif()
endfunction()
