cmake_minimum_required(VERSION 3.25)
# Compiles the help project in a copy of its folder (chmcmd writes beside the project) and fails on any
# file a page names that is not there, so a broken link or picture never ships.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK} PATTERN "*.cmake" EXCLUDE PATTERN "CMakeLists.txt" EXCLUDE)
execute_process(COMMAND ${CHMCMD} zaruvi.hhp WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "chmcmd failed (${rc}):\n${out}\n${err}")
endif()
if(out MATCHES "[Ww]arning" OR err MATCHES "[Ww]arning")
  message(FATAL_ERROR "chmcmd warned:\n${out}\n${err}")
endif()
file(COPY_FILE ${WORK}/help.chm ${OUTPUT})
