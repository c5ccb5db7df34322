# torvel_module(<target> [DEPS <targets...>] [RESOURCES <qrc...>])
# A library (static, or shared with TORVEL_SHARED_LIBS) made of every .cpp/.h of the calling folder, so new classes
# need no CMake edit.
function(torvel_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} ${TORVEL_LIBRARY_KIND} ${sources} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  torvel_use_pch(${target} ${ARG_DEPS})
endfunction()

# torvel_test(<name> SOURCES <files...> LIBS <targets...> [DB] [GUI])
# DB: the test runs twice, once per backend (labels sqlite and postgres);
#     TORVEL_TEST_BACKEND tells the test which one.
# GUI: the test drives real widgets on the offscreen platform (label gui).
function(torvel_test name)
  cmake_parse_arguments(ARG "DB;GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE torvel_testsupport ${ARG_LIBS} Qt6::Test)
  torvel_use_pch(${name} ${ARG_LIBS})
  set(env "QT_QPA_PLATFORM=offscreen")
  set(labels "")
  if(ARG_GUI)
    list(APPEND labels gui)
  endif()
  if(ARG_DB)
    foreach(backend sqlite postgres)
      add_test(NAME ${name}.${backend} COMMAND ${name})
      set_tests_properties(${name}.${backend} PROPERTIES
        LABELS "${backend};${labels}"
        ENVIRONMENT "${env};TORVEL_TEST_BACKEND=${backend}")
    endforeach()
  else()
    if(NOT labels)
      set(labels unit)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}")
  endif()
endfunction()

# Precompiled headers: the Qt and standard headers that nearly every file
# reads. A target that reaches Qt Widgets through its libraries gets the
# widget headers too (the others could not find them).
set(TORVEL_PCH_CORE <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList>
    <QVariant> <functional> <memory> <optional> <vector>)
set(TORVEL_PCH_WIDGETS <QAction> <QApplication> <QComboBox> <QDialog> <QFormLayout> <QGroupBox> <QHBoxLayout>
    <QLabel> <QLineEdit> <QPainter> <QPushButton> <QStyle> <QTabWidget> <QToolButton> <QVBoxLayout> <QWidget>)

# torvel_reaches_widgets(<out> <libraries...>): whether any of the libraries,
# or a library they link in turn, is Qt Widgets.
function(torvel_reaches_widgets out)
  set(pending ${ARGN})
  set(seen "")
  set(found FALSE)
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    if(item STREQUAL "Qt6::Widgets")
      set(found TRUE)
      break()
    endif()
    get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND pending ${libs})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# torvel_pch_hosts(): the two precompiled headers every library and test
# reuses (see torvel_use_pch), one for targets that reach Qt Widgets and one
# for those that do not. Each copy of a precompiled header is as large as the
# Qt headers it holds (150-200 MB in a sanitizer build), so the build makes
# two rather than one per target. A target may define more macros than the
# header was made with, never fewer or other values, so the hosts link no more
# than the Qt module their headers come from (Qt Test, for one, defines the
# folder of each test).
function(torvel_pch_hosts)
  if(NOT TORVEL_PCH)
    return()
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch_host.cpp CONTENT "")
  add_library(torvel_pch_core STATIC ${PROJECT_BINARY_DIR}/pch_host.cpp)
  target_link_libraries(torvel_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(torvel_pch_core PRIVATE ${TORVEL_PCH_CORE})
  add_library(torvel_pch_widgets STATIC ${PROJECT_BINARY_DIR}/pch_host.cpp)
  target_link_libraries(torvel_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(torvel_pch_widgets PRIVATE ${TORVEL_PCH_CORE} ${TORVEL_PCH_WIDGETS})
endfunction()

# torvel_use_pch(<target> <libraries...>): the target reuses the precompiled
# header that fits the libraries it links.
function(torvel_use_pch target)
  if(NOT TORVEL_PCH)
    return()
  endif()
  torvel_reaches_widgets(widgets ${ARGN})
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM torvel_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM torvel_pch_core)
  endif()
endfunction()

# torvel_ship_files(<name> FOLDER <folder> FILES <files...> TARGETS <targets...>):
# the files are copied into the folder before these targets are built (all
# in the calling folder); an edited file is copied again on the next build.
function(torvel_ship_files name)
  cmake_parse_arguments(ARG "" "FOLDER" "FILES;TARGETS" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_FILES} ${ARG_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARG_FILES})
  list(GET ARG_TARGETS 0 first)
  add_custom_target(${first}_${name} DEPENDS ${stamp})
  foreach(target ${ARG_TARGETS})
    add_dependencies(${target} ${first}_${name})
  endforeach()
endfunction()

# torvel_ship_reports(<targets...>): the shipped report layouts are copied
# into a Reports folder beside these programs, where the program and
# torvel-setup look for them.
function(torvel_ship_reports)
  file(GLOB layouts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/reports/*.xml)
  torvel_ship_files(report_layouts FOLDER ${CMAKE_CURRENT_BINARY_DIR}/Reports FILES ${layouts} TARGETS ${ARGN})
endfunction()

# torvel_ship_languages(<targets...>): the shipped language files
# (languages/Production.Forms.<Language>, Production.Constants.<Language>)
# are copied beside these programs, the folder the program reads them from.
# A copy the program has filled with new keys is replaced only when the
# shipped file changes.
function(torvel_ship_languages)
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/languages/Production.*)
  if(files)
    torvel_ship_files(language_files FOLDER ${CMAKE_CURRENT_BINARY_DIR} FILES ${files} TARGETS ${ARGN})
  endif()
endfunction()
