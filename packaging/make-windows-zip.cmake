# cmake -DEXE=... -DSOURCE=... -DSTAGE=... -DFOLDER=... -DZIP=... -P make-windows-zip.cmake
file(REMOVE_RECURSE ${STAGE})
set(top ${STAGE}/${FOLDER})
file(MAKE_DIRECTORY ${top})
file(COPY ${EXE} DESTINATION ${top})
# The sample's own files only, never outputs of a build made in the checkout.
file(STRINGS ${SOURCE}/examples/sample-files.txt sample_files)
foreach(name IN LISTS sample_files)
    get_filename_component(folder ${name} DIRECTORY)
    file(COPY ${SOURCE}/examples/sample/${name} DESTINATION ${top}/sample/${folder})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/WindowsText.cmake)
windows_text(${SOURCE}/packaging/windows/README.txt ${top}/README.txt)
windows_text(${SOURCE}/LICENSE ${top}/LICENSE.txt)

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${FOLDER}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the zip could not be made")
endif()
