# Measurement file save/load against plain write/read, the load as the window does it,
# the spreadsheet export of a full sheet, and the whole store once (draw, zoom, statistics,
# table, save, load).
add_executable(kalintor_bench_files ${CMAKE_CURRENT_SOURCE_DIR}/files_bench.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/full_store_bench.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/recording_support.cpp)
target_link_libraries(kalintor_bench_files PRIVATE kalintor_window benchmark::benchmark)
