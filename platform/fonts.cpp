#include "platform/fonts.h"

#include "core/picture/face.h"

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
        // The faces the picture is drawn with travel inside the core; the bold one only the
        // controls use is a resource. Either stays where the program image holds it.
        for (const core::Face* face : {&core::Face::main(), &core::Face::fallback()})
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char*>(face->data()), qsizetype(face->size())));
        const QResource bold(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
        QFontDatabase::addApplicationFontFromData(
            bold.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(bold.data()),
                                          qsizetype(bold.size()))
                : bold.uncompressedData());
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
