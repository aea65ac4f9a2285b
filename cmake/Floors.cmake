# The game's folders stand on floors that form a graph: each folder names the folders it may see
# (minicade_folder ... SEES), and it sees those, everything they see, and nothing else. A
# folder's include root holds links to exactly those folders, so an include of a folder above or
# beside it is a missing file, and every header is compiled on its own against its folder's root
# (see minicade_floor_headers), so a header that no source of its folder includes is held to the
# same rule.

# An include root named `name` that holds links to exactly the folders given.
function(minicade_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${ARGN})
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The folders `floor` sees: itself and, through its SEES list, every floor below it.
function(minicade_floor_sight floor out)
  get_property(sight GLOBAL PROPERTY minicade_sight_${floor})
  if(NOT sight)
    message(FATAL_ERROR "${floor} is not a floor declared so far; declare the floors it sees first")
  endif()
  set(${out} ${sight} PARENT_SCOPE)
endfunction()

# Records that `floor` (the source folder `dir`, a library named `target`) sees the floors
# listed and everything they see.
function(minicade_declare_floor floor dir target)
  set(sight ${dir})
  foreach(below ${ARGN})
    minicade_floor_sight(${below} more)
    list(APPEND sight ${more})
  endforeach()
  list(REMOVE_DUPLICATES sight)
  set_property(GLOBAL PROPERTY minicade_sight_${floor} ${sight})
  set_property(GLOBAL PROPERTY minicade_target_${floor} ${target})
endfunction()

# The libraries of the floors listed, for target_link_libraries.
function(minicade_floor_targets out)
  set(targets)
  foreach(floor ${ARGN})
    get_property(target GLOBAL PROPERTY minicade_target_${floor})
    if(NOT target)
      message(FATAL_ERROR "${floor} is not a floor declared so far")
    endif()
    list(APPEND targets ${target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# minicade_folder(name [DIR dir] [TARGET target] SEES floor...): the library of the sources under
# `dir` (default: the folder `name`), seeing the floors listed, linking their libraries.
function(minicade_folder name)
  cmake_parse_arguments(arg "" "DIR;TARGET" "SEES" ${ARGN})
  if(NOT arg_DIR)
    set(arg_DIR ${name})
  endif()
  if(NOT arg_TARGET)
    string(REPLACE "/" "_" stem ${name})
    set(arg_TARGET minicade_${stem})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${arg_DIR}/*.cpp)
  add_library(${arg_TARGET} STATIC ${srcs})
  minicade_declare_floor(${name} ${arg_DIR} ${arg_TARGET} ${arg_SEES})
  minicade_floor_root(${name} root)
  target_include_directories(${arg_TARGET} PUBLIC ${root})
  minicade_floor_targets(below ${arg_SEES})
  target_link_libraries(${arg_TARGET} PUBLIC ${below})
  minicade_floor_headers(${arg_TARGET} ${arg_DIR})
endfunction()

# The include root of what `floor` sees, plus the EXTRA folders.
function(minicade_floor_root floor out)
  cmake_parse_arguments(arg "" "" "EXTRA" ${ARGN})
  minicade_floor_sight(${floor} dirs)
  string(REPLACE "/" "_" stem ${floor})
  minicade_include_root(${stem} root ${dirs} ${arg_EXTRA})
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# One source per header listed (paths relative to the project), each including only that header,
# so the header is compiled alone; the sources go to `out`.
function(minicade_header_check_sources out)
  set(checks)
  foreach(header ${ARGN})
    string(MAKE_C_IDENTIFIER ${header} stem)
    set(check ${CMAKE_BINARY_DIR}/floor-checks/${stem}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
    list(APPEND checks ${check})
  endforeach()
  set(${out} ${checks} PARENT_SCOPE)
endfunction()

# Compiles every header of `folder` alone against the include root of `target`.
function(minicade_floor_headers target folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  minicade_header_check_sources(checks ${headers})
  if(checks)
    add_library(${target}_headers OBJECT ${checks})
    target_link_libraries(${target}_headers PRIVATE ${target})
  endif()
endfunction()
