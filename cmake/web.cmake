# The browser build (Emscripten), configured by scripts/build-web.sh: the game alone, linked
# against the static libraries scripts/build-deb-libs.sh makes from Debian's sources. The data
# generator runs on the host: the pictures, palette, town and font come from a native build byte
# for byte. What the title needs is preloaded with the program (the font as the browser's subset
# of it); the other pictures are one file the page downloads while the title waits
# (cmake/web_data.cmake); the music, that build's Ogg Vorbis file, is fetched by the page last.
# Building writes the whole site into site/: the page, its script, the WebAssembly module, the
# data, the pictures, the music, the icons, the app manifest, the service worker and the licences.
set(CORVELLAN_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The native build whose generated data the page carries")
set(CORVELLAN_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(NATIVE_DATA ${CORVELLAN_NATIVE_BUILD}/data)
set(NATIVE_MUSIC ${NATIVE_DATA}/music.ogg)
set(NATIVE_WEB_FONT ${CORVELLAN_NATIVE_BUILD}/generated/web/DejaVuSans-Bold.ttf)
set(NATIVE_ICONS ${CORVELLAN_NATIVE_BUILD}/generated/icons/hicolor)
set(WEB_ICON_SIZES 32 192 512)  # the page's own icon, and the app's in the manifest
foreach(needed ${NATIVE_DATA}/world1.txt ${NATIVE_MUSIC} ${NATIVE_ICONS}/512x512/apps/corvellan.png
       ${NATIVE_WEB_FONT})
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} is missing: build the native game first (./test.sh)")
  endif()
endforeach()

find_package(Threads REQUIRED)  # HarfBuzz's exported targets name Threads::Threads, where built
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

# The data split in two: what the title needs, preloaded with the program, and the pictures.
set(WEB_FIRST_DATA ${CMAKE_BINARY_DIR}/web-data-first)
set(WEB_DATA_STAMP ${CMAKE_BINARY_DIR}/web-data.stamp)
set(WEB_PICTURES_LISTING ${CMAKE_BINARY_DIR}/web-pictures.json)
set(WEB_PRELOAD_FLAGS ${CMAKE_BINARY_DIR}/web-preload.rsp)
add_custom_command(
  OUTPUT ${WEB_DATA_STAMP} ${CORVELLAN_SITE_DIR}/corvellan-pictures.data ${WEB_PICTURES_LISTING}
         ${WEB_PRELOAD_FLAGS}
  COMMAND ${CMAKE_COMMAND} -DNATIVE_DATA=${NATIVE_DATA} -DWEB_FONT=${NATIVE_WEB_FONT}
          -DFIRST_DIR=${WEB_FIRST_DATA} -DPRELOAD=${WEB_PRELOAD_FLAGS}
          -DPICTURES=${CORVELLAN_SITE_DIR}/corvellan-pictures.data
          -DLISTING=${WEB_PICTURES_LISTING} -P ${PROJECT_SOURCE_DIR}/cmake/web_data.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA_STAMP}
  DEPENDS ${CORVELLAN_NATIVE_BUILD}/generated/data.stamp ${NATIVE_WEB_FONT}
          ${PROJECT_SOURCE_DIR}/cmake/web_data.cmake
  COMMENT "Splitting the data for the browser")
add_custom_target(corvellan_web_data DEPENDS ${WEB_DATA_STAMP})

add_subdirectory(src/platform)
add_subdirectory(src)

# The page's hooks read the game's state as the replay tool writes it.
target_sources(corvellan PRIVATE ${PROJECT_SOURCE_DIR}/web/page_hooks.cpp
                                 ${PROJECT_SOURCE_DIR}/tools/replay/state_json.cpp)
