# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in
# the build folder makes skyloom_<version>_<arch>.deb.
set(SKYLOOM_PACKAGE_MAINTAINER "Skyloom developers <skyloom-developers@example.org>" CACHE STRING
    "The Maintainer field of the Debian package: a name and <address>")

set(CPACK_PACKAGE_NAME skyloom)
# All four parts; CPack would drop the fourth.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Skyloom developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for aircraft flight-model data")
# Debian shows the long description as it is given: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Skyloom edits the flight model of an aircraft, kept in .slm files: flight\n"
    "conditions, geometry, performance, engines, control surfaces, landing gear\n"
    "and the tables of aerodynamic coefficients, with undo and redo of every\n"
    "change. slmtool reads and writes the same files as text and JSON from the\n"
    "command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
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

include(GNUInstallDirs)

# What Debian asks of every package's documentation folder: the licence in
# its machine-readable form and a changelog, both compressed as dpkg expects
# (gzip -n, so the bytes do not change with the time of the build).
set(package_doc_dir ${CMAKE_BINARY_DIR}/package-doc)
file(MAKE_DIRECTORY ${package_doc_dir})
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" licence_text "${licence_text}")
string(STRIP "${licence_text}" licence_text)
file(WRITE ${package_doc_dir}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Skyloom\n"
    "\n"
    "Files: *\n"
    "Copyright: 2026 Skyloom developers\n"
    "License: Expat\n"
    " ${licence_text}\n")
# The changelog dates the release by the day it was released, in the form of RFC 2822.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${SKYLOOM_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE SKYLOOM_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# Native: the version has no Debian revision, so the changelog is changelog.gz.
file(WRITE ${package_doc_dir}/changelog
    "skyloom (${PROJECT_VERSION}) unstable; urgency=medium\n"
    "\n"
    "  * Release ${PROJECT_VERSION}.\n"
    "\n"
    " -- ${SKYLOOM_PACKAGE_MAINTAINER}  ${SKYLOOM_RELEASE_DATE_RFC2822}\n")
find_program(SKYLOOM_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${package_doc_dir}/changelog.gz
    COMMAND ${SKYLOOM_GZIP} -9nkf ${package_doc_dir}/changelog
    DEPENDS ${package_doc_dir}/changelog VERBATIM)
add_custom_target(package_doc ALL DEPENDS ${package_doc_dir}/changelog.gz)
install(FILES ${package_doc_dir}/copyright ${package_doc_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/skyloom)

# Debian keeps manual pages compressed; `cmake --install` leaves them as they
# are, and the package's staging tree has them compressed before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake)

include(CPack)
