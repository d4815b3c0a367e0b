# BuildTreeAssets: every program of the build tree finds the game's data as an installed one
# would, through an assets/ link beside it (edits to assets/ show at once, no copy to refresh).

# Links <source>/assets beside each executable made in DIR and the folders below it.
function(rd_link_assets_beside_programs dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(output ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT output)
      get_property(output DIRECTORY "${dir}" PROPERTY BINARY_DIR)
    endif()
    file(MAKE_DIRECTORY "${output}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${output}/assets" SYMBOLIC)
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    rd_link_assets_beside_programs("${subdir}")
  endforeach()
endfunction()
