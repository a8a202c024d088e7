# The plug-in's sources: the core, the platform layer of this build, and on
# Windows the user-interface files that live in win32/ sub-folders.
set(TOLVANE_SUBSYSTEMS host log config bsfilter lists filter commands settings)

set(TOLVANE_CORE_GLOBS ${CMAKE_SOURCE_DIR}/plugin/*.cpp)
if(WIN32)
  list(APPEND TOLVANE_CORE_GLOBS ${CMAKE_SOURCE_DIR}/plugin/win32/*.cpp)
endif()
foreach(subsystem IN LISTS TOLVANE_SUBSYSTEMS)
  list(APPEND TOLVANE_CORE_GLOBS ${CMAKE_SOURCE_DIR}/plugin/${subsystem}/*.cpp)
  if(WIN32)
    list(APPEND TOLVANE_CORE_GLOBS ${CMAKE_SOURCE_DIR}/plugin/${subsystem}/win32/*.cpp)
  endif()
endforeach()
list(APPEND TOLVANE_CORE_GLOBS ${CMAKE_SOURCE_DIR}/plugin/platform/${TOLVANE_PLATFORM}/*.cpp)
file(GLOB TOLVANE_CORE_SOURCES CONFIGURE_DEPENDS ${TOLVANE_CORE_GLOBS})
# The loader entry belongs to the library itself, not to the core that tests link.
list(FILTER TOLVANE_CORE_SOURCES EXCLUDE REGEX "/platform/[a-z0-9]+/Entry\\.cpp$")
set(TOLVANE_ENTRY_SOURCE ${CMAKE_SOURCE_DIR}/plugin/platform/${TOLVANE_PLATFORM}/Entry.cpp)

if(WIN32)
  set(TOLVANE_HOST_CALL_DEFINITION "TOLVANE_HOST_CALL=__attribute__((stdcall))")
  set(TOLVANE_EXPORT_DEFINITION "TOLVANE_EXPORT=")
  set(TOLVANE_SYSTEM_LIBRARIES dbghelp version)
else()
  set(TOLVANE_HOST_CALL_DEFINITION "TOLVANE_HOST_CALL=")
  set(TOLVANE_EXPORT_DEFINITION "TOLVANE_EXPORT=__attribute__((visibility(\"default\")))")
  set(TOLVANE_SYSTEM_LIBRARIES dl pthread)
endif()

# tolvane_add_core(NAME [OPTIONS...]): the core as a static library, compiled
# with the extra options given (the sanitizer builds use the same sources).
function(tolvane_add_core name)
  add_library(${name} STATIC ${TOLVANE_CORE_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/plugin)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${name} PUBLIC "${TOLVANE_HOST_CALL_DEFINITION}" "${TOLVANE_EXPORT_DEFINITION}")
  target_link_libraries(${name} PUBLIC ${TOLVANE_SYSTEM_LIBRARIES})
  if(ARGN)
    target_compile_options(${name} PUBLIC ${ARGN})
    target_link_options(${name} PUBLIC ${ARGN})
  endif()
endfunction()
