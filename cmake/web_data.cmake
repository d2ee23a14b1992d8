# Splits the game's data for the browser (cmake -P, from cmake/web.cmake):
#   cmake -DNATIVE_DATA=... -DWEB_FONT=... -DFIRST_DIR=... -DPRELOAD=... -DPICTURES=... -DLISTING=...
#         -P web_data.cmake
# FIRST_DIR gets what the title needs, which the program's own data package carries: the title
# picture, the palette, the town layout, the key caps, the pictures' words and the browser's font
# (WEB_FONT); PRELOAD the linker's arguments that pack them, one file at a time so that the
# package is the same bytes whatever order the file system lists a folder in. PICTURES gets every
# other picture, one after the other in the order a player meets them, so that each
# arrives as early as it can while the title waits; LISTING the names and sizes in that order, as
# JSON, for the page. Anything in the data folder not named here goes last; the music is fetched
# by the page itself, and what a run of the game writes is left out.
cmake_policy(SET CMP0057 NEW)  # IN_LIST
foreach(needed NATIVE_DATA WEB_FONT FIRST_DIR PRELOAD PICTURES LISTING)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "web_data.cmake needs -D${needed}=...")
  endif()
endforeach()

set(first PALDATA2.PAL world1.txt keycaps.txt prompts.txt INTRO1.BMP)
set(later
  controls2.BMP controls2touch.BMP controls2pad.BMP instructions.BMP pointers.BMP pimpcrown.BMP
  TOWN18BIT.BMP TownSurround.BMP ASHWALK83.BMP OBSTACLE.BMP
  HoeSprite1.BMP HoeSprite2.BMP HoeSprite3.BMP HoeSprite4.BMP HoeSprite5.BMP HoeSprite6.BMP
  HoeSprite7.BMP HoeSprite8.BMP HoeSprite9.BMP HoeSprite10.BMP
  Hoe1.BMP UpgradeHoes2.BMP FightThugs.BMP SellCrack2.BMP
  Hoe2.BMP Hoe3.BMP Hoe4.BMP Hoe5.BMP Hoe6.BMP Hoe7.BMP Hoe8.BMP Hoe9.BMP
  buypimpcrown.BMP gameover2.BMP)
set(left_out music.ogg ErrorReport.txt debug.txt DejaVuSans-Bold.ttf)

file(GLOB present RELATIVE ${NATIVE_DATA} ${NATIVE_DATA}/*)
list(SORT present)
foreach(name ${first} ${later})
  if(NOT EXISTS ${NATIVE_DATA}/${name})
    message(FATAL_ERROR "${NATIVE_DATA}/${name} is missing")
  endif()
endforeach()
foreach(name ${present})
  if(NOT name IN_LIST first AND NOT name IN_LIST later AND NOT name IN_LIST left_out)
    list(APPEND later ${name})
  endif()
endforeach()

file(REMOVE_RECURSE ${FIRST_DIR})
file(MAKE_DIRECTORY ${FIRST_DIR})
set(preload "")
foreach(name ${first})
  file(COPY_FILE ${NATIVE_DATA}/${name} ${FIRST_DIR}/${name})
  string(APPEND preload "--preload-file ${FIRST_DIR}/${name}@/${name}\n")
endforeach()
file(COPY_FILE ${WEB_FONT} ${FIRST_DIR}/DejaVuSans-Bold.ttf)
string(APPEND preload "--preload-file ${FIRST_DIR}/DejaVuSans-Bold.ttf@/DejaVuSans-Bold.ttf\n")
file(WRITE ${PRELOAD} "${preload}")

set(sources)
set(listing "")
foreach(name ${later})
  file(SIZE ${NATIVE_DATA}/${name} size)
  list(APPEND sources ${NATIVE_DATA}/${name})
  if(listing)
    string(APPEND listing ",")
  endif()
  string(APPEND listing "[\"${name}\",${size}]")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${sources} OUTPUT_FILE ${PICTURES}.part
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${PICTURES}")
endif()
file(RENAME ${PICTURES}.part ${PICTURES})
file(WRITE ${LISTING} "[${listing}]")
