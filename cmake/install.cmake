# `make install` (cmake --install): the program, its eight bitmaps and a fresh
# score file, the launcher `blokfall` that runs the game in the player's own data
# folder, a desktop entry, the icons drawn by the art program, the manual page and
# the AppStream metadata; `make uninstall` takes away what the manifest lists.
#
# Where they go is chosen at install time, by the prefix: under /usr, Debian's
# layout for games (/usr/games, /usr/lib/games, /usr/share/games, man 6), which
# the Debian package ships; anywhere else the GNU one (bin, libexec, share).
# BLOKFALL_INSTALL_LAYOUT=games or gnu takes one layout for every prefix.
if(WIN32)
    return()
endif()

include(GNUInstallDirs)

set(BLOKFALL_INSTALL_LAYOUT auto CACHE STRING
    "Where an install puts the files: auto (games under the prefix /usr, else gnu), games or gnu")
set_property(CACHE BLOKFALL_INSTALL_LAYOUT PROPERTY STRINGS auto games gnu)
if(NOT BLOKFALL_INSTALL_LAYOUT MATCHES "^(auto|games|gnu)$")
    message(FATAL_ERROR "BLOKFALL_INSTALL_LAYOUT is ${BLOKFALL_INSTALL_LAYOUT}: auto, games or gnu")
endif()

set(BLOKFALL_ICON_SIZES 16 24 32 48 64 128 256)
set(BLOKFALL_METAINFO org.blokfall.blokfall.metainfo.xml)

# A folder of its own: build/data holds the scores of `make play`, which are not
# for installing.
set(BLOKFALL_INSTALL_DATA ${PROJECT_BINARY_DIR}/install-data)
set(BLOKFALL_BITMAPS background red orange yellow green blue indigo violet)
set(BLOKFALL_INSTALL_FILES ${BLOKFALL_INSTALL_DATA}/hiscores.txt)
foreach(name ${BLOKFALL_BITMAPS})
    list(APPEND BLOKFALL_INSTALL_FILES ${BLOKFALL_INSTALL_DATA}/${name}.bmp)
endforeach()
set(BLOKFALL_ICON_COMMANDS)
set(BLOKFALL_ICON_FILES ${BLOKFALL_INSTALL_DATA}/icon.svg)
foreach(size ${BLOKFALL_ICON_SIZES})
    list(APPEND BLOKFALL_ICON_COMMANDS COMMAND blokfall_assets ${BLOKFALL_INSTALL_DATA}
        --icon ${BLOKFALL_INSTALL_DATA}/icon-${size}.png --icon-size ${size})
    list(APPEND BLOKFALL_ICON_FILES ${BLOKFALL_INSTALL_DATA}/icon-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_ICON_FILES}
    ${BLOKFALL_ICON_COMMANDS}
    COMMAND blokfall_assets --svg ${BLOKFALL_INSTALL_DATA}/icon.svg
    # The art program leaves an existing score file as it is: touched, so that
    # the next build finds every file newer than the program.
    COMMAND ${CMAKE_COMMAND} -E touch ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_ICON_FILES}
    DEPENDS blokfall_assets
    COMMENT "Drawing the files to install"
    VERBATIM)

# The release's date for the AppStream metadata: the changelog's entry for the
# project's version, so the version is still said in one place.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog LIMIT_COUNT 40)
list(GET changelog 0 changelog_top)
set(release_date)
foreach(line IN LISTS changelog)
    if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(day ${CMAKE_MATCH_1})
        set(month ${CMAKE_MATCH_2})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${month} month)
        math(EXPR month "${month} + 1")
        string(LENGTH ${day} length)
        if(length EQUAL 1)
            set(day 0${day})
        endif()
        if(month LESS 10)
            set(month 0${month})
        endif()
        set(release_date ${year}-${month}-${day})
        break()
    endif()
endforeach()
if(NOT changelog_top MATCHES "^blokfall \\(${PROJECT_VERSION}\\) " OR NOT release_date)
    message(FATAL_ERROR "packaging/debian/changelog has no entry on top for ${PROJECT_VERSION}, "
        "the project's version: add one (its date is the release's)")
