# The pictures of the plug-in's resources, drawn at build time by
# tools/icongen from the pixel-art texts in plugin/resources/art: a picture
# NAME.ico or NAME.bmp comes from art/NAME.txt into TOLVANE_ART_DIR, where the
# resource scripts find it. A Windows tree cannot run what its compiler
# makes, so there icongen is compiled with this machine's own compiler.
set(TOLVANE_ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/plugin/resources/art)
set(TOLVANE_ART_DIR ${CMAKE_BINARY_DIR}/art)
set(TOLVANE_ART_PICTURES Folder.ico Address.ico Domain.ico SortAscending.bmp SortDescending.bmp)
file(MAKE_DIRECTORY ${TOLVANE_ART_DIR})

set(TOLVANE_ICONGEN_SOURCE ${CMAKE_SOURCE_DIR}/tools/icongen/icongen.cpp)
if(CMAKE_CROSSCOMPILING)
  find_program(TOLVANE_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(TOLVANE_ICONGEN ${CMAKE_BINARY_DIR}/tools/icongen/icongen)
  add_custom_command(OUTPUT ${TOLVANE_ICONGEN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools/icongen
    COMMAND ${TOLVANE_HOST_CXX} -std=c++17 -O1 -Wall -Wextra -o ${TOLVANE_ICONGEN} ${TOLVANE_ICONGEN_SOURCE}
    DEPENDS ${TOLVANE_ICONGEN_SOURCE}
    COMMENT "icongen for this machine")
  set(TOLVANE_ICONGEN_DEPENDS ${TOLVANE_ICONGEN})
else()
  add_executable(icongen ${TOLVANE_ICONGEN_SOURCE})
  set(TOLVANE_ICONGEN $<TARGET_FILE:icongen>)
  set(TOLVANE_ICONGEN_DEPENDS icongen)
endif()

set(TOLVANE_ART_FILES)
foreach(picture IN LISTS TOLVANE_ART_PICTURES)
  get_filename_component(stem ${picture} NAME_WE)
  add_custom_command(OUTPUT ${TOLVANE_ART_DIR}/${picture}
    COMMAND ${TOLVANE_ICONGEN} ${TOLVANE_ART_SOURCE_DIR}/${stem}.txt ${TOLVANE_ART_DIR}/${picture}
    DEPENDS ${TOLVANE_ICONGEN_DEPENDS} ${TOLVANE_ART_SOURCE_DIR}/${stem}.txt
    COMMENT "Drawing ${picture}")
  list(APPEND TOLVANE_ART_FILES ${TOLVANE_ART_DIR}/${picture})
endforeach()
add_custom_target(tolvane_art DEPENDS ${TOLVANE_ART_FILES})

# tolvane_use_art(TARGET RC_SOURCE): the resource script RC_SOURCE of TARGET
# (in the calling directory) includes the pictures.
function(tolvane_use_art target rc_source)
  add_dependencies(${target} tolvane_art)
  set_property(SOURCE ${rc_source} APPEND PROPERTY INCLUDE_DIRECTORIES ${TOLVANE_ART_DIR})
  set_property(SOURCE ${rc_source} APPEND PROPERTY OBJECT_DEPENDS ${TOLVANE_ART_FILES})
endfunction()
