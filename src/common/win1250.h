// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The program's files are in the Central European code page; text meets the
// screen as QString. A character the code page lacks becomes its substitute
// byte 0x1A.
QByteArray toWin1250(const QString& text);
QString fromWin1250(const QByteArray& bytes);
