// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// What screen readers hear of the shared widgets: a gauge is a progress bar
// with its percentage, and a text that another label names (the label's
// buddy) is read as one, "Počet kamenů: 2". Installed once, before any
// window is made.
void installAccessibility();

// The text of the label whose buddy the widget is, without its colon and
// spaces at the end; empty when no label of its parent names it.
QString labelOf(const QWidget& widget);
