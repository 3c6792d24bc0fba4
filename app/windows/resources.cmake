# The resources of blokfall.exe: the icon, the version and the manifest, from
# the .in files beside this one, compiled by windres. Included by app/ for the
# Windows build only.
enable_language(RC)

# A cross build cannot run the art program it builds. A host build that makes
# the zip itself passes its own blokfall_assets; otherwise the cross build
# builds the host's copy from assets/, with the host's compiler.
set(BLOKFALL_HOST_ASSETS "" CACHE FILEPATH
    "A host build's blokfall_assets, to draw the icon of the cross-built .exe (empty: build one)")
if(NOT CMAKE_CROSSCOMPILING)
    set(assets_program blokfall_assets)
    set(assets_depends blokfall_assets)
elseif(BLOKFALL_HOST_ASSETS)
    set(assets_program ${BLOKFALL_HOST_ASSETS})
    set(assets_depends ${BLOKFALL_HOST_ASSETS})
else()
    include(ExternalProject)
    set(host_dir ${PROJECT_BINARY_DIR}/host-assets)
    set(assets_program ${host_dir}/blokfall_assets)
    # Always asked to build: its own build then finds out what changed.
    ExternalProject_Add(blokfall_host_assets
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets
        BINARY_DIR ${host_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target blokfall_assets
        BUILD_BYPRODUCTS ${assets_program}
        BUILD_ALWAYS ON
        INSTALL_COMMAND "")
    set(assets_depends blokfall_host_assets ${assets_program})
endif()
# For the zip's script (cmake/win32_zip.cmake), which stages the bitmaps with it.
set(BLOKFALL_ASSETS_PROGRAM ${assets_program} CACHE INTERNAL "The art program this build runs")

set(BLOKFALL_ICO ${CMAKE_CURRENT_BINARY_DIR}/blokfall.ico)
add_custom_command(OUTPUT ${BLOKFALL_ICO}
    COMMAND ${assets_program} --ico ${BLOKFALL_ICO}
    DEPENDS ${assets_depends}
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
