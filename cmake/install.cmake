# `make install` (cmake --install): the program, its eight bitmaps and a fresh
# score file, the launcher `blokfall` that runs the game in the player's own data
# folder, a desktop entry, the icons drawn by the art program, the manual page and
# the AppStream metadata. The Debian package installs the same files in Debian's
# layout for games, as the component `deb` (see cmake/deb.cmake).
if(WIN32)
    return()
endif()

include(GNUInstallDirs)

set(BLOKFALL_ICON_SIZES 48 64 128 256)
set(BLOKFALL_METAINFO org.blokfall.Blokfall.metainfo.xml)

# A folder of its own: build/data holds the scores of `make play`, which are not
# for installing.
set(BLOKFALL_INSTALL_DATA ${PROJECT_BINARY_DIR}/install-data)
set(BLOKFALL_BITMAPS background red orange yellow green blue indigo violet)
set(BLOKFALL_INSTALL_FILES ${BLOKFALL_INSTALL_DATA}/hiscores.txt)
foreach(name ${BLOKFALL_BITMAPS})
    list(APPEND BLOKFALL_INSTALL_FILES ${BLOKFALL_INSTALL_DATA}/${name}.bmp)
endforeach()
set(BLOKFALL_ICON_COMMANDS)
set(BLOKFALL_ICON_FILES)
foreach(size ${BLOKFALL_ICON_SIZES})
    list(APPEND BLOKFALL_ICON_COMMANDS COMMAND blokfall_assets ${BLOKFALL_INSTALL_DATA}
        --icon ${BLOKFALL_INSTALL_DATA}/icon-${size}.png --icon-size ${size})
    list(APPEND BLOKFALL_ICON_FILES ${BLOKFALL_INSTALL_DATA}/icon-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_ICON_FILES}
    ${BLOKFALL_ICON_COMMANDS}
    # The art program leaves an existing score file as it is: touched, so that
    # the next build finds every file newer than the program.
    COMMAND ${CMAKE_COMMAND} -E touch ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_ICON_FILES}
    DEPENDS blokfall_assets
    COMMENT "Drawing the files to install"
    VERBATIM)

# Manual pages go compressed at the highest level and without a time stamp, as
# Debian wants them; man reads them so anywhere.
find_program(BLOKFALL_GZIP gzip REQUIRED)
function(blokfall_manual_page layout share_dir)
    set(BLOKFALL_MAN_SHARE ${share_dir})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/blokfall.6
        ${BLOKFALL_INSTALL_DATA}/${layout}/blokfall.6 @ONLY)
    add_custom_command(
        OUTPUT ${BLOKFALL_INSTALL_DATA}/${layout}/blokfall.6.gz
        COMMAND ${BLOKFALL_GZIP} -9nkf ${BLOKFALL_INSTALL_DATA}/${layout}/blokfall.6
        DEPENDS ${BLOKFALL_INSTALL_DATA}/${layout}/blokfall.6
        VERBATIM)
endfunction()
blokfall_manual_page(gnu "<prefix>/${CMAKE_INSTALL_DATADIR}/blokfall")
blokfall_manual_page(deb /usr/share/games/blokfall)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    ${BLOKFALL_INSTALL_DATA}/deb/changelog COPYONLY)
add_custom_command(
    OUTPUT ${BLOKFALL_INSTALL_DATA}/deb/changelog.gz
    COMMAND ${BLOKFALL_GZIP} -9nkf ${BLOKFALL_INSTALL_DATA}/deb/changelog
    DEPENDS ${BLOKFALL_INSTALL_DATA}/deb/changelog
    VERBATIM)

add_custom_target(blokfall_install_data ALL
    DEPENDS ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_ICON_FILES}
        ${BLOKFALL_INSTALL_DATA}/gnu/blokfall.6.gz ${BLOKFALL_INSTALL_DATA}/deb/blokfall.6.gz
        ${BLOKFALL_INSTALL_DATA}/deb/changelog.gz)

# The rules of one layout: where the launcher, the program and the bitmaps go
# (relative to the prefix), and the extra words for install() of its component.
function(blokfall_install_layout layout bin_dir program_dir share_dir)
    set(how ${ARGN})
    # The launcher finds the program and the bitmaps relative to itself, so the
    # whole tree can be installed under any prefix.
    file(RELATIVE_PATH BLOKFALL_PROGRAM_FROM_BIN /${bin_dir} /${program_dir}/blokfall)
    file(RELATIVE_PATH BLOKFALL_DATA_FROM_BIN /${bin_dir} /${share_dir})
    configure_file(${PROJECT_SOURCE_DIR}/assets/launcher/blokfall
        ${PROJECT_BINARY_DIR}/launcher/${layout}/blokfall @ONLY)

    install(TARGETS blokfall RUNTIME DESTINATION ${program_dir} ${how})
    install(FILES ${BLOKFALL_INSTALL_FILES} DESTINATION ${share_dir} ${how})
    install(PROGRAMS ${PROJECT_BINARY_DIR}/launcher/${layout}/blokfall DESTINATION ${bin_dir} ${how})
    foreach(size ${BLOKFALL_ICON_SIZES})
        install(FILES ${BLOKFALL_INSTALL_DATA}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME blokfall.png ${how})
    endforeach()
    install(FILES ${BLOKFALL_INSTALL_DATA}/${layout}/blokfall.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${how})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/blokfall.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${BLOKFALL_METAINFO} ${how})
endfunction()

blokfall_install_layout(gnu ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBEXECDIR}/blokfall
    ${CMAKE_INSTALL_DATADIR}/blokfall)

# The desktop entry names the launcher and the icon by full path, worked out at
# install time, so that it also works for a prefix outside the menu's search path.
set(BLOKFALL_GNU_ICON ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/blokfall.png)
install(CODE "
    set(BLOKFALL_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/blokfall\")
    set(BLOKFALL_ICON \"\${CMAKE_INSTALL_PREFIX}/${BLOKFALL_GNU_ICON}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/assets/launcher/blokfall.desktop\"
        \"${PROJECT_BINARY_DIR}/launcher/gnu/blokfall.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
        TYPE FILE FILES \"${PROJECT_BINARY_DIR}/launcher/gnu/blokfall.desktop\")
")

# Debian's layout for games, under the prefix /usr: installed only when the
# component is asked for by name.
blokfall_install_layout(deb games lib/games/blokfall share/games/blokfall
    COMPONENT deb EXCLUDE_FROM_ALL)
# In /usr the menu finds the icon in the theme, at whichever size it wants.
set(BLOKFALL_LAUNCHER /usr/games/blokfall)
set(BLOKFALL_ICON blokfall)
configure_file(${PROJECT_SOURCE_DIR}/assets/launcher/blokfall.desktop
    ${PROJECT_BINARY_DIR}/launcher/deb/blokfall.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/launcher/deb/blokfall.desktop
    DESTINATION share/applications COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${BLOKFALL_INSTALL_DATA}/deb/changelog.gz
    DESTINATION share/doc/blokfall COMPONENT deb EXCLUDE_FROM_ALL)
