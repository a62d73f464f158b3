# The computer player's card choice on fixed positions.
add_executable(ai_bench ${CMAKE_CURRENT_LIST_DIR}/ai_bench.cpp)
target_link_libraries(ai_bench PRIVATE rovan_ai rovan_arena_lib benchmark::benchmark)
rovan_warnings(ai_bench)
