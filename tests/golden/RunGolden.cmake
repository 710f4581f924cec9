# Plays one recorded hexpop-sim script and compares every reply, byte for
# byte, with the recorded output beside it.
#   cmake -DSIM=<program> -DBUNDLE=<bundle> -DNAME=<script name> -DDIR=<this folder> -DOUT=<folder> -P RunGolden.cmake
# With -DRECORD=ON it writes the output as the new recording instead.
execute_process(COMMAND ${SIM} --bundle ${BUNDLE}
  INPUT_FILE ${DIR}/${NAME}.sim WORKING_DIRECTORY ${DIR}
  OUTPUT_VARIABLE actual ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "hexpop-sim ended with ${rc}: ${err}")
endif()
if(RECORD)
  file(WRITE ${DIR}/${NAME}.out "${actual}")
  message("recorded ${DIR}/${NAME}.out")
  return()
endif()
file(READ ${DIR}/${NAME}.out expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${OUT}/${NAME}.actual "${actual}")
  string(REPLACE "\n" ";" exp_lines "${expected}")
  string(REPLACE "\n" ";" act_lines "${actual}")
  file(STRINGS ${DIR}/${NAME}.sim commands)
  list(LENGTH exp_lines n)
  foreach(i RANGE ${n})
    list(GET exp_lines ${i} e)
    list(GET act_lines ${i} a)
    if(NOT e STREQUAL a)
      list(GET commands ${i} cmd)
      message(FATAL_ERROR "reply ${i} (command '${cmd}') differs from the recording; "
        "the whole output is in ${OUT}/${NAME}.actual")
    endif()
  endforeach()
  message(FATAL_ERROR "the output differs from the recording in length; see ${OUT}/${NAME}.actual")
endif()
