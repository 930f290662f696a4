# GCC 12 at -O3 warns inside libstdc++'s std::string code it has inlined into these files:
# -Wrestrict on the memcpy of a string append or insert (GCC bug 105329), and
# -Wmaybe-uninitialized on a string member of an aggregate in a table of test cases. Neither
# is about this code. Each is switched off for the files that show it, and for GCC 12 only, so
# that a new warning anywhere else still fails a -Werror build; when a change makes another
# file show one of these two, add the file here.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_CXX_COMPILER_VERSION MATCHES "^12\\.")
  return()
endif()

# melodra_string_false_positive(WARNING TARGET FILES...): -Wno-WARNING for FILES of TARGET.
function(melodra_string_false_positive warning target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(file ${ARGN})
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${folder}
                 APPEND PROPERTY COMPILE_OPTIONS -Wno-${warning})
  endforeach()
endfunction()

melodra_string_false_positive(restrict melodra_edittools
  melodra/edittools/alternatives.cpp melodra/edittools/typing.cpp)
melodra_string_false_positive(restrict melodra_playback melodra/playback/echodialog.cpp)
melodra_string_false_positive(restrict melodra_workspace
  melodra/workspace/recentfiles.cpp melodra/workspace/settingswriter.cpp)
melodra_string_false_positive(restrict scale_tests tests/scale/melamselection_test.cpp)
melodra_string_false_positive(restrict thaalam_wiring_tests tests/thaalam/view/thaalamwiring_test.cpp)
melodra_string_false_positive(restrict workspace_commands_tests tests/workspace/settingswriter_test.cpp)
melodra_string_false_positive(restrict bench_common bench/common/notecount_bench.cpp)
melodra_string_false_positive(maybe-uninitialized edittools_tests tests/edittools/alternatives_test.cpp)
melodra_string_false_positive(maybe-uninitialized playback_tests tests/playback/savewav_test.cpp)
