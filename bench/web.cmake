# The recording's page: a recording of many samples served for bench/web_page.py, which measures the
# page in headless Chromium (how soon a reading shows, how soon the chart of a long recording is drawn,
# what open pages cost the recorder).
add_executable(kalintor_bench_web_page_server ${CMAKE_CURRENT_SOURCE_DIR}/web_page_server.cpp)
target_link_libraries(kalintor_bench_web_page_server PRIVATE kalintor_web)
# A download of a long recording beside its ticks, fetched by curl: bench/README.md.
add_executable(kalintor_bench_web_download ${CMAKE_CURRENT_SOURCE_DIR}/web_download.cpp)
target_link_libraries(kalintor_bench_web_download PRIVATE kalintor_web)
