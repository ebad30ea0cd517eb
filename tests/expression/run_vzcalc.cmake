# Runs vzcalc with ARGS (a list) on INPUT and compares its output with EXPECTED.
# cmake -DVZCALC=... -DINPUT=... -DEXPECTED=... [-DARGS=...] -P run_vzcalc.cmake
execute_process(COMMAND ${VZCALC} ${ARGS}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vzcalc ${ARGS} ended with ${status}: ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/vzcalc_actual.txt "${output}")
  message(FATAL_ERROR "vzcalc ${ARGS} on ${INPUT}: output differs from ${EXPECTED}\n"
                      "--- actual ---\n${output}--- expected ---\n${expected}")
endif()
