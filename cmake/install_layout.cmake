# The install itself, run by cmake --install once the prefix is known (the
# variables come from cmake/install.cmake). Every file goes through
# file(INSTALL), which honours DESTDIR and lists it in the install manifest.

if(BLOKFALL_INSTALL_LAYOUT STREQUAL "auto")
    # Debian's games layout is the distribution's own; a prefix of one's own
    # (/usr/local, ~/.local, /opt/...) takes the GNU one.
    if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/")
        set(layout games)
    else()
        set(layout gnu)
    endif()
else()
    set(layout ${BLOKFALL_INSTALL_LAYOUT})
endif()
string(TOUPPER ${layout} upper)
list(GET BLOKFALL_${upper}_DIRS 0 bin_dir)
list(GET BLOKFALL_${upper}_DIRS 1 program_dir)
list(GET BLOKFALL_${upper}_DIRS 2 share_dir)
string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
message(STATUS "Installing in the ${layout} layout under ${prefix}")

# A folder for each destination: two installs at once (the tests make them)
# never write each other's files.
string(MD5 destination "$ENV{DESTDIR}|${prefix}|${layout}")
set(work ${BLOKFALL_BINARY_DIR}/install-data/at-install/${destination})
file(MAKE_DIRECTORY ${work})

file(INSTALL DESTINATION ${prefix}/${program_dir} TYPE EXECUTABLE FILES ${BLOKFALL_PROGRAM})
file(INSTALL DESTINATION ${prefix}/${share_dir} TYPE FILE FILES ${BLOKFALL_INSTALL_FILES})
file(INSTALL DESTINATION ${prefix}/${bin_dir} TYPE PROGRAM
    FILES ${BLOKFALL_BINARY_DIR}/launcher/${layout}/blokfall)

# The icons in the theme, where a menu picks the size it wants by the name.
set(icons ${prefix}/${BLOKFALL_DATADIR}/icons/hicolor)
foreach(size ${BLOKFALL_ICON_SIZES})
    file(INSTALL DESTINATION ${icons}/${size}x${size}/apps TYPE FILE
        FILES ${BLOKFALL_INSTALL_DATA}/icon-${size}.png RENAME blokfall.png)
endforeach()
file(INSTALL DESTINATION ${icons}/scalable/apps TYPE FILE
    FILES ${BLOKFALL_INSTALL_DATA}/icon.svg RENAME blokfall.svg)

# The desktop entry runs the launcher by its full path, so that it also works
# for a prefix outside the menu's search path.
set(BLOKFALL_LAUNCHER ${prefix}/${bin_dir}/blokfall)
configure_file(${BLOKFALL_SOURCE_DIR}/assets/launcher/blokfall.desktop ${work}/blokfall.desktop @ONLY)
file(INSTALL DESTINATION ${prefix}/${BLOKFALL_DATADIR}/applications TYPE FILE
    FILES ${work}/blokfall.desktop)

file(INSTALL DESTINATION ${prefix}/${BLOKFALL_DATADIR}/metainfo TYPE FILE
    FILES ${BLOKFALL_INSTALL_DATA}/${BLOKFALL_METAINFO})

# The manual page names the folders of this install; compressed at the highest
# level and without a time stamp, as Debian wants it.
set(BLOKFALL_MAN_SHARE ${prefix}/${share_dir})
set(BLOKFALL_MAN_LAUNCHER ${prefix}/${bin_dir}/blokfall)
configure_file(${BLOKFALL_SOURCE_DIR}/packaging/blokfall.6 ${work}/blokfall.6 @ONLY)
execute_process(COMMAND ${BLOKFALL_GZIP} -9nf ${work}/blokfall.6 RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip of the manual page failed")
endif()
file(INSTALL DESTINATION ${prefix}/${BLOKFALL_MANDIR}/man6 TYPE FILE FILES ${work}/blokfall.6.gz)
