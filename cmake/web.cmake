# The WebAssembly build (preset "web", configured through emcmake): the game for a page
# (muzzle.js, muzzle.wasm, muzzle.data beside web/index.html) and the headless driver for
# node (muzzle-node.js). The C libraries are the ones cmake/web-deps.sh built from Debian's
# sources, linked by path so that none of emscripten's downloading ports is ever switched on.
set(MUZZLE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "the web libraries (cmake/web-deps.sh)")
set(MUZZLE_TABLES_TOOL "" CACHE FILEPATH "a native muzzle-tables, which compiles the tables for the web build")
if(NOT EXISTS "${MUZZLE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${MUZZLE_WEB_PREFIX}: run `make web`, which builds them first")
endif()
if(NOT EXISTS "${MUZZLE_TABLES_TOOL}")
  message(FATAL_ERROR "MUZZLE_TABLES_TOOL must name a native muzzle-tables (`make web` builds one)")
endif()

# What only the desktop has: curl, OpenSSL and FFmpeg; the web build's own files under */web/ stand in.
set(MUZZLE_NATIVE_ONLY ads/http_fetch.cpp publisher/http_download_curl.cpp publisher/feedback_upload_curl.cpp
    publisher/curl_error_text.cpp publisher/encrypt_util.cpp platform/video/video_decoder.cpp platform/video/video_worker.cpp)

# nlohmann-json is headers only: Debian's serve as they are, without the rest of /usr/include.
set(muzzle_web_shim ${CMAKE_BINARY_DIR}/include-shim)
file(MAKE_DIRECTORY ${muzzle_web_shim})
file(CREATE_LINK /usr/include/nlohmann ${muzzle_web_shim}/nlohmann SYMBOLIC)

# Exceptions on: the game catches them (JSON, files, the driver's errors). The coroutines
# go through std::experimental here (platform/coroutine.h), which this clang calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sUSE_SDL=0)
include_directories(SYSTEM ${MUZZLE_WEB_PREFIX}/include ${MUZZLE_WEB_PREFIX}/include/SDL2 ${muzzle_web_shim})

foreach(lib sqlite3 SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype)
  add_library(web_${lib} STATIC IMPORTED)
  set_target_properties(web_${lib} PROPERTIES IMPORTED_LOCATION ${MUZZLE_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

muzzle_module(platform DEPS web_sqlite3)
target_compile_definitions(muzzle_platform PRIVATE MUZZLE_INSTALLED_RESOURCES="${muzzle_installed_resources_rel}")
muzzle_module(core DEPS muzzle_platform)
muzzle_module(config DEPS muzzle_core)
muzzle_module(economy DEPS muzzle_config)
muzzle_module(ui DEPS muzzle_economy)
muzzle_module(screens DEPS muzzle_ads muzzle_ui)
muzzle_module(battle DEPS muzzle_ui)
muzzle_module(publisher DEPS muzzle_ui)
muzzle_module(ads DEPS muzzle_publisher muzzle_ui)
muzzle_module(app DEPS muzzle_screens muzzle_battle muzzle_ads muzzle_publisher web_SDL2_ttf web_freetype
              web_SDL2_image web_SDL2_mixer web_SDL2 EXCLUDE main.cpp)
# The JSON library, read by most sources through the layout and prefab headers, is parsed once
# per library: a third less compiling.
foreach(module platform core config economy ui screens battle publisher ads app)
  target_precompile_headers(muzzle_${module} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional>)
endforeach()

# The tables, compiled by the native tool into the generated resources as natively.
file(GLOB muzzle_table_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/tables/*.csv)
set(muzzle_table_dir ${MUZZLE_GENERATED_RESOURCES}/Pack/ExcelData)
set(muzzle_table_outputs)
foreach(csv ${muzzle_table_sources})
  get_filename_component(table ${csv} NAME_WE)
  set(out ${muzzle_table_dir}/${table}.bytes)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${muzzle_table_dir}
    COMMAND ${MUZZLE_TABLES_TOOL} build ${table} ${csv} ${out}
    DEPENDS ${csv} ${MUZZLE_TABLES_TOOL}
    COMMENT "Compiling table ${table}"
    VERBATIM)
  list(APPEND muzzle_table_outputs ${out})
endforeach()
add_custom_target(muzzle_tables_data ALL DEPENDS ${muzzle_table_outputs})

# The page's files: the checked-in resources with the compiled tables over them, where the
# program looks for its installed resources, and the font where the system keeps it.
set(muzzle_stage ${CMAKE_BINARY_DIR}/stage)
file(GLOB_RECURSE muzzle_resource_files CONFIGURE_DEPENDS ${MUZZLE_SOURCE_RESOURCES}/*)
find_file(MUZZLE_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_custom_command(OUTPUT ${muzzle_stage}/staged
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${muzzle_stage}/resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MUZZLE_SOURCE_RESOURCES} ${muzzle_stage}/resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MUZZLE_GENERATED_RESOURCES} ${muzzle_stage}/resources
  COMMAND ${CMAKE_COMMAND} -E touch ${muzzle_stage}/staged
  DEPENDS ${muzzle_table_outputs} ${muzzle_resource_files}
  COMMENT "Staging the page's resources"
  VERBATIM)
add_custom_target(muzzle_web_stage DEPENDS ${muzzle_stage}/staged)

# SDL's own JavaScript calls two helpers of emscripten's, named in the file (what its port
# would add).
set(muzzle_web_common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.json)

add_executable(muzzle src/app/main.cpp)
target_link_libraries(muzzle PRIVATE muzzle_app)
add_dependencies(muzzle muzzle_web_stage)
set_target_properties(muzzle PROPERTIES SUFFIX ".js")
target_link_options(muzzle PRIVATE ${muzzle_web_common} -sENVIRONMENT=web -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=[ccall,FS] "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/muzzle-pre.js"
  "SHELL:--preload-file ${muzzle_stage}/resources@/${MUZZLE_INSTALL_RESOURCES}"
  "SHELL:--preload-file ${MUZZLE_FONT}@${MUZZLE_FONT}")
set_property(TARGET muzzle APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/muzzle-pre.js)
# The page itself sits beside the program.
add_custom_command(TARGET muzzle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html VERBATIM)

# The headless driver under node, on the real file system, finding its resources through
# muzzle-resources.txt from the folder it runs in.
add_executable(muzzle-node src/app/main.cpp)
target_link_libraries(muzzle-node PRIVATE muzzle_app)
add_dependencies(muzzle-node muzzle_tables_data)
set_target_properties(muzzle-node PROPERTIES SUFFIX ".js")
target_link_options(muzzle-node PRIVATE ${muzzle_web_common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sFETCH=1)
