# Runs hexpop-sim on a script of commands and prints its replies.
#   cmake -DSIM=<program> -DBUNDLE=<bundle> -DSCRIPT=<file> -DDIR=<folder> [-DRUNS=2] -P RunSim.cmake
# The script runs in DIR, so it may name level files relative to it. With
# RUNS=2 it runs twice and fails unless both outputs are byte for byte equal.
if(NOT RUNS)
  set(RUNS 1)
endif()
foreach(run RANGE 1 ${RUNS})
  execute_process(COMMAND ${SIM} --bundle ${BUNDLE}
    INPUT_FILE ${SCRIPT} WORKING_DIRECTORY ${DIR}
    OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} RESULT_VARIABLE rc_${run})
  if(NOT rc_${run} EQUAL 0)
    message(FATAL_ERROR "hexpop-sim run ${run} ended with ${rc_${run}}: ${err_${run}}")
  endif()
  if(out_${run} STREQUAL "")
    message(FATAL_ERROR "hexpop-sim run ${run} printed nothing")
  endif()
endforeach()
if(RUNS GREATER 1 AND NOT out_1 STREQUAL out_2)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sim-run-1.txt "${out_1}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sim-run-2.txt "${out_2}")
  message(FATAL_ERROR "the two runs differ: see sim-run-1.txt and sim-run-2.txt")
endif()
message("${out_1}")
