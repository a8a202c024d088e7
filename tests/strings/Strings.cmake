# The string-table tests (included from tests/CMakeLists.txt, in both trees).
#
# strings_tests carries the plug-in's string table as its own module and reads
# it through LoadMessage and the platform layer, the way the plug-in does:
#   - Windows: plugin/resources/Tolvane.rc is compiled into the program, whose
#     module handle (GetModuleHandle(NULL)) stands for the plug-in's own module;
#   - Linux: rcgen's table is compiled into the program and exported
#     (ENABLE_EXPORTS), and dlopen(NULL) stands for the plug-in's own module.
# strings_fixture is a second module with a small table of its own
# (strings/Fixture.rc, compiled the same two ways), standing for a language
# resource library; the program loads it by file name from its own folder.
# ExpectedStrings.inc holds the code page 932 bytes of every string of
# Strings.rc, converted by iconv apart from rcgen, for both trees.
# Fixture.rc keeps plain numbers, as a language library may; rcgen reads the
# id header for it all the same.

set(TOLVANE_STRINGS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/strings)
set(TOLVANE_RESOURCE_IDS ${CMAKE_SOURCE_DIR}/plugin/resources/ResourceIds.h)
set(TOLVANE_STRINGS_RC ${CMAKE_SOURCE_DIR}/plugin/resources/Strings.rc)
set(TOLVANE_VERSION_RC ${CMAKE_SOURCE_DIR}/plugin/resources/Version.rc)
set(TOLVANE_EXPECTED_STRINGS ${CMAKE_CURRENT_BINARY_DIR}/strings/ExpectedStrings.inc)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/strings)

add_custom_command(
  OUTPUT ${TOLVANE_EXPECTED_STRINGS}
  COMMAND bash ${TOLVANE_STRINGS_DIR}/expected-strings.sh ${TOLVANE_RESOURCE_IDS} ${TOLVANE_STRINGS_RC}
          ${TOLVANE_EXPECTED_STRINGS}
  DEPENDS ${TOLVANE_STRINGS_DIR}/expected-strings.sh ${TOLVANE_RESOURCE_IDS} ${TOLVANE_STRINGS_RC}
  COMMENT "Expected code page 932 bytes of the string table")

if(WIN32)
  set(TOLVANE_OWN_RESOURCES ${CMAKE_SOURCE_DIR}/plugin/resources/Tolvane.rc)
  file(GLOB TOLVANE_RESOURCE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/plugin/resources/*.rc)
  set_source_files_properties(${TOLVANE_OWN_RESOURCES} PROPERTIES
    OBJECT_DEPENDS "${TOLVANE_RESOURCE_IDS};${TOLVANE_RESOURCE_PARTS}")
  add_library(strings_fixture SHARED ${TOLVANE_STRINGS_DIR}/Fixture.rc)
  set_target_properties(strings_fixture PROPERTIES LINKER_LANGUAGE CXX)
else()
  set(TOLVANE_OWN_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/strings/ResourceTable.cpp)
  add_custom_command(
    OUTPUT ${TOLVANE_OWN_RESOURCES}
    COMMAND rcgen ${TOLVANE_OWN_RESOURCES} ${TOLVANE_RESOURCE_IDS} ${TOLVANE_VERSION_RC} ${TOLVANE_STRINGS_RC}
    DEPENDS rcgen ${TOLVANE_RESOURCE_IDS} ${TOLVANE_VERSION_RC} ${TOLVANE_STRINGS_RC}
    COMMENT "Resource table of the string-table tests")
  set(TOLVANE_FIXTURE_TABLE ${CMAKE_CURRENT_BINARY_DIR}/strings/FixtureTable.cpp)
  add_custom_command(
    OUTPUT ${TOLVANE_FIXTURE_TABLE}
    COMMAND rcgen ${TOLVANE_FIXTURE_TABLE} ${TOLVANE_RESOURCE_IDS} ${TOLVANE_STRINGS_DIR}/Fixture.rc
    DEPENDS rcgen ${TOLVANE_RESOURCE_IDS} ${TOLVANE_STRINGS_DIR}/Fixture.rc
    COMMENT "Resource table of the second module of the string-table tests")
  add_library(strings_fixture SHARED ${TOLVANE_FIXTURE_TABLE})
  add_test(NAME strings-id-errors
    COMMAND bash ${TOLVANE_STRINGS_DIR}/id-errors.sh $<TARGET_FILE:rcgen> ${TOLVANE_STRINGS_DIR}/expected-strings.sh)
  set_tests_properties(strings-id-errors PROPERTIES LABELS "unit;native")
  add_test(NAME strings-translation-check
    COMMAND bash ${TOLVANE_STRINGS_DIR}/translation-check.sh $<TARGET_FILE:rcgen>)
  set_tests_properties(strings-translation-check PROPERTIES LABELS "unit;native")
  add_test(NAME strings-access-keys
    COMMAND bash ${TOLVANE_STRINGS_DIR}/access-keys.sh $<TARGET_FILE:rcgen> ${CMAKE_SOURCE_DIR}/plugin/resources)
  set_tests_properties(strings-access-keys PROPERTIES LABELS "unit;native")
endif()
set_target_properties(strings_fixture PROPERTIES PREFIX "")

# tolvane_add_string_table(TARGET): the plug-in's string table compiled into
# a test program, which then stands for the plug-in's own module.
function(tolvane_add_string_table target)
  target_sources(${target} PRIVATE ${TOLVANE_OWN_RESOURCES})
  if(WIN32)
    tolvane_use_art(${target} ${TOLVANE_OWN_RESOURCES})
  else()
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

file(GLOB TOLVANE_STRINGS_TESTS CONFIGURE_DEPENDS ${TOLVANE_STRINGS_DIR}/*.cpp)
tolvane_add_test_program(strings_tests tolvane_core ${TOLVANE_STRINGS_TESTS} ${TOLVANE_OWN_RESOURCES}
  ${TOLVANE_EXPECTED_STRINGS})
target_include_directories(strings_tests PRIVATE ${TOLVANE_STRINGS_DIR} ${CMAKE_CURRENT_BINARY_DIR}/strings)
target_compile_definitions(strings_tests PRIVATE "TOLVANE_STRINGS_FIXTURE=\"$<TARGET_FILE_NAME:strings_fixture>\"")
add_dependencies(strings_tests strings_fixture)
if(WIN32)
  tolvane_use_art(strings_tests ${TOLVANE_OWN_RESOURCES})
endif()
if(NOT WIN32)
  # Exported, the table answers dlsym on the main program; the fixture is
  # found by name through the program's run path.
  set_target_properties(strings_tests PROPERTIES ENABLE_EXPORTS ON BUILD_RPATH ${CMAKE_CURRENT_BINARY_DIR})
endif()
