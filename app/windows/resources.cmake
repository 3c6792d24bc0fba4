# The resources of blokfall.exe: the icon, the version and the manifest, from
# the .in files beside this one, compiled by windres. Included by app/ for the
# Windows build only.
enable_language(RC)

# A cross build cannot run the art program it builds: the host's draws the icon.
# Whatever configures the cross build (the preset build-win32, or a host build
# that makes the zip itself) passes the host's blokfall_assets here.
set(BLOKFALL_HOST_ASSETS "" CACHE FILEPATH
    "The host build's blokfall_assets, which draws the icon of the cross-built .exe")
if(NOT CMAKE_CROSSCOMPILING)
    set(assets_program blokfall_assets)
elseif(BLOKFALL_HOST_ASSETS)
    set(assets_program ${BLOKFALL_HOST_ASSETS})
else()
    message(FATAL_ERROR "The cross build draws its icon with the host build's art program: "
        "configure it with -DBLOKFALL_HOST_ASSETS=<host build>/assets/blokfall_assets")
endif()

set(BLOKFALL_ICO ${CMAKE_CURRENT_BINARY_DIR}/blokfall.ico)
add_custom_command(OUTPUT ${BLOKFALL_ICO}
    COMMAND ${assets_program} --ico ${BLOKFALL_ICO}
    DEPENDS ${assets_program}
    COMMENT "Drawing the icon of blokfall.exe"
    VERBATIM)

# Windows versions have four parts; the project's missing ones are 0.
set(parts "")
foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND parts 0)
    else()
        list(APPEND parts ${PROJECT_VERSION_${part}})
    endif()
endforeach()
list(JOIN parts "," BLOKFALL_VERSION_COMMAS)
list(JOIN parts "." BLOKFALL_VERSION_DOTS)

set(BLOKFALL_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/blokfall.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/blokfall.manifest.in ${BLOKFALL_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/blokfall.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/blokfall.rc @ONLY)

target_sources(blokfall PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/blokfall.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/blokfall.rc PROPERTIES
    OBJECT_DEPENDS "${BLOKFALL_ICO};${BLOKFALL_MANIFEST}")
