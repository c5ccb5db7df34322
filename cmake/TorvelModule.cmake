# torvel_module(<target> [DEPS <targets...>] [RESOURCES <qrc...>])
# A static library made of every .cpp/.h of the calling folder, so new classes
# need no CMake edit.
function(torvel_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# torvel_test(<name> SOURCES <files...> LIBS <targets...> [DB] [GUI])
# DB: the test runs twice, once per backend (labels sqlite and postgres);
#     TORVEL_TEST_BACKEND tells the test which one.
# GUI: the test drives real widgets on the offscreen platform (label gui).
function(torvel_test name)
  cmake_parse_arguments(ARG "DB;GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE torvel_testsupport ${ARG_LIBS} Qt6::Test)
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
