# Installs the game the way Linux desktop games are laid out, and packs it as a .deb:
#   bin/corvellan, bin/corvellan-replay    the game and its headless replay tool
#   share/corvellan/                       pictures, palette, town layout and font
#   share/applications/corvellan.desktop   the menu entry
#   share/icons/hicolor/NxN/apps/          the icon, drawn by the data generator
include(GNUInstallDirs)

install(TARGETS corvellan corvellan-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CORVELLAN_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvellan
        FILES_MATCHING PATTERN "*.BMP" PATTERN "*.PAL" PATTERN "world1.txt" PATTERN "*.ttf")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/corvellan.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CORVELLAN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvellan)
set(CPACK_PACKAGE_VENDOR "Corvellan developers")
set(CPACK_PACKAGE_CONTACT "Corvellan developers <corvellan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satirical 2D management game in a scrolling night town")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk a scrolling night town, send your roster out on outings, keep them upgraded and \
healthy, win street fights, sell crack and buy the Big Pimp Crown. A satirical cartoon.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The packages of the libraries the executables link, with their versions, as dpkg-shlibdeps
# finds them; without it, the same packages by name.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libsdl2-2.0-0, libsdl2-ttf-2.0-0, zlib1g")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
