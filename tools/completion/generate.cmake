# Writes the bash completion: the words slmtool gives, then the functions of the template.
execute_process(COMMAND ${SLMTOOL} --bash-completion-words
    OUTPUT_VARIABLE words RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR words STREQUAL "")
    message(FATAL_ERROR "slmtool --bash-completion-words failed (${result}): ${errors}")
endif()
file(READ ${TEMPLATE} template)
string(REPLACE "@SLMTOOL_WORDS@\n" "${words}" text "${template}")
file(WRITE ${OUTPUT} "${text}")
