# SPDX-License-Identifier: GPL-2.0-or-later
# Writes SITE/service-worker.js from TEMPLATE: @FILES@ the site's files (every file beside it,
# so pages others add are kept too), @VERSION@ a digest of their content. The file is rewritten
# only when it changes.
#   cmake -DSITE=DIR -DTEMPLATE=service_worker.js -P site_service_worker.cmake
file(GLOB names LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names service-worker.js)
list(SORT names)
set(digests "")
set(files "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${digest}")
  list(APPEND files "\"${name}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN files ", " files)
file(READ ${TEMPLATE} text)
string(REPLACE "@VERSION@" "${version}" text "${text}")
string(REPLACE "@FILES@" "[${files}]" text "${text}")
set(worker ${SITE}/service-worker.js)
if(EXISTS ${worker})
  file(READ ${worker} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${worker} "${text}")
