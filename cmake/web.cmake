# The browser build (scripts/web): emscripten, with the libraries built from Debian's source packages into
# YOI_WEB_PREFIX. Imported targets under the names the desktop build finds, so the layers link as they do there.
set(YOI_WEB_PREFIX "" CACHE PATH "where scripts/web installed the libraries built for the browser")
if(NOT YOI_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DYOI_WEB_PREFIX (scripts/web build sets it)")
endif()
# C++ exceptions carry the game's error messages (a damaged save, a broken content file), as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(yoi_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files ${YOI_WEB_PREFIX}/lib/${lib})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${YOI_WEB_PREFIX}/include;${YOI_WEB_PREFIX}/include/SDL2")
endfunction()
yoi_web_library(SDL2::SDL2 libSDL2.a)
yoi_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a)
yoi_web_library(SDL2_image::SDL2_image libSDL2_image.a libpng16.a libz.a)
yoi_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
yoi_web_library(box2d::box2d libbox2d.a)
yoi_web_library(SQLite::SQLite3 libsqlite3.a)
yoi_web_library(double-conversion::double-conversion libdouble-conversion.a)
yoi_web_library(nlohmann_json::nlohmann_json)  # headers only, copied from Debian's package
add_library(PkgConfig::FC INTERFACE IMPORTED GLOBAL)  # no fontconfig: the page carries its font
yoi_web_library(PkgConfig::ICU libicui18n.a libicuuc.a libicudata.a)  # its data: a file beside the content

# The two programs from the one main: the page (the window as a canvas, saves in IndexedDB) and the headless
# driver for node (the real file system, for scripts and CI).
function(yoi_web_programs)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=5242880
    # SDL_mixer's audio needs these two of emscripten's own functions (a file: a "$" never meets a shell)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json)
  add_executable(yoimachi-web src/app/main.cpp)
  target_link_libraries(yoimachi-web PRIVATE yoi_app yoi_game)
  set_target_properties(yoimachi-web PROPERTIES OUTPUT_NAME yoimachi SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${YOI_WEB_OUT}/web)
  target_link_options(yoimachi-web PRIVATE ${common} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${YOI_WEB_OUT}/pack/content@/content" "SHELL:--preload-file ${YOI_WEB_OUT}/pack/font@/font"
    "SHELL:--preload-file ${YOI_WEB_OUT}/pack/icu@/icu")
  set_property(TARGET yoimachi-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  add_executable(yoimachi-node src/app/main.cpp)
  target_link_libraries(yoimachi-node PRIVATE yoi_app yoi_game)
  set_target_properties(yoimachi-node PROPERTIES OUTPUT_NAME yoimachi SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${YOI_WEB_OUT}/node)
  target_link_options(yoimachi-node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js")
  set_property(TARGET yoimachi-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-pre.js)
endfunction()
