// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/menusettings.h"

// The settings kept on request: an INI file of QSettings' format in the
// user's configuration folder. Nothing but "Uložit nastavení" writes it. The
// file is read and written through the program's own safe file layer, not by
// QSettings, which would wait on a pipe put in its place and, on a full disk,
// could leave an empty file where the old one stood.
namespace SettingsFile {

// <XDG configuration folder>/tumbrik/tumbrik.conf
QString path();

// The settings as the file holds them, one "key=value" a line in sections.
std::string text(const MenuSettings& settings);
// Nothing when the text is damaged: a line that is neither a section nor a
// key with its value, or a value that its key does not take. Keys that this
// program does not know are passed over, as are keys that are missing, so a
// file of an older or newer version reads as far as it goes.
std::optional<MenuSettings> fromText(std::string_view text);

struct Loaded {
    enum class State {
        Absent,     // no file: the program starts as it always did
        Read,       // `settings` hold what the file says
        PassedOver, // damaged or unreadable: the start state, and the user is told
    };
    State state = State::Absent;
    MenuSettings settings;
};
// Only a regular file of a few kilobytes is read.
Loaded load(const QString& fileName);

// Makes the folder where it is missing; failures throw std::runtime_error
// with the message of the record file's save, and the old file stays whole.
void save(const QString& fileName, const MenuSettings& settings);
// No file is no failure; the folder goes with it when nothing else is there.
void remove(const QString& fileName);

} // namespace SettingsFile
