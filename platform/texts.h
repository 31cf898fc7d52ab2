#pragma once

#include "core/ui/texts.h"

#include <QString>

namespace platform {

// The core's texts as Qt takes them.
inline QString qtString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline QString qtText(core::TextKey key) {
    return qtString(core::text(key));
}

// A label's text as a screen reader names its field: without the colon.
inline QString fieldName(QString label) {
    if (label.endsWith(u':')) label.chop(1);
    return label;
}

} // namespace platform
