# WriteManPage: cmake -DPROGRAM=... -DOUTPUT=... -P WriteManPage.cmake writes the program's own
# manual page (its hidden --help-man), so the page lists exactly the flags --help does, and
# beside it OUTPUT.gz to install: gzip -n keeps the name and time out, for the same bytes each
# build.
execute_process(COMMAND "${PROGRAM}" --help-man
                OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${PROGRAM} --help-man failed (${result})")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
execute_process(COMMAND gzip -9nc "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz" COMMAND_ERROR_IS_FATAL ANY)
