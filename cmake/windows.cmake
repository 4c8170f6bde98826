# The Windows build: the Qt and runtime DLLs and Qt's plugins beside the programs, tests run
# under Wine, and the NSIS installer.
get_filename_component(kalintor_sdk "${Qt6_DIR}/../../.." ABSOLUTE)
file(GLOB kalintor_dlls "${kalintor_sdk}/bin/*.dll")
list(FILTER kalintor_dlls EXCLUDE REGEX "Qt6(Test|Xml|Concurrent)\\.dll$")
set(kalintor_plugin_folders platforms styles imageformats)
# In the build tree every program, tests included, runs from bin/ with all it needs beside it.
file(COPY ${kalintor_dlls} "${kalintor_sdk}/bin/Qt6Test.dll" DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(folder ${kalintor_plugin_folders})
  file(COPY "${kalintor_sdk}/plugins/${folder}" DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endforeach()

install(FILES ${kalintor_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder ${kalintor_plugin_folders})
  install(DIRECTORY "${kalintor_sdk}/plugins/${folder}" DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The installer: `cpack -G NSIS` in build-windows/ makes kalintor-<version>-win64.exe. It installs
# for every user into Program Files, adds the Start-menu entries and opens .mmt files with the
# program; its uninstaller takes all of it away again.
set(CPACK_GENERATOR NSIS)
# The NSIS lines below reach the script as written, backslashes and quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME kalintor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalintor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show, record and chart the readings of a bench multimeter")
set(CPACK_PACKAGE_FILE_NAME "kalintor-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kalintor")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kalintor")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_NSIS_PACKAGE_NAME "КАЛИНТОР")
set(CPACK_NSIS_DISPLAY_NAME "КАЛИНТОР ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME [=[bin\kalintor.exe]=])
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
set(CPACK_PACKAGE_EXECUTABLES kalintor "КАЛИНТОР")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit program (and for Wine without its 32-bit half).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  [=[CreateShortCut '$SMPROGRAMS\$STARTMENU_FOLDER\Новое окно прибора.lnk' '$INSTDIR\bin\kalintor.exe' '--profile']=])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[Delete '$SMPROGRAMS\$MUI_TEMP\Новое окно прибора.lnk']=])
# .mmt opens with the program; the type's key is the program's own, so the uninstaller removes it whole.
string(JOIN "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  [=[WriteRegStr HKLM 'Software\Classes\.mmt' '' 'Kalintor.Measurement']=]
  [=[WriteRegStr HKLM 'Software\Classes\Kalintor.Measurement' '' 'Замеры КАЛИНТОР']=]
  [=[WriteRegStr HKLM 'Software\Classes\Kalintor.Measurement\DefaultIcon' '' '$INSTDIR\bin\kalintor.exe,0']=]
  [=[WriteRegStr HKLM 'Software\Classes\Kalintor.Measurement\shell\open\command' '' '"$INSTDIR\bin\kalintor.exe" "%1"']=])
string(JOIN "\n" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  [=[ReadRegStr $0 HKLM 'Software\Classes\.mmt' '']=]
  [=[StrCmp $0 'Kalintor.Measurement' 0 +2]=]
  [=[DeleteRegKey HKLM 'Software\Classes\.mmt']=]
  [=[DeleteRegKey HKLM 'Software\Classes\Kalintor.Measurement']=])
include(CPack)
