# Installs the game in two layouts from the same build, and packs the second as a .deb.
#
# `cmake --install` lays out a portable tree that carries all it needs, the font too:
#   bin/corvellan, bin/corvellan-replay    the game and its headless replay tool
#   share/corvellan/                       pictures, palette, town layout, music and font
#
# The component "deb", installed only when asked for by name (as cpack does), follows Debian's
# policy for games and takes the font from fonts-dejavu-core through a link:
#   games/corvellan, games/corvellan-replay
#   share/games/corvellan/
#
# Both have:
#   share/applications/corvellan.desktop   the menu entry
#   share/metainfo/                        the AppStream description for software centres
#   share/icons/hicolor/NxN/apps/          the icon, drawn by the data generator
#   share/man/man6/                        the manual pages
#   share/doc/corvellan/                   LICENSE, THIRD-PARTY-NOTICES, the changelog (and
#                                          in the .deb, the copyright file in Debian's format)
include(GNUInstallDirs)

set(CORVELLAN_APPSTREAM_ID org.corvellan.corvellan)
set(CPACK_PACKAGE_CONTACT "The Corvellan developers <developers@corvellan.org>")
set(CORVELLAN_DEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)

# The notes of every version come from CHANGELOG.md, in the forms Debian and AppStream read; the
# version being built is dated by its commit (cmake/release_date.cmake). The manual pages name
# the same version and date.
set(PACKAGING_CONFIGURED ${PACKAGING_BUILD}/configured)
set(CHANGELOG ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CHANGELOG} ${PACKAGING_SOURCE}/changelog.awk)
find_program(AWK awk REQUIRED)
set(changelog_awk ${AWK} -f ${PACKAGING_SOURCE}/changelog.awk -v current=${PROJECT_VERSION}
    -v date=${CORVELLAN_RELEASE_DATE} -v time=${CORVELLAN_RELEASE_TIME})
execute_process(COMMAND ${changelog_awk} -v mode=notes ${CHANGELOG} OUTPUT_QUIET
                RESULT_VARIABLE no_notes)
if(no_notes)
  message(FATAL_ERROR "CHANGELOG.md has no section for version ${PROJECT_VERSION}")
endif()
execute_process(COMMAND ${changelog_awk} -v mode=appstream ${CHANGELOG}
                OUTPUT_VARIABLE CORVELLAN_RELEASES COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${CORVELLAN_RELEASES}" CORVELLAN_RELEASES)
configure_file(${PACKAGING_SOURCE}/${CORVELLAN_APPSTREAM_ID}.metainfo.xml
               ${PACKAGING_CONFIGURED}/${CORVELLAN_APPSTREAM_ID}.metainfo.xml @ONLY)
execute_process(COMMAND ${changelog_awk} -v mode=debian "-v" "maintainer=${CPACK_PACKAGE_CONTACT}"
                        ${CHANGELOG}
                OUTPUT_FILE ${PACKAGING_CONFIGURED}/changelog COMMAND_ERROR_IS_FATAL ANY)
foreach(page corvellan.6 corvellan-replay.6)
  configure_file(${PACKAGING_SOURCE}/man/${page} ${PACKAGING_CONFIGURED}/${page} @ONLY)
endforeach()

# Manual pages and documents are installed compressed, as Debian's policy asks; gzip -n keeps
# them byte-identical from build to build.
find_program(GZIP gzip REQUIRED)
set(COMPRESSED_DOCS)
foreach(source ${PACKAGING_CONFIGURED}/corvellan.6 ${PACKAGING_CONFIGURED}/corvellan-replay.6
               ${PACKAGING_CONFIGURED}/changelog ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES)
  get_filename_component(name ${source} NAME)
  set(plain ${PACKAGING_BUILD}/${name})
  add_custom_command(
    OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GZIP} -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND COMPRESSED_DOCS ${plain}.gz)
endforeach()
add_custom_target(corvellan_package_files ALL DEPENDS ${COMPRESSED_DOCS})

