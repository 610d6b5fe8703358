// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

#include "sound/soundplayer.h"

// The message with which a player refuses to open, or "(no error)".
inline std::string openError(SoundPlayer& player)
{
    try {
        player.Open();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}
