# WriteManPage: cmake -DPROGRAM=... -DOUTPUT=... -P WriteManPage.cmake writes the program's own
# manual page (its hidden --help-man), so the page lists exactly the flags --help does.
execute_process(COMMAND "${PROGRAM}" --help-man
                OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${PROGRAM} --help-man failed (${result})")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
