# InstallLayout: where an install puts the program and its data (GNUInstallDirs), and the step
# from one to the other that the program follows at run time.
include(GNUInstallDirs)

set(RD_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/rescue-drive")
# Relative, so the installed tree works under whatever prefix it lands in.
file(RELATIVE_PATH RD_DATA_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/rescue-drive")
