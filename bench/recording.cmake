# Recording: the cost of one tick, memory per stored sample, chart redraw, and the table view
# over millions of rows.
add_executable(kalintor_bench_recording
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_support.h
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_support.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_tick.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_memory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_redraw.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_table.cpp)
target_link_libraries(kalintor_bench_recording PRIVATE kalintor_window kalintor_calc kalintor_mqtt Qt6::Network
                      benchmark::benchmark)
