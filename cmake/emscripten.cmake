# The browser build's toolchain (the preset web): emscripten's own toolchain
# file, found beside the em++ on PATH, so no path of one installation is named.
find_program(BLOKFALL_EMXX em++)
if(NOT BLOKFALL_EMXX)
    message(FATAL_ERROR "em++ not found: scripts/install-deps web installs emscripten")
endif()
get_filename_component(emscripten_root ${BLOKFALL_EMXX} REALPATH)
get_filename_component(emscripten_root ${emscripten_root} DIRECTORY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
