# The Windows layout, the same for the zip and the installer (scripts/build-windows.sh):
#   corvellan.exe                         the game
#   data/                                 pictures, palette, town layout, music and font
# The replay tool, a tool for tests, stays in the build folder.
#   LICENSE.txt, THIRD-PARTY-NOTICES.txt  the licences
install(TARGETS corvellan RUNTIME DESTINATION .)
install(DIRECTORY ${CORVELLAN_DATA_DIR}/ DESTINATION data
        PATTERN ErrorReport.txt EXCLUDE PATTERN debug.txt EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION . RENAME THIRD-PARTY-NOTICES.txt)
