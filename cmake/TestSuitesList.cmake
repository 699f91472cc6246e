# Run by ctest (through TEST_INCLUDE_FILES) for one gtest binary: lists its suites when the binary
# is newer than the list, then adds one test per suite. Inputs are set by tv_discover_suites.
if(NOT EXISTS "${TV_SUITE_EXE}")
  add_test(${TV_SUITE_TARGET}.NOT_BUILT "${TV_SUITE_EXE}")
  return()
endif()

if(NOT EXISTS "${TV_SUITE_LIST}" OR NOT "${TV_SUITE_LIST}" IS_NEWER_THAN "${TV_SUITE_EXE}"
   OR NOT "${TV_SUITE_LIST}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  execute_process(COMMAND ${TV_SUITE_EMULATOR} "${TV_SUITE_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${TV_SUITE_DIR}" TIMEOUT 120
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    # A listing that fails becomes a failing test, not a silently smaller run.
    file(WRITE "${TV_SUITE_LIST}" "add_test([==[${TV_SUITE_TARGET}.LISTING_FAILED]==] ${TV_SUITE_EMULATOR} [==[${TV_SUITE_EXE}]==] --gtest_list_tests)\n")
  else()
    # Suite lines start in the first column and end in "."; a parameterised suite keeps its
    # instantiation prefix ("Table/Choices.").
    string(REPLACE "\r" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        list(APPEND suites "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set(script "")
    foreach(suite IN LISTS suites)
      string(REPLACE "/" "." name "${suite}")
      string(APPEND script "add_test([==[${TV_SUITE_TARGET}.${name}]==] ${TV_SUITE_EMULATOR} [==[${TV_SUITE_EXE}]==] [==[--gtest_filter=${suite}.*]==] --gtest_brief=1)\n")
      string(APPEND script "set_tests_properties([==[${TV_SUITE_TARGET}.${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TV_SUITE_DIR}]==])\n")
    endforeach()
    string(APPEND script "set(TV_SUITE_NAMES_${TV_SUITE_TARGET} [==[${suites}]==])\n")
    file(WRITE "${TV_SUITE_LIST}" "${script}")
  endif()
endif()
include("${TV_SUITE_LIST}")

# Properties for every suite of the binary, then the locks of named suites.
set(_names "")
foreach(suite IN LISTS TV_SUITE_NAMES_${TV_SUITE_TARGET})
  string(REPLACE "/" "." name "${suite}")
  list(APPEND _names "${TV_SUITE_TARGET}.${name}")
endforeach()
if(_names AND TV_SUITE_PROPERTIES)
  set_tests_properties(${_names} PROPERTIES ${TV_SUITE_PROPERTIES})
endif()
if(_names AND TV_SUITE_ENV)
  set_tests_properties(${_names} PROPERTIES ENVIRONMENT "${TV_SUITE_ENV}")
endif()
set(_locks ${TV_SUITE_LOCKS})
while(_locks)
  list(POP_FRONT _locks _suite _lock)
  string(REPLACE "/" "." _name "${_suite}")
  list(FIND TV_SUITE_NAMES_${TV_SUITE_TARGET} "${_suite}" _found)
  if(NOT _found EQUAL -1)
    set_tests_properties("${TV_SUITE_TARGET}.${_name}" PROPERTIES RESOURCE_LOCK "${_lock}")
  else()
    # A lock for a suite that is gone must not pass unnoticed.
    add_test([==[${TV_SUITE_TARGET}.${_name}.NO_SUCH_SUITE]==] false)
  endif()
endwhile()
