# The desktop program for Windows, installed into one folder as windeployqt lays it out: the two
# programs, Qt's DLLs with the MinGW runtime they share, the Windows platform and style plugins,
# Qt's Japanese texts, the sample. `cmake --build build-windows --target windows_installer` makes
# vexa-zedudad-ivuve-<version>-windows-x86_64-setup.exe (NSIS) and the same folder as a zip.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON) # the installer needs the two programs, not the tests
install(TARGETS vexa-zedudad-ivuve vzi RUNTIME DESTINATION .)
set(qt ${VZI_WINDOWS_QT})
install(FILES ${qt}/bin/Qt6Core.dll ${qt}/bin/Qt6Gui.dll ${qt}/bin/Qt6Widgets.dll
              ${qt}/bin/libstdc++-6.dll ${qt}/bin/libgcc_s_seh-1.dll ${qt}/bin/libwinpthread-1.dll
        DESTINATION .)
install(FILES ${qt}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${qt}/translations/qtbase_ja.qm DESTINATION translations)
# Qt looks for its translations under the program's folder, not where Qt was built.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)
file(STRINGS ${CMAKE_SOURCE_DIR}/examples/sample-files.txt vzi_sample_files)
foreach(name IN LISTS vzi_sample_files)
    get_filename_component(folder ${name} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/examples/sample/${name} DESTINATION sample/${folder})
endforeach()
include(WindowsText.cmake)
windows_text(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
windows_text(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME vexa-zedudad-ivuve)
set(CPACK_PACKAGE_VENDOR Ostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vexa-zedudad-ivuve-${PROJECT_VERSION}-windows-x86_64-setup)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Vexa Zedudad Ivuve")
# Not the settings key of the program (HKCU\Software\Ostrel\VexaZedudadIvuve).
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Vexa Zedudad Ivuve")
set(CPACK_PACKAGE_EXECUTABLES vexa-zedudad-ivuve "Vexa Zedudad Ivuve")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME "Vexa Zedudad Ivuve")
set(CPACK_NSIS_DISPLAY_NAME "Vexa Zedudad Ivuve ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME vexa-zedudad-ivuve.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/vexa-zedudad-ivuve.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/packaging/windows/vexa-zedudad-ivuve.ico)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit Unicode setup program, as the program it installs (NSIS's default is 32-bit ANSI).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# List files open in the program and show its icon; the uninstaller takes the association back
# (".lst" only while it is still ours) and the settings the program kept in the registry. CPack
# copies these texts into a CMake file of its own as they are: a quote for NSIS is \\\" here.
set(progid VexaZedudadIvuve.List)
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr HKCR '.lst' '' '${progid}'
  WriteRegStr HKCR '${progid}' '' 'Vexa Zedudad Ivuve list'
  WriteRegStr HKCR '${progid}\\\\DefaultIcon' '' '$INSTDIR\\\\vexa-zedudad-ivuve.exe,0'
  WriteRegStr HKCR '${progid}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\vexa-zedudad-ivuve.exe\\\" \\\"%1\\\"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  ReadRegStr $0 HKCR '.lst' ''
  StrCmp $0 '${progid}' 0 +2
    DeleteRegKey HKCR '.lst'
  DeleteRegKey HKCR '${progid}'
  DeleteRegKey HKCU 'Software\\\\Ostrel\\\\VexaZedudadIvuve'
  DeleteRegKey /ifempty HKCU 'Software\\\\Ostrel'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'")
# The zip of the same folder is no setup program.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CPackWindows.cmake "if(CPACK_GENERATOR STREQUAL ZIP)
    set(CPACK_PACKAGE_FILE_NAME vexa-zedudad-ivuve-${PROJECT_VERSION}-windows-x86_64)
endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackWindows.cmake)
include(CPack)

add_custom_target(windows_installer
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    DEPENDS vexa-zedudad-ivuve vzi
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Making the Windows installer and its zip"
    VERBATIM)
