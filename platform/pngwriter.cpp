#include "platform/pngwriter.h"

#include "platform/rundeflate.h"

#include <QSaveFile>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBigEndian(QByteArray& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void putChunk(QByteArray& out, const char* type, const QByteArray& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    std::uint32_t crc = 0xffffffffu;
    const auto& table = crcTable();
    for (qsizetype i = start; i < out.size(); ++i)
        crc = table[(crc ^ std::uint8_t(out[i])) & 0xff] ^ (crc >> 8);
    putBigEndian(out, crc ^ 0xffffffffu);
}

} // namespace

QByteArray encodePng(const QImage& source) {
    const QImage img = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();

    // Row by row: no copy of the whole picture is made.
    RunDeflater deflater;
    std::vector<std::uint8_t> row(1 + std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const auto* up = y > 0 ? reinterpret_cast<const QRgb*>(img.constScanLine(y - 1)) : nullptr;
        std::uint8_t* p = row.data();
        *p++ = up ? 2 : 0; // "Up", or "None" for the first row
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x], u = up ? up[x] : 0;
            *p++ = std::uint8_t(qRed(c) - qRed(u));
            *p++ = std::uint8_t(qGreen(c) - qGreen(u));
            *p++ = std::uint8_t(qBlue(c) - qBlue(u));
        }
        deflater.add(row.data(), row.size());
    }
    const QByteArray zlib = deflater.finish();

    QByteArray header;
    putBigEndian(header, std::uint32_t(w));
    putBigEndian(header, std::uint32_t(h));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", QByteArray());
    return png;
}

bool savePng(const QImage& picture, const QString& path, QString* error) {
    QSaveFile file(path);
    const QByteArray png = encodePng(picture);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace platform
