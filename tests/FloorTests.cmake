# The tests stand on the floors as the game does: the tests of a floor are in tests/<floor>, their
# program links the floor's library (which links those below it) and sees, through an include root
# of its own, the floors below and their test support (tests/<floor below>/), nothing above: a
# test or fixture that includes a header of a higher floor does not build. Test support is
# included by its full name, "tests/core/ArenaFixture.h", and every header of a floor's tests is
# also compiled alone against that root.

# minicade_floor_tests(floor [NAME program] [DIR folder] [SERVER] [ART] [LIBS lib...]
#                      [PROPERTIES prop value...])
# The program `NAME` (default <floor>_tests) of the tests in tests/<DIR> (default tests/<floor>).
# SERVER: the tests run the local game server (server/ and tests/server/ are seen, the server
# library is linked). ART: the game's art is stocked before the tests run (content floors only).
# PROPERTIES are set on every test besides the data folder.
function(minicade_floor_tests floor)
  cmake_parse_arguments(arg "SERVER;ART" "NAME;DIR" "LIBS;PROPERTIES" ${ARGN})
  string(REPLACE "/" "_" stem ${floor})
  if(NOT arg_NAME)
    set(arg_NAME ${stem}_tests)
  endif()
  if(NOT arg_DIR)
    set(arg_DIR ${floor})
  endif()
  set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${arg_DIR})

  minicade_floor_sight(${floor} seen)
  minicade_floor_targets(libs ${floor})
  if(arg_SERVER)
    list(APPEND seen server)
    list(APPEND libs minicade_server)
  endif()
  set(support)
  foreach(dir ${seen} ${arg_DIR})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
      list(APPEND support tests/${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES support)
  minicade_include_root(tests/${arg_NAME} root ${seen} ${support})

  set(runner GTest::gtest_main)
  if(arg_ART)
    set(runner)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/GameTestMain\\.cpp$")
  add_executable(${arg_NAME} ${srcs})
  if(arg_ART)
    # The main that stocks the art is linked before gtest's, which is then left out.
    target_sources(${arg_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/content/art/GameTestMain.cpp)
  endif()
  target_include_directories(${arg_NAME} PRIVATE ${root})
  target_link_libraries(${arg_NAME} PRIVATE ${libs} ${arg_LIBS} GTest::gtest ${runner} GTest::gmock)
  gtest_discover_tests(${arg_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MINICADE_DATA_DIR=${CMAKE_BINARY_DIR}/test-data" ${arg_PROPERTIES})

  minicade_test_support_headers(${arg_NAME} ${arg_DIR} ${root} ${libs} ${arg_LIBS})
endfunction()

# Compiles every header of tests/<dir> alone against the include root of its program.
function(minicade_test_support_headers program dir root)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  minicade_header_check_sources(checks ${headers})
  if(checks)
    add_library(${program}_headers OBJECT ${checks})
    target_include_directories(${program}_headers PRIVATE ${root})
    target_link_libraries(${program}_headers PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  endif()
endfunction()
