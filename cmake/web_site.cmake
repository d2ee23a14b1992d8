# Finishes the site once every other file of it is in place (cmake -P, from cmake/web.cmake):
#   cmake -DSITE_DIR=... -DWEB_DIR=... [-DPICTURES_LISTING=...] -P web_site.cmake
# Writes index.html with the sizes of the program and its data, which the page's progress bar
# needs before the server says anything, and the names and sizes of the pictures that follow
# (PICTURES_LISTING, or the copy the last run left in the page), and sw.js with the list of the
# site's files, the SHA-256 of each, and a cache name made from the game's version and them, so
# that every change of any file makes a new cache. The page's footer and the cache name take the
# version the manifest carries.
foreach(needed SITE_DIR WEB_DIR)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "web_site.cmake needs -D${needed}=...")
  endif()
endforeach()

# Emscripten's packager names each data package in the script that loads it with a random UUID,
# which only a preload cache we do not use reads. It is replaced by one made from the script's
# own digest, so that the same program and data always make the same script.
file(GLOB scripts ${SITE_DIR}/*.js)
set(uuid "[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+")
foreach(script ${scripts})
  file(READ ${script} text)
  if(NOT text MATCHES "\"package_uuid\": *\"${uuid}\"")
    continue()
  endif()
  string(REGEX REPLACE "(\"package_uuid\": *\")${uuid}\"" "\\1\"" text "${text}")
  string(SHA256 digest "${text}")
  string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
         id ${digest})
  string(REPLACE "\"package_uuid\": \"\"" "\"package_uuid\": \"${id}\"" text "${text}")
  string(REPLACE "\"package_uuid\":\"\"" "\"package_uuid\":\"${id}\"" text "${text}")
  file(WRITE ${script}.part "${text}")
  file(RENAME ${script}.part ${script})
endforeach()

file(SIZE ${SITE_DIR}/corvellan.wasm wasm_size)
file(SIZE ${SITE_DIR}/corvellan.data data_size)
file(SIZE ${SITE_DIR}/corvellan-pictures.data pictures_size)
if(DEFINED PICTURES_LISTING)
  file(READ ${PICTURES_LISTING} pictures)
else()  # a test's new build of a copied site: the listing it was built with
  file(STRINGS ${SITE_DIR}/index.html pictures REGEX "data-pictures=" LIMIT_COUNT 1)
  string(REGEX REPLACE ".*data-pictures='([^']*)'.*" "\\1" pictures "${pictures}")
endif()
file(READ ${SITE_DIR}/manifest.webmanifest manifest)
string(JSON game_version GET "${manifest}" version)
file(READ ${WEB_DIR}/index.html page)
string(REPLACE "@GAME_VERSION@" "${game_version}" page "${page}")
string(REPLACE "@WASM_SIZE@" "${wasm_size}" page "${page}")
string(REPLACE "@DATA_SIZE@" "${data_size}" page "${page}")
string(REPLACE "@PICTURES_SIZE@" "${pictures_size}" page "${page}")
string(REPLACE "@PICTURES@" "${pictures}" page "${page}")
file(WRITE ${SITE_DIR}/index.html.part "${page}")
file(RENAME ${SITE_DIR}/index.html.part ${SITE_DIR}/index.html)

# Every file the site serves, in a fixed order; sw.js itself is fetched fresh by the browser.
set(site_files index.html corvellan-page.js corvellan-fetcher.js corvellan.js corvellan.wasm corvellan.data
    corvellan-pictures.data title.png manifest.webmanifest icon-32.png icon-192.png icon-512.png music.ogg LICENSE.txt
    THIRD-PARTY-NOTICES.txt licence.html)
set(listing "[\n")
set(fingerprints "")
foreach(name ${site_files})
  if(NOT EXISTS ${SITE_DIR}/${name})
    message(FATAL_ERROR "${SITE_DIR}/${name} is missing")
  endif()
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND listing "  ['${name}', '${digest}'],\n")
  string(APPEND fingerprints "${name} ${digest}\n")
endforeach()
string(APPEND listing "]")
string(SHA256 version "${fingerprints}")
string(SUBSTRING ${version} 0 16 version)

file(READ ${WEB_DIR}/sw.js worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@GAME_VERSION@" "${game_version}" worker "${worker}")
string(REPLACE "@SITE_FILES@" "${listing}" worker "${worker}")
file(WRITE ${SITE_DIR}/sw.js.part "${worker}")
file(RENAME ${SITE_DIR}/sw.js.part ${SITE_DIR}/sw.js)
