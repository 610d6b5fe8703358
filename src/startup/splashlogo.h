// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The makers' logo on the splash: 127 x 32 pixels in the sixteen colours of
// the standard palette. At a device pixel ratio above 1 it is drawn at that
// resolution, in the same colours, and carries the ratio.
QImage splashLogo(qreal ratio = 1);
