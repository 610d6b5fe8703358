#pragma once

#include <QFont>

// The font of the small windows: 11 pixels high like the main window's, in
// the narrow face the fixed layouts were measured for.
QFont formFont(int pixelSize = 11, bool bold = false);
