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

} // namespace platform
