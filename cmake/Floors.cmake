# The game's folders stand on floors, lowest first: each folder's library sees its own headers
# and those of the folders below it, never those above. A folder's include root holds links to
# exactly those folders, so an upward include is a missing file, and every header is compiled on
# its own against its folder's root (see minicade_floor_headers), so a header that no source of
# its folder includes is held to the same rule.
set(MINICADE_FLOORS platform skills core weapons ui enemies props online menu editor tiles ruler
  inventory content app)

# An include root named `name` that holds links to exactly the folders given.
function(minicade_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${ARGN})
    if(NOT EXISTS ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The include root of `folder`: it and every floor below it, plus the EXTRA folders.
function(minicade_floor_root folder out)
  cmake_parse_arguments(arg "" "" "EXTRA" ${ARGN})
  list(FIND MINICADE_FLOORS ${folder} top)
  if(top LESS 0)
    message(FATAL_ERROR "${folder} is not one of the floors: ${MINICADE_FLOORS}")
  endif()
  set(dirs)
  foreach(i RANGE ${top})
    list(GET MINICADE_FLOORS ${i} below)
    list(APPEND dirs ${below})
  endforeach()
  minicade_include_root(${folder} root ${dirs} ${arg_EXTRA})
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Compiles every header of `folder` alone against the include root of `target`.
function(minicade_floor_headers target folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(checks)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} stem)
    set(check ${CMAKE_BINARY_DIR}/floor-checks/${stem}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
    list(APPEND checks ${check})
  endforeach()
  if(checks)
    add_library(${target}_headers OBJECT ${checks})
    target_link_libraries(${target}_headers PRIVATE ${target})
  endif()
endfunction()
