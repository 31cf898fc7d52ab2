#include "platform/fonts.h"

#include <QFontDatabase>

namespace platform {

QString faceName() {
    return QStringLiteral("Liberation Sans");
}

void loadFonts() {
    static const bool loaded = [] {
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
