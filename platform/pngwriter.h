#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// A PNG of an opaque picture: 8-bit RGB rows with the "Up" filter, deflated as runs. Our
// pictures are large flat areas, where this is many times quicker than the general encoder with
// its per-row filter search, at about the same size.
QByteArray encodePng(const QImage& picture);

// Writes the PNG to a temporary file beside `path` and renames it into place, so that the
// path holds either its old content or the whole new picture. On failure returns false and
// sets `error`.
bool savePng(const QImage& picture, const QString& path, QString* error);

} // namespace platform
