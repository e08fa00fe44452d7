# Writes the page's service worker from its template with the build's name:
# the project's version and a hash of the page's built files and of the
# template itself, so that every build that changes a file has a cache of its
# own; and each file's own hash, which the worker checks each file against
# before it keeps any. Run after the page is linked (cmake -P).
#
# Variables: PAGE_DIR (the page's folder), FILES (its files, comma-separated,
# relative to PAGE_DIR), VERSION, TEMPLATE, OUTPUT.
foreach(variable PAGE_DIR FILES VERSION TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "stamp_worker.cmake: ${variable} is not set")
  endif()
endforeach()

string(REPLACE "," ";" files "${FILES}")
file(SHA256 "${TEMPLATE}" template_hash)
set(hashes "sw.js ${template_hash}\n")
set(quoted)
foreach(file ${files})
  file(SHA256 "${PAGE_DIR}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "['${file}', '${hash}']")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING "${build_hash}" 0 16 build_hash)

set(XWORD_PAGE_VERSION "${VERSION}-${build_hash}")
list(JOIN quoted ", " XWORD_PAGE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
