# Draws the themes into a scratch folder and compares them with the committed ones.
# cmake -DARTGEN=... -DTHEMESTOOL=... -DCOMMITTED=<themes> -DSCRATCH=<folder> -P ThemesInStep.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${ARTGEN} ${SCRATCH} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "corvane-artgen failed (${drawn})")
endif()
execute_process(COMMAND ${THEMESTOOL} compare ${COMMITTED} ${SCRATCH} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "themes/ is not what corvane-artgen draws; run the target corvane-themes-regenerate, review and commit")
endif()
file(REMOVE_RECURSE ${SCRATCH})
