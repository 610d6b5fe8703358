# SPDX-FileCopyrightText: 2026 The Tumbrik authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes every file that the last install listed, then the program's own
# folders (OWN_DIRS, separated by commas: its data and its documents) and the
# folders in them once they are empty. Shared folders (games, share/icons/...)
# are left.
# cmake -DINSTALLED=<build>/tumbrik_installed.txt
#       -DOWN_DIRS=share/games/tumbrik,share/doc/tumbrik -P TumbrikUninstall.cmake
if(NOT EXISTS "${INSTALLED}")
    message(FATAL_ERROR "Nothing to uninstall: ${INSTALLED} does not exist "
        "(cmake --install writes it).")
endif()
file(STRINGS "${INSTALLED}" installed)
string(REPLACE "," ";" own_roots "${OWN_DIRS}")
set(own_dirs)
foreach(file IN LISTS installed)
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
        message(STATUS "Removing: ${file}")
        file(REMOVE "${file}")
        if(IS_SYMLINK "${file}" OR EXISTS "${file}")
            message(FATAL_ERROR "Cannot remove ${file}")
        endif()
    else()
        message(STATUS "Not there: ${file}")
    endif()
    # An own folder and the folders inside it (the English help pages).
    foreach(own IN LISTS own_roots)
        if(file MATCHES "^(.*/${own})(/.*)?/[^/]+$")
            set(root "${CMAKE_MATCH_1}")
            get_filename_component(dir "${file}" DIRECTORY)
            while(NOT dir STREQUAL root)
                list(APPEND own_dirs "${dir}")
                get_filename_component(dir "${dir}" DIRECTORY)
            endwhile()
            list(APPEND own_dirs "${root}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES own_dirs)
# The deepest first, so that a folder is empty once its inner folders are gone.
list(SORT own_dirs)
list(REVERSE own_dirs)
foreach(dir IN LISTS own_dirs)
    file(GLOB left LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
    if(IS_DIRECTORY "${dir}" AND NOT left)
        message(STATUS "Removing: ${dir}")
        file(REMOVE_RECURSE "${dir}")
    endif()
endforeach()
