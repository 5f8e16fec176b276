# cmake --build build-windows --target package_windows makes vzi-<version>-windows-x86_64.zip:
# vzi.exe, its README.txt and LICENSE.txt for Windows and the sample list with its images.
set(VZI_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/vzi-${PROJECT_VERSION}-windows-x86_64.zip)
add_custom_target(package_windows
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:vzi> -DSOURCE=${CMAKE_SOURCE_DIR}
            -DSTAGE=${CMAKE_BINARY_DIR}/package-windows
            -DFOLDER=vzi-${PROJECT_VERSION}-windows-x86_64 -DZIP=${VZI_WINDOWS_ZIP}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/make-windows-zip.cmake
    DEPENDS vzi
    COMMENT "Packing ${VZI_WINDOWS_ZIP}"
    VERBATIM)
