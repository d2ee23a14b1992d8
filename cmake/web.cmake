# The browser build (Emscripten), configured by scripts/build-web.sh: the game alone, linked
# against the static libraries scripts/build-deb-libs.sh makes from Debian's sources. The data
# generator runs on the host: the pictures, palette, town and font come from a native build and
# are preloaded byte for byte; the music, that build's Ogg Vorbis file, is fetched by the page.
# Building writes the whole site into site/: the page, its script, the WebAssembly module, the
# data, the music, the icons, the app manifest, the service worker and the licences.
set(CORVELLAN_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The native build whose generated data the page carries")
set(CORVELLAN_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(NATIVE_DATA ${CORVELLAN_NATIVE_BUILD}/data)
set(NATIVE_MUSIC ${NATIVE_DATA}/music.ogg)
set(NATIVE_ICONS ${CORVELLAN_NATIVE_BUILD}/generated/icons/hicolor)
set(WEB_ICON_SIZES 32 192 512)  # the page's own icon, and the app's in the manifest
foreach(needed ${NATIVE_DATA}/world1.txt ${NATIVE_MUSIC} ${NATIVE_ICONS}/512x512/apps/corvellan.png)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} is missing: build the native game first (./test.sh)")
  endif()
endforeach()

find_package(Threads REQUIRED)  # HarfBuzz's exported targets name Threads::Threads
find_package(ZLIB REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
set(CORVELLAN_SDL_LIBRARIES SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static ZLIB::ZLIB)

# Exceptions carry a close request out of the game's loops. Emscripten's own wasm exceptions
# crash binaryen together with ASYNCIFY, the JavaScript-based ones do not. The blits' SSE2 paths
# compile to WebAssembly's SIMD, and memcpy and memset to its bulk memory instructions: the town
# frame then costs about 1.5 times the native one instead of 2.2 (Chrome 91, Firefox 89 and
# Safari 16.4 have both).
add_compile_options(-fexceptions -mbulk-memory -msimd128 -msse2)
add_link_options(-mbulk-memory)
set(CORVELLAN_DATA_DIR /)  # the preloaded data lies at the root of the virtual file system
add_custom_target(corvellan_data)

add_subdirectory(src/platform)
add_subdirectory(src)

# The page's hooks read the game's state as the replay tool writes it.
target_sources(corvellan PRIVATE ${PROJECT_SOURCE_DIR}/web/page_hooks.cpp
                                 ${PROJECT_SOURCE_DIR}/tools/replay/state_json.cpp)
target_include_directories(corvellan PRIVATE ${PROJECT_SOURCE_DIR}/tools/replay)
# The preloaded files, named one by one in a fixed order: given a folder, the packager would
# take them in the order the build machine's file system lists them, and the data package would
# differ from machine to machine.
file(GLOB preloaded LIST_DIRECTORIES false RELATIVE ${NATIVE_DATA} CONFIGURE_DEPENDS
     ${NATIVE_DATA}/*)
list(REMOVE_ITEM preloaded music.ogg ErrorReport.txt debug.txt)
list(SORT preloaded)
list(TRANSFORM preloaded REPLACE "^(.+)$" "--preload-file ${NATIVE_DATA}/\\1@/\\1")
list(JOIN preloaded " " preload_flags)
# Written through a response file: CMake would mangle the $ of the names in a Ninja file.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/web-link-flags.rsp CONTENT "\
-fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 \
-sENVIRONMENT=web -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=['UTF8ToString'] \
-sEXPORTED_FUNCTIONS=['_main','_corvellan_state_json','_corvellan_capture_png','_corvellan_capture_size'] \
${preload_flags}
")
target_link_options(corvellan PRIVATE @${CMAKE_BINARY_DIR}/web-link-flags.rsp)
set_target_properties(corvellan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVELLAN_SITE_DIR}
                                           SUFFIX .js LINK_DEPENDS ${NATIVE_DATA}/world1.txt)

# The rest of the site. The music is the native build's Ogg Vorbis file, which browsers decode
# themselves.
set(site_files)
# The manifest names the game's version, which the page and the worker take from it.
configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
               ${CMAKE_BINARY_DIR}/generated/manifest.webmanifest @ONLY)
foreach(page_file ${PROJECT_SOURCE_DIR}/web/corvellan-page.js
                  ${PROJECT_SOURCE_DIR}/web/corvellan-fetcher.js
                  ${CMAKE_BINARY_DIR}/generated/manifest.webmanifest)
  get_filename_component(name ${page_file} NAME)
  add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${CORVELLAN_SITE_DIR}/
    DEPENDS ${page_file})
  list(APPEND site_files ${CORVELLAN_SITE_DIR}/${name})
endforeach()
foreach(licence LICENSE THIRD-PARTY-NOTICES)
  add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/${licence}.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${licence}
            ${CORVELLAN_SITE_DIR}/${licence}.txt
    DEPENDS ${PROJECT_SOURCE_DIR}/${licence})
  list(APPEND site_files ${CORVELLAN_SITE_DIR}/${licence}.txt)
endforeach()
foreach(size ${WEB_ICON_SIZES})
  set(icon ${NATIVE_ICONS}/${size}x${size}/apps/corvellan.png)
  add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${CORVELLAN_SITE_DIR}/icon-${size}.png
    DEPENDS ${icon})
  list(APPEND site_files ${CORVELLAN_SITE_DIR}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/music.ogg
  COMMAND ${CMAKE_COMMAND} -E copy ${NATIVE_MUSIC} ${CORVELLAN_SITE_DIR}/music.ogg
  DEPENDS ${NATIVE_MUSIC})
list(APPEND site_files ${CORVELLAN_SITE_DIR}/music.ogg)
# Last, once every other file is in: the page with the download's sizes, and the service worker
# with the digests of all the files.
add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/index.html ${CORVELLAN_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${CORVELLAN_SITE_DIR} -DWEB_DIR=${PROJECT_SOURCE_DIR}/web
          -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS corvellan ${site_files} ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/sw.js ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Writing the page and the service worker")
add_custom_target(corvellan_site ALL
  DEPENDS ${CORVELLAN_SITE_DIR}/index.html ${CORVELLAN_SITE_DIR}/sw.js)

# The town frame benchmark as WebAssembly, for node, where Google Benchmark built for the web is
# on the prefix path (scripts/bench-web.sh builds it).
find_package(benchmark CONFIG QUIET)
if(benchmark_FOUND)
  add_executable(frame_bench ${PROJECT_SOURCE_DIR}/bench/frame_bench.cpp)
  target_link_libraries(frame_bench PRIVATE corvellan_core benchmark::benchmark)
  target_link_options(frame_bench PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)
  set_target_properties(frame_bench PROPERTIES SUFFIX .js EXCLUDE_FROM_ALL ON)
endif()
