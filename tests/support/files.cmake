# The tests' one maker of temporary folders and game files, without GoogleTest:
# the test folders, the fuzz build and the benchmarks' build all include this.
if(NOT TARGET blokfall_test_files)
    add_library(blokfall_test_files STATIC
        ${CMAKE_CURRENT_LIST_DIR}/folders.cpp ${CMAKE_CURRENT_LIST_DIR}/game_files.cpp)
    get_filename_component(tree_top ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
    target_include_directories(blokfall_test_files PUBLIC ${tree_top})
    target_compile_definitions(blokfall_test_files PRIVATE
        BLOKFALL_ASSETS_PROGRAM="$<TARGET_FILE:blokfall_assets>")
    add_dependencies(blokfall_test_files blokfall_assets)
endif()
