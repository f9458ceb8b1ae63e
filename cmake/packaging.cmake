# SPDX-License-Identifier: GPL-2.0-or-later
# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install` puts in place,
# its library dependencies found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_PACKAGE_NAME kvxapp)
set(CPACK_PACKAGE_VENDOR "kvxapp developers")
set(CPACK_PACKAGE_CONTACT "kvxapp developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "KVX Application Generator, a DOS form program on an emulated VGA PC")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen DOS program from the VGA days, rebuilt to run on Linux as it ran on a PC, in a terminal or a desktop window.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpng is opened only when the first picture is written (src/host/screenshot), and giflib
# when a GIF is recorded (src/host/recording), so dpkg-shlibdeps cannot see them in the binary.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng16-16, libgif7")
set(CPACK_STRIP_FILES ON)
include(CPack)
