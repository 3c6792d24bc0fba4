# The browser build (the preset web, `make web`): the game compiled by em++
# into blokfall.js and blokfall.wasm, in a folder with the page and the game's
# data, blokfall-web/, and the same folder as blokfall-web.zip with the page at
# its root. Included by the top CMakeLists.txt when the compiler is emscripten.

# The art program must run here, so it comes from a host build.
set(BLOKFALL_HOST_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH
    "The host build whose programs draw the data (configured for a player if it never was)")
set(host_assets ${BLOKFALL_HOST_BUILD}/assets/blokfall_assets)
set(host_tools blokfall_assets)
# Always run: the host's own build then finds out what changed.
add_custom_target(blokfall_host_tools
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DHOST_BUILD=${BLOKFALL_HOST_BUILD}
        "-DTARGETS=${host_tools}" -P ${PROJECT_SOURCE_DIR}/cmake/web_host_tools.cmake
    BYPRODUCTS ${host_assets}
    COMMENT "Building the host's programs in ${BLOKFALL_HOST_BUILD}"
    VERBATIM)

# The data the page brings along: the eight bitmaps and a fresh score table,
# drawn anew whenever the art program changed.
set(BLOKFALL_WEB_DATA ${PROJECT_BINARY_DIR}/web-data)
set(web_data_stamp ${PROJECT_BINARY_DIR}/web-data.stamp)
add_custom_command(OUTPUT ${web_data_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${BLOKFALL_WEB_DATA}
    COMMAND ${host_assets} ${BLOKFALL_WEB_DATA}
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

# blokfall_web_page(<target> <folder> [DATA <dir>]): <target>, an executable,
# linked as blokfall.js and blokfall.wasm into <folder>, beside the page; with
# DATA, that folder's files are in the program's /data.
function(blokfall_web_page target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "DATA" "")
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
    set(link_depends ${library} ${pre} ${web_dir}/index.html)
    if(arg_DATA)
        target_link_options(${target} PRIVATE --preload-file ${arg_DATA}@/data)
        add_dependencies(${target} blokfall_web_data)
        list(APPEND link_depends ${web_data_stamp})
    endif()
    set_target_properties(${target} PROPERTIES LINK_DEPENDS "${link_depends}")
    set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
        ${CMAKE_COMMAND} -E env NODE_PATH=${node_path})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${folder}/index.html
        VERBATIM)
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
    platform/pixels.cpp
    platform/temp_names.cpp)
target_include_directories(blokfall_browser PUBLIC ${PROJECT_SOURCE_DIR})

if(BUILD_TESTING)
    add_subdirectory(tests/web)
endif()