# The .deb's font: a relative link, as Debian's policy wants within /usr.
cmake_path(RELATIVE_PATH CORVELLAN_DEB_FONT BASE_DIRECTORY /usr/share/games/corvellan
           OUTPUT_VARIABLE deb_font_target)
file(MAKE_DIRECTORY ${PACKAGING_BUILD}/deb)
file(CREATE_LINK ${deb_font_target} ${PACKAGING_BUILD}/deb/DejaVuSans-Bold.ttf SYMBOLIC)

function(install_corvellan)
  cmake_parse_arguments(PARSE_ARGV 0 LAYOUT "" "COMPONENT;BINDIR;DATADIR;FONT" "DOCS;OPTIONS")
  set(where COMPONENT ${LAYOUT_COMPONENT} ${LAYOUT_OPTIONS})
  install(TARGETS corvellan corvellan-replay RUNTIME DESTINATION ${LAYOUT_BINDIR} ${where})
  install(DIRECTORY ${CORVELLAN_DATA_DIR}/ DESTINATION ${LAYOUT_DATADIR} ${where}
          FILES_MATCHING PATTERN "*.BMP" PATTERN "*.PAL" PATTERN "world1.txt"
          PATTERN "keycaps.txt" PATTERN "prompts.txt" PATTERN "music.ogg")
  install(FILES ${LAYOUT_FONT} DESTINATION ${LAYOUT_DATADIR} ${where})
  install(FILES ${PACKAGING_SOURCE}/corvellan.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${where})
  install(FILES ${PACKAGING_CONFIGURED}/${CORVELLAN_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${where})
  install(DIRECTORY ${CORVELLAN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons ${where})
  install(FILES ${PACKAGING_BUILD}/corvellan.6.gz ${PACKAGING_BUILD}/corvellan-replay.6.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${where})
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${PACKAGING_BUILD}/changelog.gz ${LAYOUT_DOCS}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvellan ${where})
endfunction()

install_corvellan(
  COMPONENT portable BINDIR ${CMAKE_INSTALL_BINDIR} DATADIR ${CMAKE_INSTALL_DATADIR}/corvellan
  FONT ${CORVELLAN_DATA_DIR}/DejaVuSans-Bold.ttf
  DOCS ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES)
install_corvellan(
  COMPONENT deb BINDIR games DATADIR ${CMAKE_INSTALL_DATADIR}/games/corvellan
  FONT ${PACKAGING_BUILD}/deb/DejaVuSans-Bold.ttf
  DOCS ${PACKAGING_BUILD}/THIRD-PARTY-NOTICES.gz ${PACKAGING_SOURCE}/debian/copyright
  OPTIONS EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};corvellan;deb;/")
set(CPACK_PACKAGE_NAME corvellan)
set(CPACK_PACKAGE_VENDOR "The Corvellan developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satirical 2D management game in a scrolling night town")
# Lines of at most 80 characters; an empty line separates paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Corvellan is a single-player management game drawn as a crude satirical
cartoon. The player walks a scrolling night town and runs a roster of up to
ten hoes who go out on outings of a few real minutes and bring money back.
He upgrades them, keeps them free of STDs, wins money and crack rocks in
street fights, sells crack, and buys one hoe after another until he can buy
the Big Pimp Crown.

The game is played with the keyboard, a game controller, the mouse or touch,
full screen or in a window. It is meant for adults: it deals with prostitution
and drug dealing, and its language is crude.

The package also holds corvellan-replay, which plays the game headless from a
script of key presses and writes screenshots and state dumps.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvellan.org/)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PACKAGING_SOURCE}/debian/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The packages of the libraries the executables link, with their versions, as dpkg-shlibdeps
# finds them (added to those named here); without it, the same packages by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libc6, libgcc-s1, libstdc++6, libsdl2-2.0-0, libsdl2-ttf-2.0-0, zlib1g")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
