# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in
# the build folder makes skyloom_<version>_<arch>.deb.
set(SKYLOOM_PACKAGE_MAINTAINER "Skyloom developers" CACHE STRING
    "The Maintainer field of the Debian package: a name and <address>")

set(CPACK_PACKAGE_NAME skyloom)
# All four parts; CPack would drop the fourth.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Skyloom developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for aircraft flight-model data")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Skyloom edits the flight model of an aircraft, kept in .slm files: flight conditions, geometry, "
    "performance, engines, control surfaces, landing gear and the tables of aerodynamic coefficients, "
    "with undo and redo of every change. slmtool reads and writes the same files as text and JSON "
    "from the command line.")
# The package installs under /usr, where the desktop finds its entry, icons and
# MIME types; dpkg's triggers then refresh the desktop's caches.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SKYLOOM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps names the libraries' packages (Qt, the C++ runtime) at the
# versions the build used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

include(CPack)
