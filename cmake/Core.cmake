# The plug-in's sources in layers, each a static library that links nothing
# above it:
#   text      code page 932 text (includes nothing of the plug-in)
#   platform  the operating-system boundary of this build (uses text)
#   core      everything else but the real windows; <windows.h> fails to
#             compile in it
#   win32     on Windows, the real windows of ui/win32 and settings/win32
#   scripted_ui  the scripted user interface, a test seam: linked into the
#             Linux plug-in, the tests and the benchmarks, never into Tolvane.dll
# The loader entry belongs to the plug-in library itself, not to the core
# that the tests link.
set(TOLVANE_PLUGIN_DIR ${CMAKE_SOURCE_DIR}/plugin)
include(${CMAKE_CURRENT_LIST_DIR}/Libzip.cmake)
# The core's folders, lowest first: each may include those before it, never
# those after it (each compiles with an include root of its own, below).
set(TOLVANE_CORE_SUBSYSTEMS log host ui mail config lists bsfilter record filter commands archive folderchooser
  settings)

file(GLOB TOLVANE_TEXT_SOURCES CONFIGURE_DEPENDS ${TOLVANE_PLUGIN_DIR}/text/*.cpp)
file(GLOB TOLVANE_PLATFORM_SOURCES CONFIGURE_DEPENDS ${TOLVANE_PLUGIN_DIR}/platform/*.cpp
  ${TOLVANE_PLUGIN_DIR}/platform/${TOLVANE_PLATFORM}/*.cpp)
set(TOLVANE_CORE_GLOBS ${TOLVANE_PLUGIN_DIR}/*.cpp)
foreach(subsystem IN LISTS TOLVANE_CORE_SUBSYSTEMS)
  list(APPEND TOLVANE_CORE_GLOBS ${TOLVANE_PLUGIN_DIR}/${subsystem}/*.cpp)
endforeach()
file(GLOB TOLVANE_CORE_SOURCES CONFIGURE_DEPENDS ${TOLVANE_CORE_GLOBS})
set(TOLVANE_SCRIPTED_UI_SOURCES ${TOLVANE_PLUGIN_DIR}/ui/ScriptedUserInterface.cpp)
list(REMOVE_ITEM TOLVANE_CORE_SOURCES ${TOLVANE_SCRIPTED_UI_SOURCES})
file(GLOB TOLVANE_WIN32_SOURCES CONFIGURE_DEPENDS ${TOLVANE_PLUGIN_DIR}/ui/win32/*.cpp
  ${TOLVANE_PLUGIN_DIR}/settings/win32/*.cpp)
set(TOLVANE_ENTRY_SOURCE ${TOLVANE_PLUGIN_DIR}/entry/${TOLVANE_PLATFORM}/Entry.cpp)

if(WIN32)
  set(TOLVANE_HOST_CALL_DEFINITION "TOLVANE_HOST_CALL=__attribute__((stdcall))")
  set(TOLVANE_EXPORT_DEFINITION "TOLVANE_EXPORT=")
  set(TOLVANE_SYSTEM_LIBRARIES dbghelp version comctl32 comdlg32 shlwapi)
else()
  set(TOLVANE_HOST_CALL_DEFINITION "TOLVANE_HOST_CALL=")
  set(TOLVANE_EXPORT_DEFINITION "TOLVANE_EXPORT=__attribute__((visibility(\"default\")))")
  set(TOLVANE_SYSTEM_LIBRARIES dl pthread)
endif()

# The include root a lower layer compiles with: links to just the layers it
# may use, so that including a header of a higher layer fails to compile.
function(tolvane_layer_root out name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(layer IN LISTS ARGN)
    if(NOT EXISTS ${root}/${layer})
      file(CREATE_LINK ${TOLVANE_PLUGIN_DIR}/${layer} ${root}/${layer} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

tolvane_layer_root(TOLVANE_TEXT_ROOT text text)
tolvane_layer_root(TOLVANE_PLATFORM_ROOT platform text platform)
# Each folder of the core: the layers beneath the core, the core's folders up
# to it, the resource ids and the plug-in's root headers but the entry's own
# (DllMain.h, Tolvane.h), which only the root's sources include.
file(GLOB TOLVANE_ROOT_HEADERS RELATIVE ${TOLVANE_PLUGIN_DIR} CONFIGURE_DEPENDS ${TOLVANE_PLUGIN_DIR}/*.h)
list(REMOVE_ITEM TOLVANE_ROOT_HEADERS DllMain.h Tolvane.h)
set(TOLVANE_FOLDERS_BELOW text platform)
foreach(subsystem IN LISTS TOLVANE_CORE_SUBSYSTEMS)
  list(APPEND TOLVANE_FOLDERS_BELOW ${subsystem})
  tolvane_layer_root(TOLVANE_CORE_ROOT_${subsystem} core-${subsystem} ${TOLVANE_FOLDERS_BELOW} resources
    ${TOLVANE_ROOT_HEADERS})
endforeach()
# Searched before the system's headers by the core alone: its windows.h stops
# the compilation.
set(TOLVANE_CORE_GUARD ${CMAKE_CURRENT_LIST_DIR}/core-guard)
set(TOLVANE_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

# The include roots stop an upward include spelled from a root; this check,
# run on what the compiler opened each time the library is made, stops every
# other spelling ("../", a macro) as well.
string(REPLACE ";" "," TOLVANE_LAYER_ORDER "text;platform;${TOLVANE_CORE_SUBSYSTEMS}")
function(tolvane_check_layer_includes name)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJECT_DIR=${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir
      -DBASE_DIR=${CMAKE_CURRENT_BINARY_DIR} -DPLUGIN_DIR=${TOLVANE_PLUGIN_DIR}
      -DLAYERS=${TOLVANE_LAYER_ORDER} -DARCHIVE=$<TARGET_FILE:${name}> -P ${TOLVANE_LAYER_CHECK}
    VERBATIM)
endfunction()

# tolvane_add_layer(NAME ROOT SOURCES... OPTIONS ...): one layer's library,
# compiled with ROOT alone as its include root: a layer passes no include
# folder on to the layers that link it, so that each keeps to its own root.
function(tolvane_add_layer name root)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;OPTIONS")
  add_library(${name} STATIC ${arg_SOURCES})
  if(root)
    target_include_directories(${name} PRIVATE ${root})
  endif()
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(arg_OPTIONS)
    target_compile_options(${name} PUBLIC ${arg_OPTIONS})
    target_link_options(${name} PUBLIC ${arg_OPTIONS})
  endif()
endfunction()

# tolvane_add_core(NAME [OPTIONS...]): the three layers as static libraries,
# NAME being the core, compiled with the extra options given (the sanitizer
# builds use the same sources).
function(tolvane_add_core name)
  tolvane_add_layer(${name}_text ${TOLVANE_TEXT_ROOT} SOURCES ${TOLVANE_TEXT_SOURCES} OPTIONS ${ARGN})
  tolvane_add_layer(${name}_platform ${TOLVANE_PLATFORM_ROOT} SOURCES ${TOLVANE_PLATFORM_SOURCES} OPTIONS ${ARGN})
  target_link_libraries(${name}_platform PUBLIC ${name}_text ${TOLVANE_SYSTEM_LIBRARIES})

  tolvane_add_layer(${name} "" SOURCES ${TOLVANE_CORE_SOURCES} OPTIONS ${ARGN})
  foreach(subsystem IN LISTS TOLVANE_CORE_SUBSYSTEMS)
    set(sources ${TOLVANE_CORE_SOURCES})
    list(FILTER sources INCLUDE REGEX "^${TOLVANE_PLUGIN_DIR}/${subsystem}/")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${name} PROPERTIES
      INCLUDE_DIRECTORIES ${TOLVANE_CORE_ROOT_${subsystem}})
  endforeach()
  # The root's own sources (start-up, the exports' bodies) see all of the core.
  set(sources ${TOLVANE_CORE_SOURCES})
  list(FILTER sources INCLUDE REGEX "^${TOLVANE_PLUGIN_DIR}/[^/]+$")
  set_source_files_properties(${sources} TARGET_DIRECTORY ${name} PROPERTIES INCLUDE_DIRECTORIES ${TOLVANE_PLUGIN_DIR})
  # What links the core (the plug-in, the windows, the tests) sees all of plugin/.
  target_include_directories(${name} INTERFACE ${TOLVANE_PLUGIN_DIR})
  target_include_directories(${name} BEFORE PRIVATE ${TOLVANE_CORE_GUARD})
  target_compile_definitions(${name} PUBLIC "${TOLVANE_HOST_CALL_DEFINITION}" "${TOLVANE_EXPORT_DEFINITION}")
  target_link_libraries(${name} PUBLIC ${name}_platform tolvane_libzip)
  foreach(layer ${name}_text ${name}_platform ${name})
    tolvane_check_layer_includes(${layer})
  endforeach()

  tolvane_add_layer(${name}_scripted_ui ${TOLVANE_PLUGIN_DIR} SOURCES ${TOLVANE_SCRIPTED_UI_SOURCES} OPTIONS ${ARGN})
  target_include_directories(${name}_scripted_ui BEFORE PRIVATE ${TOLVANE_CORE_GUARD})
  target_link_libraries(${name}_scripted_ui PUBLIC ${name})

  if(WIN32)
    tolvane_add_layer(${name}_win32 ${TOLVANE_PLUGIN_DIR} SOURCES ${TOLVANE_WIN32_SOURCES} OPTIONS ${ARGN})
    target_link_libraries(${name}_win32 PUBLIC ${name})
  endif()
endfunction()
