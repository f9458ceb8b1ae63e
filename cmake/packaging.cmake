# SPDX-License-Identifier: GPL-2.0-or-later
# `cpack -G DEB` in the build folder: two Debian packages of what `cmake --install` puts in place
# (docs/package.md), their library dependencies found by dpkg-shlibdeps (dpkg-dev):
#   kvxapp         the program and its man page (the component `program`, every install's
#                  default): what a terminal, a script or an ssh door needs, no window system;
#   kvxapp-window  the window module with the desktop entry, the icons and the metainfo (the
#                  component `window`): SDL2 and the desktop's libraries come with it.
# Neither has maintainer scripts: no conffiles, and no public library for ldconfig (the module
# is kept where cpack adds no ldconfig calls for it: KVX_WINDOW_MODULE_DIR).
set(KVX_PACKAGE_MAINTAINER "kvxapp developers <kvxapp-developers@example.org>"
    CACHE STRING "The packages' Maintainer: a name and an address")

# The man page and the changelog gzipped, as Debian keeps them.
function(kvx_gzipped source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${source} ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()
kvx_gzipped(${PROJECT_SOURCE_DIR}/kvxapp.1 ${CMAKE_BINARY_DIR}/kvxapp.1.gz)
kvx_gzipped(${PROJECT_SOURCE_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_target(kvx_gzipped_docs ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/kvxapp.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/kvxapp.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Each package carries the copyright file and the changelog in its own doc folder.
set(kvx_package_docs ${PROJECT_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${kvx_package_docs} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvxapp)
# The door (docs/door.md): its page and the sshd settings of a user whose login is the program.
install(FILES ${PROJECT_SOURCE_DIR}/docs/door.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvxapp)
install(FILES ${PROJECT_SOURCE_DIR}/data/examples/sshd-door.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvxapp/examples)
if(TARGET kvxapp_window)
  install(FILES ${kvx_package_docs} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvxapp-window
          COMPONENT window)
endif()

set(CPACK_PACKAGE_NAME kvxapp)
set(CPACK_PACKAGE_VENDOR "kvxapp developers")
set(CPACK_PACKAGE_CONTACT "${KVX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KVX_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kvxapp)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
# libpng is opened only when the first picture is written (src/host/screenshot), and giflib
# when a GIF is recorded (src/host/recording), so dpkg-shlibdeps cannot see them in the binary.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "libpng16-16, libgif7")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "KVX Application Generator, a DOS form program on an emulated VGA PC
A full-screen DOS program from the VGA days, rebuilt to run on Linux as it
ran on a PC: it reports on the machine, fades its title picture in and out,
takes the applicant through the group's membership form and writes the
application file. It runs in a terminal, headless from a key script, or in a
desktop window with the package kvxapp-window.")
if(TARGET kvxapp_window)
  list(APPEND CPACK_COMPONENTS_ALL window)
  # Suggested, not recommended: apt installs recommendations, and a terminal-only install
  # would then bring the window system after all.
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS kvxapp-window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME kvxapp-window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION x11)
  # The module runs inside this very build's program, which exports the machine to it.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "kvxapp (= ${PROJECT_VERSION})")
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION
      "KVX Application Generator in a desktop window
The window host of kvxapp, loaded for kvxapp --window: the emulated PC's
VGA picture in an SDL2 window at its 70 Hz, square or stretched to 4:3, with
the PC speaker's sound. It brings the desktop entry, which starts the program
in the home folder, and the program's icons and metainfo.")
endif()
include(CPack)
