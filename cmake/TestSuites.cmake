# tv_discover_suites(<target> [ENV <var=value> ...] [PROPERTIES <prop> <value> ...]
#                    [SUITE_LOCK <suite> <lock> ...])
#
# One CTest test per gtest suite of <target> ("<target>.<suite>", run with --gtest_filter), not
# one per case: a process per case costs more than the cases themselves, most of all under Wine.
# The suites are listed at test time (the binary runs under the emulator in the Windows builds)
# and again whenever the binary is rebuilt.
set(TV_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(tv_discover_suites target)
  cmake_parse_arguments(D "" "" "ENV;PROPERTIES;SUITE_LOCK" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(emulator "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  # Bracket arguments keep values with blanks and semicolons whole in the generated script.
  set(props "")
  foreach(p IN LISTS D_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  set(locks "")
  foreach(l IN LISTS D_SUITE_LOCK)
    string(APPEND locks " [==[${l}]==]")
  endforeach()
  set(env "")
  foreach(e IN LISTS D_ENV)
    string(APPEND env " [==[${e}]==]")
  endforeach()
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(TV_SUITE_EXE [==[$<TARGET_FILE:${target}>]==])
set(TV_SUITE_TARGET [==[${target}]==])
set(TV_SUITE_EMULATOR [==[${emulator}]==])
set(TV_SUITE_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(TV_SUITE_LIST [==[${base}_suites.cmake]==])
set(TV_SUITE_PROPERTIES ${props})
set(TV_SUITE_ENV ${env})
set(TV_SUITE_LOCKS ${locks})
include([==[${TV_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
