# Fails when a test name CTest knows is not a readable, stable name: the printed bytes of a parameter
# ("32-byte object <...>", which change from one build to the next), a case named by its index alone
# ("Suite.Test/3": the case wants a name from tests/support/readable.h), or a name given twice.
#
#   cmake -DCTEST_COMMAND=<ctest> -DBUILD_DIR=<build folder> -P check_test_names.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CTEST_COMMAND}" -N
                WORKING_DIRECTORY "${BUILD_DIR}"
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()

# One line per test: "  Test  #12: Suite.Name".
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
set(faults "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "byte object")
      string(APPEND faults "\n  printed bytes: ${name}")
    elseif(name MATCHES "/[0-9]+$")
      string(APPEND faults "\n  case named by its index: ${name}")
    endif()
    list(APPEND names "${name}")
  endif()
endforeach()

list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no tests in ${BUILD_DIR}")
endif()
list(SORT names)
set(previous "")
foreach(name IN LISTS names)
  if(name STREQUAL previous)
    string(APPEND faults "\n  given twice: ${name}")
  endif()
  set(previous "${name}")
endforeach()

if(faults)
  message(FATAL_ERROR "Test names that are not readable and stable:${faults}\n"
                      "Name the cases of a parameterised test with dorvik::testing::namedBy (tests/support/readable.h).")
endif()
message(STATUS "${count} test names, all readable")
