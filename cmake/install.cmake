# `make install` (cmake --install): the program, its eight bitmaps and a fresh
# score file, the launcher `blokfall` that runs the game in the player's own data
# folder, a desktop entry and the icon drawn by the art program.
if(WIN32 OR NOT TARGET blokfall OR NOT TARGET blokfall_assets)
    return()
endif()

include(GNUInstallDirs)

set(BLOKFALL_ICON_SUBDIR icons/hicolor/64x64/apps)
set(BLOKFALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/blokfall)
set(BLOKFALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/blokfall)

# A folder of its own: build/data holds the scores of `make play`, which are not
# for installing.
set(BLOKFALL_INSTALL_DATA ${PROJECT_BINARY_DIR}/install-data)
set(BLOKFALL_BITMAPS background red orange yellow green blue indigo violet)
set(BLOKFALL_INSTALL_FILES ${BLOKFALL_INSTALL_DATA}/hiscores.txt)
foreach(name ${BLOKFALL_BITMAPS})
    list(APPEND BLOKFALL_INSTALL_FILES ${BLOKFALL_INSTALL_DATA}/${name}.bmp)
endforeach()
add_custom_command(
    OUTPUT ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_INSTALL_DATA}/blokfall.png
    COMMAND blokfall_assets ${BLOKFALL_INSTALL_DATA} --icon ${BLOKFALL_INSTALL_DATA}/blokfall.png
    DEPENDS blokfall_assets
    COMMENT "Drawing the files to install"
    VERBATIM)
add_custom_target(blokfall_install_data ALL
    DEPENDS ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_INSTALL_DATA}/blokfall.png)

# The launcher finds the program and the bitmaps relative to itself, so the
# whole tree can be installed under any prefix.
file(RELATIVE_PATH BLOKFALL_PROGRAM_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${BLOKFALL_PROGRAM_DIR}/blokfall)
file(RELATIVE_PATH BLOKFALL_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${BLOKFALL_SHARE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/assets/launcher/blokfall
    ${PROJECT_BINARY_DIR}/launcher/blokfall @ONLY)

install(TARGETS blokfall RUNTIME DESTINATION ${BLOKFALL_PROGRAM_DIR})
install(FILES ${BLOKFALL_INSTALL_FILES} DESTINATION ${BLOKFALL_SHARE_DIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/launcher/blokfall DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BLOKFALL_INSTALL_DATA}/blokfall.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/${BLOKFALL_ICON_SUBDIR})

# The desktop entry names the launcher and the icon by full path, worked out at
# install time, so that it also works for a prefix outside the menu's search path.
install(CODE "
    set(BLOKFALL_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/blokfall\")
    set(BLOKFALL_ICON \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/${BLOKFALL_ICON_SUBDIR}/blokfall.png\")
    configure_file(\"${PROJECT_SOURCE_DIR}/assets/launcher/blokfall.desktop\"
        \"${PROJECT_BINARY_DIR}/launcher/blokfall.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
        TYPE FILE FILES \"${PROJECT_BINARY_DIR}/launcher/blokfall.desktop\")
")
