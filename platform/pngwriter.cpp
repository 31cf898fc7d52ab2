#include "platform/pngwriter.h"

#include "core/formats/png.h"

namespace platform {

QByteArray encodePng(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Only read: the buffer's pointer is not const.
    const core::PixelBuffer pixels{
        const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(rgb.constBits())),
        std::ptrdiff_t(rgb.bytesPerLine()), rgb.width(), rgb.height()};
    return QByteArray::fromStdString(core::encodePng(pixels));
}

} // namespace platform
