# SPDX-FileCopyrightText: 2026 The Tumbrik authors
# SPDX-License-Identifier: GPL-3.0-or-later

function(tumbrik_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wmissing-declarations)
    if(TUMBRIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
