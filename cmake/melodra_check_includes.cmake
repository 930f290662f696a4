# cmake -DROOT=<folder> -P melodra_check_includes.cmake: fails naming every source under ROOT
# that includes by a relative path ("../"). Headers are reached by their source paths only, so
# that an include of a folder the target does not link fails to compile.
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.c ${ROOT}/*.cpp)
# The layering fixtures hold their faults on purpose; build folders are not sources.
list(FILTER sources EXCLUDE REGEX "^(tests/layering/|build[^/]*/|\\.)")
set(found)
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  foreach(line ${lines})
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "relative includes; include by the source path instead:\n  ${shown}")
endif()
