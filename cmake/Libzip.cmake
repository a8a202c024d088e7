# libzip, the ZIP library of the database backup and restore, as the target
# tolvane_libzip. Natively Debian's libzip-dev; for the MinGW targets the
# static library that scripts/build-libzip-mingw.sh builds into a cache
# outside the work tree (TOLVANE_DEPS_CACHE, default /var/cache/tolvane-deps).
add_library(tolvane_libzip INTERFACE)
if(WIN32)
  set(prefix ${TOLVANE_DEPS_CACHE}/libzip/${TOLVANE_MINGW_TRIPLE})
  if(NOT EXISTS ${prefix}/lib/libzip.a)
    message(FATAL_ERROR "libzip for ${TOLVANE_MINGW_TRIPLE} not found in ${prefix}: run scripts/install-deps.sh")
  endif()
  target_include_directories(tolvane_libzip SYSTEM INTERFACE ${prefix}/include)
  target_compile_definitions(tolvane_libzip INTERFACE ZIP_STATIC)
  target_link_libraries(tolvane_libzip INTERFACE ${prefix}/lib/libzip.a /usr/${TOLVANE_MINGW_TRIPLE}/lib/libz.a advapi32)
else()
  find_library(TOLVANE_LIBZIP zip REQUIRED)
  find_library(TOLVANE_ZLIB z REQUIRED)
  find_path(TOLVANE_LIBZIP_INCLUDE zip.h REQUIRED)
  target_include_directories(tolvane_libzip SYSTEM INTERFACE ${TOLVANE_LIBZIP_INCLUDE})
  target_link_libraries(tolvane_libzip INTERFACE ${TOLVANE_LIBZIP} ${TOLVANE_ZLIB})
endif()
