# The two Windows trees, built from the native tree so that one build and one
# test run cover everything: x86_64 (loaded by the tests under Wine) and i686
# (what users install). The i686 tree is configured as the distribution's own
# (Release), so the plug-in and the installer its tests run under the emulated
# 32-bit Wine are the shipped ones byte for byte before stripping; it builds
# only those, the language library, and what runs them, the window tests among them.
include(ExternalProject)

ExternalProject_Add(win64
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/win64
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DTOLVANE_TESTS=ON
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

ExternalProject_Add(win32
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/win32
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DTOLVANE_TESTS=ON
  # $(MAKE) shares the outer build's job slots.
  BUILD_COMMAND $(MAKE) Tolvane InstallTolvane TolvaneEnglish unit_tests strings_tests strings_fixture hostsim
    bsfilter_stub installer_tests bkpiinst_stub dialog_driver ui_tests
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

set(TOLVANE_WIN64_DIR ${CMAKE_BINARY_DIR}/win64)
set(TOLVANE_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)
