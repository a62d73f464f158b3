# cmake -P script run by ctest: install the build into PREFIX, check the
# layout, start the installed program with --check-install, validate the
# desktop file and the metainfo.

function(must_exist path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(desktop "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
set(data "${PREFIX}/${DATADIR}/rovan-tessel")
must_exist("${PREFIX}/${BINDIR}/rovan-tessel")
must_exist("${desktop}")
must_exist("${metainfo}")
must_exist("${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg")
must_exist("${data}")

# A pack in the installed data folder is found from the installed program,
# with nothing beside it; the lookup only needs the file to be there.
file(WRITE "${data}/VokCards06B.rcc" "")
execute_process(COMMAND "${PREFIX}/${BINDIR}/rovan-tessel" --check-install
                WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "rovan-tessel --check-install:\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program does not find its data (${rc}):\n${out}\n${err}")
endif()
file(REAL_PATH "${data}" real_data)
string(FIND "${out}" "pack VokCards06B.dll: ${real_data}/VokCards06B.rcc" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed program does not find a pack in ${real_data}")
endif()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the desktop file is not validated")
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate:\n${out}")
  endif()
else()
  message(STATUS "appstreamcli not found: the metainfo is not validated")
endif()
