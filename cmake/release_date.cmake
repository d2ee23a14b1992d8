# The date of the release this source makes: the time of its commit, so that every build of one
# commit writes the same dates into the game's files (the manual pages, the changelog, AppStream's
# release). SOURCE_DATE_EPOCH wins where the builder sets it; in a git clone the last commit's time
# is taken; a tree unpacked from `git archive` carries that time on its files.
#   CORVELLAN_SOURCE_EPOCH     seconds since 1970
#   CORVELLAN_RELEASE_DATE     YYYY-MM-DD, UTC
#   CORVELLAN_RELEASE_TIME     HH:MM:SS, UTC
set(CORVELLAN_SOURCE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT CORVELLAN_SOURCE_EPOCH AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE CORVELLAN_SOURCE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
endif()
if(NOT CORVELLAN_SOURCE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt CORVELLAN_SOURCE_EPOCH "%s" UTC)
endif()

# string(TIMESTAMP) formats the time SOURCE_DATE_EPOCH names, when it is set.
set(builder_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${CORVELLAN_SOURCE_EPOCH})
string(TIMESTAMP CORVELLAN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP CORVELLAN_RELEASE_TIME "%H:%M:%S" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${builder_epoch}")
