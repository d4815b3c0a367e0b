# InstallLayout: where an install puts the program and its data (GNUInstallDirs), and the step
# from one to the other that the program follows at run time.
include(GNUInstallDirs)

# Debian puts games in games/ of the prefix (/usr/games), which is on every user's PATH there.
set(RD_PROGRAM_INSTALL_DIR games
    CACHE STRING "Folder of the installed program, relative to the prefix (bin for a plain one)")
set(RD_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/rescue-drive")
set(RD_DOC_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/doc/rescue-drive")
# Relative, so the installed tree works under whatever prefix it lands in.
file(RELATIVE_PATH RD_DATA_FROM_BINARY "${CMAKE_INSTALL_PREFIX}/${RD_PROGRAM_INSTALL_DIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/rescue-drive")
