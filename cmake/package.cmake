# `cpack` in the build directory makes a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eclipta)
set(CPACK_PACKAGE_VENDOR "the eclipta developers")
set(CPACK_PACKAGE_CONTACT "the eclipta developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "O-C and minimum timing for observers of eclipsing stars")
set(CPACK_PACKAGE_DESCRIPTION "Interactive console programs (eclipta and its compact edition \
eclipta-lite) that convert dates, predict minima, reduce observed minima to O-C with a \
correction of the ephemeris, time a minimum by the method of Kwee and van Woerden and turn \
visual estimates into magnitudes.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The dependencies come from the programs' libraries where dpkg-shlibdeps (dpkg-dev) is there.
find_program(ECLIPTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ECLIPTA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
include(CPack)
