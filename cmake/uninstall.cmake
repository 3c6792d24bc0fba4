# cmake -DMANIFEST=<install_manifest.txt> -P uninstall.cmake
# Removes every file the last install listed in its manifest (under DESTDIR
# when it is set, as the install was), then the game's
# own folders it leaves empty (a folder named blokfall); folders shared with
# other programs (bin, the icon theme's) stay. The players' data folders are
# not in any manifest and are left alone.
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No ${MANIFEST}: nothing was installed from this build folder")
endif()
file(STRINGS "${MANIFEST}" files)
set(folders)
foreach(file IN LISTS files)
    set(file "$ENV{DESTDIR}${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
    get_filename_component(name "${folder}" NAME)
    file(GLOB left "${folder}/*")
    if(name STREQUAL "blokfall" AND IS_DIRECTORY "${folder}" AND NOT left)
        file(REMOVE_RECURSE "${folder}")
    endif()
endforeach()