endif()
set(BLOKFALL_RELEASE_DATE ${release_date})
configure_file(${PROJECT_SOURCE_DIR}/packaging/blokfall.metainfo.xml.in
    ${BLOKFALL_INSTALL_DATA}/${BLOKFALL_METAINFO} @ONLY)

# The Debian package's changelog, compressed as Debian wants it.
find_program(BLOKFALL_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    ${BLOKFALL_INSTALL_DATA}/deb/changelog COPYONLY)
add_custom_command(
    OUTPUT ${BLOKFALL_INSTALL_DATA}/deb/changelog.gz
    COMMAND ${BLOKFALL_GZIP} -9nkf ${BLOKFALL_INSTALL_DATA}/deb/changelog
    DEPENDS ${BLOKFALL_INSTALL_DATA}/deb/changelog
    VERBATIM)

add_custom_target(blokfall_install_data ALL
    DEPENDS ${BLOKFALL_INSTALL_FILES} ${BLOKFALL_ICON_FILES} ${BLOKFALL_INSTALL_DATA}/deb/changelog.gz)

# Each layout's folders, relative to the prefix: the launcher, the program, the
# bitmaps. The launcher finds the program and the bitmaps relative to itself,
# so the whole tree can be installed under any prefix of its layout.
set(BLOKFALL_GAMES_DIRS games lib/games/blokfall share/games/blokfall)
set(BLOKFALL_GNU_DIRS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBEXECDIR}/blokfall
    ${CMAKE_INSTALL_DATADIR}/blokfall)
foreach(layout games gnu)
    string(TOUPPER ${layout} upper)
    list(GET BLOKFALL_${upper}_DIRS 0 bin_dir)
    list(GET BLOKFALL_${upper}_DIRS 1 program_dir)
    list(GET BLOKFALL_${upper}_DIRS 2 share_dir)
    file(RELATIVE_PATH BLOKFALL_PROGRAM_FROM_BIN /${bin_dir} /${program_dir}/blokfall)
    file(RELATIVE_PATH BLOKFALL_DATA_FROM_BIN /${bin_dir} /${share_dir})
    configure_file(${PROJECT_SOURCE_DIR}/assets/launcher/blokfall
        ${PROJECT_BINARY_DIR}/launcher/${layout}/blokfall @ONLY)
endforeach()

# Everything else is worked out at install time, when the prefix is known
# (cmake/install_layout.cmake): the layout, the desktop entry's launcher and
# the manual page's paths.
install(CODE "
    set(BLOKFALL_INSTALL_LAYOUT ${BLOKFALL_INSTALL_LAYOUT})
    set(BLOKFALL_GAMES_DIRS \"${BLOKFALL_GAMES_DIRS}\")
    set(BLOKFALL_GNU_DIRS \"${BLOKFALL_GNU_DIRS}\")
    set(BLOKFALL_DATADIR ${CMAKE_INSTALL_DATADIR})
    set(BLOKFALL_MANDIR ${CMAKE_INSTALL_MANDIR})
    set(BLOKFALL_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(BLOKFALL_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
    set(BLOKFALL_PROGRAM \"$<TARGET_FILE:blokfall>\")
    set(BLOKFALL_INSTALL_FILES \"${BLOKFALL_INSTALL_FILES}\")
    set(BLOKFALL_INSTALL_DATA \"${BLOKFALL_INSTALL_DATA}\")
    set(BLOKFALL_ICON_SIZES \"${BLOKFALL_ICON_SIZES}\")
    set(BLOKFALL_METAINFO ${BLOKFALL_METAINFO})
    set(BLOKFALL_GZIP \"${BLOKFALL_GZIP}\")
    set(PROJECT_VERSION ${PROJECT_VERSION})
    include(\"${PROJECT_SOURCE_DIR}/cmake/install_layout.cmake\")
")

# The Debian package's own documents, installed only when asked for by name.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${BLOKFALL_INSTALL_DATA}/deb/changelog.gz
    DESTINATION share/doc/blokfall COMPONENT deb EXCLUDE_FROM_ALL)

# What the last install put down, by its manifest; DESTDIR is in the paths.
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
        -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
    COMMENT "Removing what install_manifest.txt lists"
    VERBATIM)
