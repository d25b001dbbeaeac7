# cmake -DROOT=<source dir> [-DCLANG_FORMAT=<program>] -P CheckFormat.cmake
# Fails, naming the files, when a C++ file of the program, its tests, tools,
# benchmarks or fuzz targets is not laid out as .clang-format says.
if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
endif()
set(files "")
foreach(dir src tests tools bench fuzz)
  file(GLOB_RECURSE found ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  list(APPEND files ${found})
endforeach()
list(SORT files)
# One run over all files: every place that would change is reported on
# standard error as "<file>:<line>:<column>: warning: ...".
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run ${files}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format failed:\n${report}")
endif()
set(unformatted "")
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: (warning|error)" places "${report}")
foreach(place IN LISTS places)
  string(REGEX REPLACE ":[0-9]+:[0-9]+: (warning|error)$" "" f "${place}")
  file(RELATIVE_PATH rel ${ROOT} ${f})
  list(APPEND unformatted ${rel})
endforeach()
list(REMOVE_DUPLICATES unformatted)
if(unformatted)
  list(JOIN unformatted "\n  " text)
  message(FATAL_ERROR "Not laid out as .clang-format says (run scripts/format.sh):\n  ${text}")
endif()
