# cmake -DFROM=<native data folder> -DTO=<folder> -P copy_game_data.cmake
# Copies the game's data files, leaving out what a run of the game writes there.
file(GLOB files LIST_DIRECTORIES false ${FROM}/*)
file(MAKE_DIRECTORY ${TO})
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  if(NOT name STREQUAL "ErrorReport.txt" AND NOT name STREQUAL "debug.txt")
    file(COPY_FILE ${file} ${TO}/${name} ONLY_IF_DIFFERENT)
  endif()
endforeach()
