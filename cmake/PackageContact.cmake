# PackageContact: who answers for the package (its Maintainer line and the metadata's
# update_contact). A packager sets RD_PACKAGE_CONTACT ("Name <address>"); without it the
# contact is the packager's own DEBFULLNAME and DEBEMAIL, as the Debian tools take them, else
# the author of the commit being built: a person who made what the package holds.
# A build folder configured before this keeps the old made-up address; let it go.
if(RD_PACKAGE_CONTACT STREQUAL "Rescue Drive developers <rescue-drive@example.org>")
  unset(RD_PACKAGE_CONTACT CACHE)
endif()
set(default_contact "")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if("$ENV{DEBEMAIL}" MATCHES "<")
    set(default_contact "$ENV{DEBEMAIL}")
  elseif(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(default_contact "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
endif()
find_package(Git QUIET)
if(default_contact STREQUAL "" AND GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 "--format=%an <%ae>"
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE default_contact
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(default_contact STREQUAL "")
  set(default_contact "Rescue Drive developers <rescue-drive@localhost>")
  message(WARNING "No contact known for the package: set RD_PACKAGE_CONTACT=\"Name <address>\"")
endif()
set(RD_PACKAGE_CONTACT "${default_contact}"
    CACHE STRING "Who answers for the package, \"Name <address>\" (its Maintainer line)")
string(REGEX REPLACE "^.*<([^>]*)>.*$" "\\1" RD_UPDATE_CONTACT "${RD_PACKAGE_CONTACT}")

