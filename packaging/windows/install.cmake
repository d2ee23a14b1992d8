# The Windows layout, the same for the zip and the installer (scripts/build-windows.sh):
#   corvellan.exe, corvellan-replay.exe   the game and its headless replay tool
#   data/                                 pictures, palette, town layout and font
#   LICENSE.txt, THIRD-PARTY-NOTICES.txt  the licences
install(TARGETS corvellan corvellan-replay RUNTIME DESTINATION .)
install(DIRECTORY ${CORVELLAN_DATA_DIR}/ DESTINATION data
        PATTERN ErrorReport.txt EXCLUDE PATTERN debug.txt EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION . RENAME THIRD-PARTY-NOTICES.txt)
