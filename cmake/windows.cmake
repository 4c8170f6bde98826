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
