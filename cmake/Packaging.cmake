# The Debian package, built from the install rules with CPack:
#
#   cmake --build build && (cd build && cpack -G DEB)
#
# gives build/reelhaven_<version>_<arch>.deb with /usr/bin/reelhaven, the
# desktop entry and the hicolor icons. The runtime dependencies (Qt 6
# WebEngine and what it needs) come from dpkg-shlibdeps; the icon cache and
# the desktop database are refreshed by their packages' dpkg triggers, so
# the package has no maintainer scripts. scripts/check-package.sh builds,
# installs, runs and removes it.

if(NOT UNIX OR APPLE)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reelhaven)
set(CPACK_PACKAGE_VENDOR Reelhaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for the Reelhaven service")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens the Reelhaven service, or the page given with --url, in its own window. Built on Chromium through Qt WebEngine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME reelhaven)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Reelhaven developers <developers@reelhaven.tv>")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: from dpkg-shlibdeps on the executable (Qt 6 WebEngine, Widgets,
# Gui, Core, libX11, the C and C++ runtimes). What Qt loads at run time,
# Chromium's resource packs and locales and the xcb platform plugin, comes
# with those libraries' own packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform plugin, which the client runs on in a Wayland
# session; without it, the client uses the session's XWayland display
# where there is one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
