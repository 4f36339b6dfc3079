# Writes service-worker.js from its template: the list of the page's files, and a cache name
# made from a digest of their contents. Run with -P; PAGE_DIR, FILES and TEMPLATE are given.
set(digests "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND list "  \"./${file}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VORKAN_PAGE_VERSION)
set(VORKAN_PAGE_FILES "${list}")
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
