// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/win1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Converts between QString and Windows-1250 bytes; each call makes its own converter, so no state
// passes from one to the next.
QByteArray toWin1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

QString fromWin1250(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}
