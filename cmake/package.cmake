# `cpack` in the build directory makes a Debian package of what `cmake --install` installs,
# laid out as Debian's policy wants it (lintian checks it in CI): stripped programs,
# compressed manual pages (man/), the licence as a machine-readable copyright file and a
# compressed changelog.
set(ECLIPTA_PACKAGE_MAINTAINER "eclipta developers <maintainers@users.noreply.c-seed-42fde806.example>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eclipta)
set(CPACK_PACKAGE_VENDOR "the eclipta developers")
set(CPACK_PACKAGE_CONTACT "${ECLIPTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ECLIPTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "O-C and minimum timing for observers of eclipsing stars")
# The long description, below the summary; cpack puts the blank before each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "eclipta and its compact edition eclipta-lite are interactive console programs
that convert dates and Julian Dates, apply the heliocentric correction,
predict minima, reduce observed minima to O-C (eclipta also corrects the
ephemeris by least squares), fold brightness observations into a mean
minimum, time a minimum by the method of Kwee and van Woerden and turn visual
estimates into magnitudes. Every result also goes to the results log oc.out.
.
The companion programs, where they were built: eclipta-bjd converts times to
BJD_TDB; eclipta-plot draws O-C diagrams with model fits, folded light curves
and timed minima through gnuplot; eclipta-minima times every minimum of a
night's curve or of a space light curve with honest errors; eclipta-plan lists
the minima that can be observed from a site in the coming nights.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Pictures need gnuplot, line editing at the terminal libedit; the programs run without
# either, and libedit is opened at run time, where the dependency scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot-nox, libedit2")
# The dependencies come from the programs' libraries where dpkg-shlibdeps (dpkg-dev) is there.
find_program(ECLIPTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ECLIPTA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

# The copyright file is the licence in Debian's machine-readable form, made from LICENSE so
# that the two cannot differ; the changelog is the version's one entry.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licence_terms "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n$" "" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n" "\n " licence_terms "${licence_terms}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: eclipta

Files: *
Copyright: 2026 the eclipta developers
License: BSD-3-Clause
 ${licence_terms}
")
file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog
"eclipta (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${ECLIPTA_PACKAGE_MAINTAINER}  Thu, 24 Dec 2026 12:00:00 +0000
")
find_program(ECLIPTA_GZIP gzip)
if(ECLIPTA_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
                     COMMAND ${ECLIPTA_GZIP} -9nc ${PROJECT_BINARY_DIR}/debian/changelog >
                             ${PROJECT_BINARY_DIR}/debian/changelog.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)
