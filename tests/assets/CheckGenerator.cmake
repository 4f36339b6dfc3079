# Runs the picture generator twice into fresh folders and compares every file it writes
# with the other run and with the committed file in assets/.
set(files ObservedOrbits.png Tip.png CaptionFont.png IntroPage.jpg vorkan-ellipse.ico vorkan-ellipse-128.png)
foreach(run first second)
  file(REMOVE_RECURSE ${WORK_DIR}/${run})
  file(MAKE_DIRECTORY ${WORK_DIR}/${run})
  execute_process(COMMAND ${GENERATOR} ${WORK_DIR}/${run} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed (${result})")
  endif()
endforeach()
foreach(f IN LISTS files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first/${f} ${WORK_DIR}/second/${f}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${f} differs between two runs of the generator")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first/${f} ${ASSETS_DIR}/${f}
                  RESULT_VARIABLE stale)
  if(stale)
    message(FATAL_ERROR "assets/${f} is not what the generator draws now: run the `assets` target")
  endif()
endforeach()
