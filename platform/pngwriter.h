#pragma once

#include "platform/wholefile.h"

#include <QByteArray>
#include <QImage>

namespace platform {

// A QImage as PNG, through the core's encoder (core/formats/png.h); any format, drawn opaque.
QByteArray encodePng(const QImage& picture);

} // namespace platform
