# Targets are gathered by folder so that a new file needs no edit here:
#   <subsystem>/*.cpp       core library (no widgets), linked by logic tests and tools
#   <subsystem>/gui/*.cpp   gui library (widgets, windows, controllers)
#   app/main.cpp            the program
#   tools/<name>/*.cpp      one executable per folder
#   tests/unit/*.cpp        one GoogleTest executable per file, linked against the core only
#   tests/gui/*.cpp         one Qt Test executable per file, offscreen
#   bench/*.cpp             one Google Benchmark executable per file
#   widgets/*.cpp           the shared widget kit, gui library
# The folders are floors (tests/unit/test_include_floors.cpp keeps includes running upward only).
set(KT_SUBSYSTEMS base database database/tsql config scale print terminal orders rolls offline
                  inquiry app)

set(KT_CORE_SOURCES)
set(KT_GUI_SOURCES)
foreach(dir ${KT_SUBSYSTEMS})
  file(GLOB core CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB gui CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/gui/*.cpp)
  list(APPEND KT_CORE_SOURCES ${core})
  list(APPEND KT_GUI_SOURCES ${gui})
endforeach()
file(GLOB widget_kit CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/widgets/*.cpp)
list(APPEND KT_GUI_SOURCES ${widget_kit})
list(REMOVE_ITEM KT_CORE_SOURCES ${PROJECT_SOURCE_DIR}/app/main.cpp
            ${PROJECT_SOURCE_DIR}/app/SystemdNotify.cpp)

# The SQLite library itself: the embedded engine's server collation is registered in it, and
# both Qt's SQLite driver and the SQLite ODBC driver load the same library.
find_package(SQLite3 REQUIRED)
add_library(kt_core STATIC ${KT_CORE_SOURCES})
target_include_directories(kt_core PUBLIC ${PROJECT_SOURCE_DIR} ${ZINT_INCLUDE_DIR} ${ODBCINST_INCLUDE_DIR})
target_link_libraries(kt_core PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::SerialPort Qt6::Network
                      ${ZINT_LIBRARY} ${ODBCINST_LIBRARY} SQLite::SQLite3)
# Only the files that look for the repository's db/ folder get its path, so the objects of
# every other file are the same in every checkout (ccache shares them with CCACHE_BASEDIR).
set_source_files_properties(${PROJECT_SOURCE_DIR}/database/EmbeddedDatabase.cpp PROPERTIES
                            COMPILE_DEFINITIONS KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

add_library(kt_gui STATIC ${KT_GUI_SOURCES})
target_link_libraries(kt_gui PUBLIC kt_core Qt6::Widgets Qt6::PrintSupport)

# Only the program itself speaks to systemd (sd_notify), so only it links libsystemd.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
add_executable(knit-terminal ${PROJECT_SOURCE_DIR}/app/main.cpp
                             ${PROJECT_SOURCE_DIR}/app/SystemdNotify.cpp)
target_link_libraries(knit-terminal PRIVATE kt_gui PkgConfig::SYSTEMD)
# What the packages ship is built with Debian's hardening flags (cmake/KnitHardening.cmake).
foreach(shipped kt_core kt_gui knit-terminal)
  kt_harden(${shipped})
endforeach()

file(GLOB tool_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*)
foreach(tool_dir ${tool_dirs})
  if(IS_DIRECTORY ${tool_dir})
    get_filename_component(tool ${tool_dir} NAME)
    file(GLOB tool_sources CONFIGURE_DEPENDS ${tool_dir}/*.cpp)
    if(tool_sources)
      add_executable(${tool} ${tool_sources})
      target_link_libraries(${tool} PRIVATE kt_core)
      kt_harden(${tool})
    endif()
  endif()
endforeach()

# The home picture is painted once here, at the size the start screen gives it (538 x 475 pixels,
# the home panel SP1 of 8070 x 7125 twips), and compiled into the gui library as pixels
# (terminal/gui/BakedHomePicture.h): the start copies it instead of painting it.
set(KT_HOME_PICTURE_SOURCE ${PROJECT_BINARY_DIR}/generated/BakedHomePictureData.cpp)
add_custom_command(
  OUTPUT ${KT_HOME_PICTURE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND kt-bake-home-picture 538 475 ${KT_HOME_PICTURE_SOURCE}
  DEPENDS kt-bake-home-picture
  COMMENT "Painting the home picture"
  VERBATIM)
target_sources(kt_gui PRIVATE ${KT_HOME_PICTURE_SOURCE})

enable_testing()
set(KT_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    KT_BUILD_DIR=${PROJECT_BINARY_DIR}
    KT_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    KT_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    ${KT_SANITIZER_ENV})

file(GLOB unit_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*.cpp)
foreach(src ${unit_tests})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE kt_core GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME unit.${name} COMMAND ${name})
  set_tests_properties(unit.${name} PROPERTIES ENVIRONMENT "${KT_TEST_ENV}" TIMEOUT 300)
endforeach()

file(GLOB gui_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/gui/*.cpp)
file(GLOB gui_test_support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/gui/support/*.cpp)
if(gui_test_support)
  add_library(kt_gui_test_support STATIC ${gui_test_support})
  target_link_libraries(kt_gui_test_support PUBLIC kt_gui Qt6::Test)
  target_include_directories(kt_gui_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(kt_gui_test_support PUBLIC KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
foreach(src ${gui_tests})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE kt_gui Qt6::Test)
  target_compile_definitions(${name} PRIVATE KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(gui_test_support)
    target_link_libraries(${name} PRIVATE kt_gui_test_support)
  endif()
  add_test(NAME gui.${name} COMMAND ${name})
  set_tests_properties(gui.${name} PROPERTIES ENVIRONMENT "${KT_TEST_ENV}" TIMEOUT 300)
endforeach()

if(benchmark_FOUND)
  # The benchmarks measure the embedded database against the SQLite library used bare.
  file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${benches})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE kt_gui benchmark::benchmark SQLite::SQLite3)
    target_compile_definitions(${name} PRIVATE KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # A message box would stop a round for ever: the tests' guard answers it (bench_targets).
    if(gui_test_support)
      target_link_libraries(${name} PRIVATE kt_gui_test_support)
    endif()
  endforeach()
  # The cold start's yardstick: a program of its own, linked against QtWidgets alone.
  add_executable(bare-qt-window ${PROJECT_SOURCE_DIR}/bench/yardsticks/BareQtWindow.cpp)
  target_link_libraries(bare-qt-window PRIVATE Qt6::Widgets)
  add_dependencies(bench_targets bare-qt-window)
endif()

# Soak and stress runs (tests/stress, `make stress`): one program, built only on request and
# not part of the test suite.
file(GLOB stress_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/stress/*.cpp)
if(stress_sources AND gui_test_support)
  add_executable(kt-stress EXCLUDE_FROM_ALL ${stress_sources})
  target_include_directories(kt-stress PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(kt-stress PRIVATE kt_gui_test_support)
  target_compile_definitions(kt-stress PRIVATE KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