target_include_directories(corvellan PRIVATE ${PROJECT_SOURCE_DIR}/tools/replay)
# Written through a response file: CMake would mangle the $ of the names in a Ninja file.
# ASYNCIFY lets the game wait for the page in the middle of its loops; it instruments every
# function that might be on the stack during a wait, which without a list is nearly all, since
# any call through a pointer might lead to one. The libraries' code that never waits and calls
# nothing of the game's is left out (cmake/web-asyncify-remove.txt: FreeType, SDL2_ttf, SDL,
# zlib, the C library's formatting and C++'s streams and locales), a seventh of the program;
# SDL is told not to wait by itself (sdl_window_plan_web.cpp). The game's own code stays
# instrumented whatever it calls, so a new wait anywhere in it needs no list.
set(WEB_ASYNCIFY_REMOVE ${PROJECT_SOURCE_DIR}/cmake/web-asyncify-remove.txt)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/web-link-flags.rsp CONTENT "\
-fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@${WEB_ASYNCIFY_REMOVE} \
-sALLOW_MEMORY_GROWTH=1 \
-sENVIRONMENT=web -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS'] \
-sEXPORTED_FUNCTIONS=['_main','_corvellan_state_json','_corvellan_capture_png','_corvellan_capture_size']
")
target_link_options(corvellan PRIVATE @${CMAKE_BINARY_DIR}/web-link-flags.rsp @${WEB_PRELOAD_FLAGS})
add_dependencies(corvellan corvellan_web_data)
set_target_properties(corvellan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVELLAN_SITE_DIR}
                                           SUFFIX .js
                                           LINK_DEPENDS "${WEB_DATA_STAMP};${WEB_ASYNCIFY_REMOVE}")

# The rest of the site. The music is the native build's Ogg Vorbis file, which browsers decode
# themselves.
set(site_files)
# The manifest names the game's version, which the page and the worker take from it.
configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
               ${CMAKE_BINARY_DIR}/generated/manifest.webmanifest @ONLY)
foreach(page_file ${PROJECT_SOURCE_DIR}/web/corvellan-page.js
                  ${PROJECT_SOURCE_DIR}/web/corvellan-fetcher.js
                  ${PROJECT_SOURCE_DIR}/web/licence.html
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
# The title picture as a small PNG of its own colours, which the page shows while the program
# downloads: the same pixels as the game's first picture.
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/title.png
  COMMAND ${IMAGEMAGICK_CONVERT} ${NATIVE_DATA}/INTRO1.BMP -strip PNG8:${CORVELLAN_SITE_DIR}/title.png
  DEPENDS ${CORVELLAN_NATIVE_BUILD}/generated/data.stamp
  VERBATIM)
list(APPEND site_files ${CORVELLAN_SITE_DIR}/title.png)
add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/music.ogg
  COMMAND ${CMAKE_COMMAND} -E copy ${NATIVE_MUSIC} ${CORVELLAN_SITE_DIR}/music.ogg
  DEPENDS ${NATIVE_MUSIC})
list(APPEND site_files ${CORVELLAN_SITE_DIR}/music.ogg)
# Last, once every other file is in: the page with the download's sizes and the pictures' list,
# and the service worker with the digests of all the files.
add_custom_command(OUTPUT ${CORVELLAN_SITE_DIR}/index.html ${CORVELLAN_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${CORVELLAN_SITE_DIR} -DWEB_DIR=${PROJECT_SOURCE_DIR}/web
          -DPICTURES_LISTING=${WEB_PICTURES_LISTING} -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS corvellan ${site_files} ${WEB_DATA_STAMP} ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/sw.js ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Writing the page and the service worker")
add_custom_target(corvellan_site ALL
  DEPENDS ${CORVELLAN_SITE_DIR}/index.html ${CORVELLAN_SITE_DIR}/sw.js)

# The text census (tools/textcensus) as WebAssembly for node, reading the real file system: the
# web test compares its listing with the native one's.
add_executable(corvellan-text-census ${PROJECT_SOURCE_DIR}/tools/textcensus/main.cpp)
target_link_libraries(corvellan-text-census PRIVATE corvellan_core)
target_link_options(corvellan-text-census PRIVATE -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(corvellan-text-census PROPERTIES SUFFIX .js EXCLUDE_FROM_ALL ON)

# The town frame benchmark as WebAssembly, for node, where Google Benchmark built for the web is
# on the prefix path (scripts/bench-web.sh builds it).
find_package(benchmark CONFIG QUIET)
if(benchmark_FOUND)
  add_executable(frame_bench ${PROJECT_SOURCE_DIR}/bench/frame_bench.cpp)
  target_link_libraries(frame_bench PRIVATE corvellan_core benchmark::benchmark)
  target_link_options(frame_bench PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)
  set_target_properties(frame_bench PROPERTIES SUFFIX .js EXCLUDE_FROM_ALL ON)
endif()
