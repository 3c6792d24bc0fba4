# The tests' one maker of temporary folders and game files, without GoogleTest:
# the test folders, the fuzz build and the benchmarks' build all include this.
if(NOT TARGET blokfall_test_files)
    add_library(blokfall_test_files STATIC
        ${CMAKE_CURRENT_LIST_DIR}/folders.cpp ${CMAKE_CURRENT_LIST_DIR}/game_files.cpp)
    target_compile_definitions(blokfall_test_files PRIVATE
        BLOKFALL_ASSETS_PROGRAM="$<TARGET_FILE:blokfall_assets>")
    add_dependencies(blokfall_test_files blokfall_assets)
endif()
