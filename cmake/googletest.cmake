# GoogleTest for the unit tests: the installed package (Debian: libgtest-dev) or else its
# sources (Debian: googletest, in /usr/src/googletest), built here with their own warnings
# off so that -Werror stays ours. Sets ECLIPTA_GTEST when GTest::gtest_main is there.
set(ECLIPTA_GTEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest sources, built when no installed GoogleTest is found")
set(ECLIPTA_GTEST OFF)
find_package(GTest QUIET)
if(GTest_FOUND)
  set(ECLIPTA_GTEST ON)
elseif(EXISTS ${ECLIPTA_GTEST_SOURCES}/CMakeLists.txt)
  message(STATUS "GoogleTest: building the sources in ${ECLIPTA_GTEST_SOURCES}")
  block()
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    set(CMAKE_POLICY_DEFAULT_CMP0069 NEW) # link-time optimization as for the rest
    add_subdirectory(${ECLIPTA_GTEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endblock()
  set_property(TARGET gtest gtest_main APPEND PROPERTY COMPILE_OPTIONS -w)
  set(ECLIPTA_GTEST ON)
endif()
if(ECLIPTA_GTEST)
  include(GoogleTest)
endif()
