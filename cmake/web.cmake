# The browser build (the preset web, `make web`): the game compiled by em++
# into blokfall.js and blokfall.wasm, in a folder with the page and the game's
# data, blokfall-web/, and the same folder as blokfall-web.zip with the page at
# its root. Included by the top CMakeLists.txt when the compiler is emscripten.

# The art program must run here, so it comes from a host build.
set(BLOKFALL_HOST_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH
    "The host build whose programs draw the data (configured for a player if it never was)")
set(host_assets ${BLOKFALL_HOST_BUILD}/assets/blokfall_assets)
set(host_glyphs ${BLOKFALL_HOST_BUILD}/blokfall_make_glyphs)
# blokfall_host_programs(<target> <program>...): <target> builds the host's
# programs of those names. Always run: the host's own build then finds out
# what changed.
function(blokfall_host_programs target)
    set(files)
    foreach(program ${ARGN})
        list(APPEND files ${BLOKFALL_HOST_BUILD}/${program})
    endforeach()
    add_custom_target(${target}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DHOST_BUILD=${BLOKFALL_HOST_BUILD} "-DTARGETS=${ARGN}"
            -P ${PROJECT_SOURCE_DIR}/cmake/web_host_tools.cmake
        BYPRODUCTS ${files}
        COMMENT "Building the host's ${ARGN} in ${BLOKFALL_HOST_BUILD}"
        VERBATIM)
endfunction()
blokfall_host_programs(blokfall_host_tools assets/blokfall_assets blokfall_make_glyphs)

# The data the page brings along: the eight bitmaps and a fresh score table,
# drawn anew whenever the art program changed.
set(BLOKFALL_WEB_DATA ${PROJECT_BINARY_DIR}/web-data)
# The page's icon, beside the data rather than in it.
set(web_icon ${PROJECT_BINARY_DIR}/blokfall.png)
set(web_data_stamp ${PROJECT_BINARY_DIR}/web-data.stamp)
add_custom_command(OUTPUT ${web_data_stamp} ${web_icon}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${BLOKFALL_WEB_DATA}
    COMMAND ${host_assets} ${BLOKFALL_WEB_DATA} --icon ${web_icon}
    COMMAND ${CMAKE_COMMAND} -E touch ${web_data_stamp}
    DEPENDS blokfall_host_tools ${host_assets}
    COMMENT "Drawing the page's data into ${BLOKFALL_WEB_DATA}"
    VERBATIM)
add_custom_target(blokfall_web_data DEPENDS ${web_data_stamp})

set(web_dir ${PROJECT_SOURCE_DIR}/web)
# emcc's JavaScript optimiser needs the distribution's node modules, which a
# node of another build does not look in.
set(node_path "/usr/share/nodejs")
if(DEFINED ENV{NODE_PATH})
    string(APPEND node_path ":$ENV{NODE_PATH}")
endif()

# blokfall_web_page(<target> <folder> [DATA <dir>] [FILES <file>...]): <target>,
# an executable, linked as blokfall.js and blokfall.wasm into <folder>, beside
# the page and the FILES; with DATA, that folder's files are in the program's /data.
function(blokfall_web_page target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "DATA" "FILES")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME blokfall SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${folder})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    set(library ${web_dir}/library_browser.js)
    set(pre ${web_dir}/pre.js)
    # ASYNCIFY lets the game's own loop sleep in the page; our two waits
    # (library_browser.js) sleep that way too.
    target_link_options(${target} PRIVATE
        -sASYNCIFY "-sASYNCIFY_IMPORTS=['blokfall_sleep','blokfall_sync_files']"
        -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web
        -lidbfs.js --js-library ${library} --pre-js ${pre})
    set(link_depends ${library} ${pre})
    if(arg_DATA)
        target_link_options(${target} PRIVATE --preload-file ${arg_DATA}@/data)
        add_dependencies(${target} blokfall_web_data)
        list(APPEND link_depends ${web_data_stamp})
    endif()
    set_target_properties(${target} PROPERTIES LINK_DEPENDS "${link_depends}")
    set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
        ${CMAKE_COMMAND} -E env NODE_PATH=${node_path})
    set(copies)
    foreach(file ${web_dir}/index.html ${arg_FILES})
        get_filename_component(name ${file} NAME)
        add_custom_command(OUTPUT ${folder}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/${name}
            DEPENDS ${file}
            VERBATIM)
        list(APPEND copies ${folder}/${name})
    endforeach()
    add_custom_target(${target}_page ALL DEPENDS ${copies})
    if(arg_DATA)
        # The data's command makes the page's icon too: it runs once, for both.
        add_dependencies(${target}_page blokfall_web_data)
    endif()
endfunction()

# The browser backend, over which the Windows part of the layer runs in the page.
add_library(blokfall_browser STATIC
    platform/browser/data_folder.cpp
    platform/browser/display.cpp
    platform/browser/events.cpp
    platform/browser/file_sync.cpp
    platform/browser/key_codes.cpp
    platform/browser/message.cpp
    platform/browser/present.cpp
    platform/pixels/changes.cpp
    platform/pixels/pixels.cpp
    platform/pixels/scale.cpp
    platform/temp_names.cpp)
target_include_directories(blokfall_browser PUBLIC ${PROJECT_SOURCE_DIR})

# The game: the Windows part of the layer over the browser backend and the
# glyph table, the game's folders as every build has them, and the page's entry.
set(glyph_table ${PROJECT_BINARY_DIR}/glyph_table.cpp)
add_custom_command(OUTPUT ${glyph_table}
    COMMAND ${host_glyphs} ${glyph_table}
    DEPENDS blokfall_host_tools ${host_glyphs}
    COMMENT "Drawing the page's glyph table with the desktop's font"
    VERBATIM)
# Every file of the Windows part: it is written once, for every backend alike.
file(GLOB layer_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/layer/*.cpp)
# The player's program calls the Windows part directly, as the desktop's does.
add_library(blokfall_platform STATIC ${layer_sources} platform/program/direct_calls.cpp
    platform/browser/glyphs.cpp ${glyph_table})
target_link_libraries(blokfall_platform PUBLIC blokfall_browser)
add_library(blokfall_entry OBJECT platform/program/browser_entry.cpp)
target_include_directories(blokfall_entry PRIVATE ${PROJECT_SOURCE_DIR})

add_library(blokfall_core STATIC)
target_include_directories(blokfall_core PUBLIC ${PROJECT_SOURCE_DIR})
foreach(folder errors game scores render app)
    add_subdirectory(${folder})
endforeach()
set(page_dir ${PROJECT_BINARY_DIR}/blokfall-web)
blokfall_web_page(blokfall ${page_dir} DATA ${BLOKFALL_WEB_DATA} FILES ${web_icon})

# The zip for a game site: the page's folder with index.html at its root.
set(page_files index.html blokfall.js blokfall.wasm blokfall.data blokfall.png)
set(web_zip ${PROJECT_BINARY_DIR}/blokfall-web.zip)
add_custom_command(OUTPUT ${web_zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${web_zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${web_zip} --format=zip ${page_files}
    WORKING_DIRECTORY ${page_dir}
    DEPENDS blokfall blokfall_page ${page_dir}/index.html ${page_dir}/blokfall.png
    COMMENT "Packing ${web_zip}"
    VERBATIM)
add_custom_target(blokfall_web_zip ALL DEPENDS ${web_zip})

if(BUILD_TESTING)
    add_subdirectory(tests/web)
endif()
