#include "platform/fonts.h"

#include <QFontDatabase>
#include <QResource>

#include <fontconfig/fontconfig.h>

namespace platform {

QString faceName() {
    return QStringLiteral("Liberation Sans");
}

QString fallbackFaceName() {
    return QStringLiteral("DejaVu Sans");
}

void loadFonts() {
    static const bool loaded = [] {
        // The program draws with its bundled faces only. An empty font configuration spares
        // reading the system's (a good part of start-up) and keeps its hinting and
        // substitution rules from changing the picture from one machine to another.
        if (FcConfig* config = FcConfigCreate()) FcConfigSetCurrent(config);
        for (const char* name :
             {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
              ":/fonts/DejaVuSans-ArabicDecimal.ttf"}) {
            // The font data stays where the program image holds it: no copy on the heap.
            const QResource font(QString::fromLatin1(name));
            QFontDatabase::addApplicationFontFromData(
                font.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()),
                                              qsizetype(font.size()))
                    : font.uncompressedData());
        }
        return true;
    }();
    (void)loaded;
}

QFont pixelFont(int pixelSize, bool bold) {
    QFont font;
    // Only the bundled faces exist (see loadFonts), so merging finds nothing but the fallback.
    font.setFamilies({faceName(), fallbackFaceName()});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace platform
