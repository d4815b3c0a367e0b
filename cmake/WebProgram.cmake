# WebProgram: how the browser build links: WebGL 2, a growing heap, fetch, the browser's storage
# for saves, and the game's data and font packed beside the program.
set(RD_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
target_link_options(rescue-drive PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=callMain,FS
  # SDL's web audio calls these from its JavaScript without asking the linker for them.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
  "--js-library=${PROJECT_SOURCE_DIR}/web/library-pixel-ratio.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${RD_WEB_FONT}@/fonts/DejaVuSans.ttf"
)
set_target_properties(rescue-drive PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/library-pixel-ratio.js;${PROJECT_SOURCE_DIR}/web/library-functions.json")
