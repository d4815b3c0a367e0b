# Hardening: release builds take the flags Debian's own packages are built with, as
# dpkg-buildflags gives them with every hardening feature on (stack protector, fortified
# functions, full RELRO with immediate binding, format checks) and PIE. The optimisation and
# debug flags stay the build type's. Sanitizer builds are RelWithDebInfo and go without.
option(RD_HARDENING "Build Release with the hardening flags of dpkg-buildflags" ON)
if(RD_HARDENING)
  find_program(RD_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT RD_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags (dpkg-dev) not found: the Release build is not hardened")
    return()
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  set(hardening_flags "")
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the source folder, so its -ffile-prefix-map keeps that path out of the program.
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" "${RD_DPKG_BUILDFLAGS}" --get ${kind}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE flags
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      if(kind STREQUAL "LDFLAGS")
        add_link_options("$<$<CONFIG:Release>:${flag}>")
      else()
        add_compile_options("$<$<CONFIG:Release>:${flag}>")
      endif()
    endforeach()
  endforeach()
endif()
