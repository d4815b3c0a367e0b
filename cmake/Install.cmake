# Install: the program, its data, the desktop entry, icon, metadata, manual page, copyright and
# changelog, and the Debian package CPack makes of them (cpack -G DEB in the build folder).
set(RD_APP_ID org.rescuedrive.RescueDrive)
set(RD_DESKTOP_DIR "${PROJECT_SOURCE_DIR}/desktop")
include("${CMAKE_CURRENT_LIST_DIR}/PackageContact.cmake")

install(TARGETS rescue-drive RUNTIME DESTINATION "${RD_PROGRAM_INSTALL_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${RD_DATA_INSTALL_DIR}")
install(FILES "${RD_DESKTOP_DIR}/${RD_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
set(RD_HOMEPAGE "https://rescuedrive.org"
    CACHE STRING "Home page of the game; its screenshots/driving.png is the metadata's picture")
configure_file("${RD_DESKTOP_DIR}/${RD_APP_ID}.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/${RD_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${RD_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${RD_DESKTOP_DIR}/rescue-drive.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${RD_DESKTOP_DIR}/copyright" DESTINATION "${RD_DOC_INSTALL_DIR}")

# The manual page comes from the program itself, so it follows every flag added or changed;
# it is installed compressed, without a name or time in the gzip header.
set(RD_MAN_PAGE "${PROJECT_BINARY_DIR}/rescue-drive.6")
add_custom_command(
  OUTPUT "${RD_MAN_PAGE}" "${RD_MAN_PAGE}.gz"
  COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:rescue-drive>" "-DOUTPUT=${RD_MAN_PAGE}"
          -P "${CMAKE_CURRENT_LIST_DIR}/WriteManPage.cmake"
  DEPENDS rescue-drive "${CMAKE_CURRENT_LIST_DIR}/WriteManPage.cmake"
  COMMENT "Writing the manual page rescue-drive.6"
  VERBATIM)
# The changelog is made from the release notes, NEWS.
set(RD_CHANGELOG "${PROJECT_BINARY_DIR}/changelog.gz")
add_custom_command(
  OUTPUT "${RD_CHANGELOG}"
  COMMAND "${CMAKE_COMMAND}" "-DNEWS=${PROJECT_SOURCE_DIR}/NEWS" "-DOUTPUT=${RD_CHANGELOG}"
          -DPACKAGE=rescue-drive "-DMAINTAINER=${RD_PACKAGE_CONTACT}"
          -P "${CMAKE_CURRENT_LIST_DIR}/WriteChangelog.cmake"
  DEPENDS "${PROJECT_SOURCE_DIR}/NEWS" "${CMAKE_CURRENT_LIST_DIR}/WriteChangelog.cmake"
  COMMENT "Writing the changelog from NEWS"
  VERBATIM)
add_custom_target(rd_man_page ALL DEPENDS "${RD_MAN_PAGE}" "${RD_CHANGELOG}")
install(FILES "${RD_MAN_PAGE}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${RD_CHANGELOG}" DESTINATION "${RD_DOC_INSTALL_DIR}")

# The Debian package: installed under /usr; its library dependencies are read off the binary
# by dpkg-shlibdeps. What it opens at run time without linking is named by hand: the font
# (found through fontconfig) and OpenGL with EGL (loaded by SDL for the window and pictures).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rescue-drive)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${RD_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D arcade driving game with emergency vehicles")
# One line each as the control file shows it: lintian wants them under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Drive a fire truck, an ambulance, an emergency car or a police car along an"
       "endless road through traffic. Switch the siren on and the traffic gives way;"
       "reach the accident site before the time runs out."
       ""
       "Four cities of ten levels, three missions a level, and a car shop of timed"
       "upgrades paid with the coins and diamonds collected on the road. Driving uses"
       "fuel, which refills over real time. Plays with the keyboard, a game controller,"
       "the mouse or a touch screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RD_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
# A GL driver for the window, which a machine with a graphics card brings itself; notify-send
# and systemd-run for the fuel-full reminder, which falls back to the game's own without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libnotify-bin, systemd")
find_package(Git QUIET)
configure_file("${CMAKE_CURRENT_LIST_DIR}/CPackDate.cmake.in"
               "${PROJECT_BINARY_DIR}/CPackDate.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackDate.cmake")
include(CPack)
