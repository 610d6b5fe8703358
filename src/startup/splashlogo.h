#pragma once

#include <QImage>

// The makers' logo on the splash: 127 x 32 pixels in the sixteen colours of
// the standard palette.
QImage splashLogo();
