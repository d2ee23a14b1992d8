# The Windows build (MinGW-w64, cross-compiled), configured by scripts/build-windows.sh: the game,
# the replay tool, the picture checker and the tests, linked statically against the libraries
# scripts/build-deb-libs.sh makes from Debian's sources, so the programs import nothing but
# Windows' own DLLs. The data generator runs on the host: the pictures, palette, town, font,
# icon and music come from a native build, byte for byte.
enable_language(RC)   # icon, manifest and version information (packaging/windows/)
# Optimised as the desktop build is: -O3 buys nothing measurable here, and GCC 12 warns falsely
# about overlapping copies inside std::string at -O3.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

set(CORVELLAN_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The native build whose generated data the Windows build carries")
set(NATIVE_DATA ${CORVELLAN_NATIVE_BUILD}/data)
set(NATIVE_ICON ${CORVELLAN_NATIVE_BUILD}/generated/icons/corvellan.ico)
# The browser's font subset, which the tests compare with the whole font under Wine too.
set(CORVELLAN_WEB_FONT ${CORVELLAN_NATIVE_BUILD}/generated/web/DejaVuSans-Bold.ttf)
foreach(needed ${NATIVE_DATA}/world1.txt ${NATIVE_DATA}/music.ogg ${NATIVE_ICON} ${CORVELLAN_WEB_FONT})
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} is missing: build the native game first (./test.sh)")
  endif()
endforeach()

find_package(Threads REQUIRED)  # HarfBuzz's exported targets name Threads::Threads
set(ZLIB_USE_STATIC_LIBS ON)    # else FindZLIB takes the import library of zlib1.dll
find_package(ZLIB REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# FreeType inflates with zlib, which must come after it on a static link line.
if(TARGET Freetype::Freetype)
  set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
set(CORVELLAN_SDL_LIBRARIES SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static ZLIB::ZLIB)
# The C and C++ runtimes and winpthreads go into every program: nothing to ship beside them.
# No link time in the headers, so the same sources make the same bytes; a release is stripped
# as it links (strip would stamp the time again).
add_link_options(-static -Wl,--no-insert-timestamp $<$<CONFIG:Release>:-s>)

# The native build's data, copied beside the programs (without what a run of the game wrote).
set(CORVELLAN_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(DATA_STAMP ${CMAKE_BINARY_DIR}/generated/data.stamp)
add_custom_command(OUTPUT ${DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -DFROM=${NATIVE_DATA} -DTO=${CORVELLAN_DATA_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/copy_game_data.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${DATA_STAMP}
  DEPENDS ${CORVELLAN_NATIVE_BUILD}/generated/data.stamp
  COMMENT "Copying the native build's data")
add_custom_target(corvellan_data ALL DEPENDS ${DATA_STAMP})

add_subdirectory(src/platform)
add_subdirectory(src)
add_subdirectory(tools/replay)
add_subdirectory(tools/bmpcheck)

# Each program gets the icon, the manifest and its version information, all naming the
# project's version.
set(MANIFEST_FILE ${CMAKE_BINARY_DIR}/generated/corvellan.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/corvellan.manifest ${MANIFEST_FILE} @ONLY)
function(add_windows_resources target description)
  set(INTERNAL_NAME ${target})
  set(FILE_DESCRIPTION ${description})
  set(ICON_FILE ${NATIVE_ICON})
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/corvellan.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ICON_FILE};${MANIFEST_FILE}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
add_windows_resources(corvellan "Corvellan")
add_windows_resources(corvellan-replay "Corvellan replay tool")
# The game is a windowed program: started from Explorer it opens no console. Started from a
# console it writes its messages there and Ctrl+C ends it (src/platform).
set_target_properties(corvellan PROPERTIES WIN32_EXECUTABLE TRUE)

if(CORVELLAN_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

include(packaging/windows/install.cmake)
