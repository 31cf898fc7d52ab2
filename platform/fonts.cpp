#include "platform/fonts.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace platform {

QString faceName() {
    return QStringLiteral("Liberation Sans");
}

void loadFonts() {
    static const bool loaded = [] {
        // The program draws with its bundled faces only. An empty font configuration spares
        // reading the system's (a good part of start-up) and keeps its hinting and
        // substitution rules from changing the picture from one machine to another.
        if (FcConfig* config = FcConfigCreate()) FcConfigSetCurrent(config);
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
        return true;
    }();
    (void)loaded;
}

QFont pixelFont(int pixelSize, bool bold) {
    QFont font(faceName());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace platform
