# Checks the translations against the engine's sources (cmake -P, run by
# the build): lupdate brings a copy of each .ts file up to date with the
# texts in the sources, and the copy must then hold no unfinished entry (a
# text with no translation yet) and no vanished or obsolete one (a
# translation whose text is gone).
#
# To mend a failure, bring the catalogues up to date and translate:
#   lupdate -locations none -no-ui-lines -I . engine/qt \
#     engine/common/localized_strings.cc -ts engine/qt/translations/*.ts
# (Debian's /usr/lib/qt6/bin/lupdate), then fill in every entry marked
# type="unfinished" and delete the vanished ones.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(copies "")
list(REMOVE_ITEM TS_FILES "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  configure_file("${ts}" "${WORK}/${name}" COPYONLY)
  list(APPEND copies "${WORK}/${name}")
endforeach()
execute_process(
  COMMAND "${LUPDATE}" -silent -locations none -no-ui-lines -I "${ROOT}"
          ${SOURCES}
          -ts ${copies}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()
set(problems "")
foreach(copy IN LISTS copies)
  get_filename_component(name "${copy}" NAME)
  file(STRINGS "${copy}" lines)
  set(source "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<source>(.*)</source>")
      set(source "${CMAKE_MATCH_1}")
    elseif(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
      string(APPEND problems "  ${name}: ${CMAKE_MATCH_1}: ${source}\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR
          "The translations do not match the sources:\n${problems}"
          "See engine/qt/translations/check.cmake for how to mend them.")
endif()
