# The Debian package, a build product of the host tree (target blokfall_deb):
# dpkg-deb over a tree staged by the install rules' component `deb`.
if(WIN32)
    return()
endif()

execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE BLOKFALL_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE arch_result ERROR_QUIET)
if(NOT arch_result EQUAL 0)
    return()  # not a Debian system: no package to build
endif()
set(BLOKFALL_DEB ${PROJECT_BINARY_DIR}/blokfall_${PROJECT_VERSION}_${BLOKFALL_DEB_ARCH}.deb)
# Where `make deb` finds it.
file(WRITE ${PROJECT_BINARY_DIR}/deb-path.txt "${BLOKFALL_DEB}\n")

# Built again each time it is asked for: it takes a second, and its inputs are
# every file the install rules name.
add_custom_target(blokfall_deb
    COMMAND ${CMAKE_COMMAND} -E env CMAKE=${CMAKE_COMMAND}
        ${PROJECT_SOURCE_DIR}/packaging/build-deb ${PROJECT_BINARY_DIR}
        ${PROJECT_VERSION} ${BLOKFALL_DEB}
    BYPRODUCTS ${BLOKFALL_DEB}
    COMMENT "Building the Debian package"
    VERBATIM)
add_dependencies(blokfall_deb blokfall blokfall_install_data)
