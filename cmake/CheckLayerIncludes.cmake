# cmake -P CheckLayerIncludes.cmake: fails when a source of the core depends
# on a header of a layer above its own, however the include was spelled
# ("../", a macro, a path through an include root). It reads what the
# compiler itself opened (the depfiles beside the objects), resolves every
# path to the file it names, and compares folders.
#   OBJECT_DIR  the target's object folder (CMakeFiles/NAME.dir)
#   BASE_DIR    the folder the depfiles' relative paths start from
#   PLUGIN_DIR  plugin/ of the source tree
#   LAYERS      the folders of plugin/, lowest first, ","-separated
#   ARCHIVE     the library: removed on a failure, so the next build checks again
cmake_minimum_required(VERSION 3.25)

get_filename_component(plugin "${PLUGIN_DIR}" REALPATH)
string(REPLACE "," ";" LAYERS "${LAYERS}")
# The root's headers (Util.h, Locks.h and the rest) and the resource ids sit
# beneath every layer; the root's own sources and the entry's headers above.
set(above_every_layer DllMain.h Tolvane.h)

# The file a path names, resolved as the system resolves it: a link first,
# then "..", one component at a time (a lexical "a/link/.." would step back
# to "a", where the system steps back from the link's target).
function(resolve path out)
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${BASE_DIR}/${path}")
  endif()
  string(REPLACE "/" ";" components "${path}")
  set(real "/")
  foreach(component IN LISTS components)
    if(component STREQUAL "" OR component STREQUAL ".")
      continue()
    elseif(component STREQUAL "..")
      get_filename_component(real "${real}" DIRECTORY)
    else()
      get_filename_component(real "${real}/${component}" REALPATH)
    endif()
  endforeach()
  set(${out} "${real}" PARENT_SCOPE)
endfunction()

# The layer of a file below plugin/, or "" for the root.
function(layer_of path out)
  file(RELATIVE_PATH rel "${plugin}" "${path}")
  if(rel MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE depfiles "${OBJECT_DIR}/*.o.d" "${OBJECT_DIR}/*.obj.d")
set(faults "")
foreach(depfile IN LISTS depfiles)
  file(READ "${depfile}" text)
  string(REPLACE "\\\n" " " text "${text}")
  string(REGEX REPLACE "^[^:]*:[ ]+" "" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" ";" paths "${text}")
  list(FILTER paths EXCLUDE REGEX "^$")
  list(POP_FRONT paths source)
  resolve("${source}" source)
  if(NOT EXISTS "${source}")
    continue()  # the depfile of a source since removed
  endif()
  layer_of("${source}" own)
  list(FIND LAYERS "${own}" ownIndex)
  if(own STREQUAL "" OR ownIndex LESS 0)
    continue()  # the root's sources see all of the core
  endif()
  foreach(path IN LISTS paths)
    if(path MATCHES "^/usr/")
      continue()  # the system's headers
    endif()
    resolve("${path}" real)
    string(FIND "${real}" "${plugin}/" at)
    if(NOT at EQUAL 0)
      continue()  # outside plugin/: the system's and the libraries' headers
    endif()
    layer_of("${real}" layer)
    get_filename_component(name "${real}" NAME)
    file(RELATIVE_PATH sourceName "${plugin}" "${source}")
    file(RELATIVE_PATH headerName "${plugin}" "${real}")
    if(layer STREQUAL "")
      if(name IN_LIST above_every_layer)
        list(APPEND faults "${sourceName} includes ${headerName}, which only the root's sources may include")
      endif()
      continue()
    endif()
    if(layer STREQUAL "resources")
      continue()
    endif()
    list(FIND LAYERS "${layer}" index)
    if(index LESS 0 OR index GREATER ownIndex)
      list(APPEND faults "${sourceName} includes ${headerName}, a layer above its own")
    endif()
  endforeach()
endforeach()

if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " report)
  if(ARCHIVE)
    file(REMOVE "${ARCHIVE}")
  endif()
  message(FATAL_ERROR "Upward includes:\n  ${report}")
endif()
