// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ostream>

#include "common/language.h"

// A base class listed before a fixture's windows: the language's texts are
// installed before the windows are made and removed after they are gone.
template <Language L> class InLanguage {
protected:
    InstalledLanguage language_{L};
};

inline std::ostream& operator<<(std::ostream& os, Language language)
{
    return os << (language == Language::English ? "English" : "Czech");
}

inline const char* nameOf(Language language)
{
    return language == Language::English ? "English" : "Czech";
}
