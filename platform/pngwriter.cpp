#include "platform/pngwriter.h"

#include <QSaveFile>

#include <array>
#include <cstdint>
#include <vector>
#include <zlib.h>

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

    // Row by row through deflate: no copy of the whole picture is made.
    QByteArray zlib;
    std::vector<std::uint8_t> row(1 + std::size_t(w) * 3);
    std::array<std::uint8_t, 16384> chunk{};
    z_stream zs{};
    deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    auto feed = [&](const std::uint8_t* data, std::size_t size, int flush) {
        zs.next_in = const_cast<Bytef*>(data);
        zs.avail_in = uInt(size);
        do {
            zs.next_out = chunk.data();
            zs.avail_out = uInt(chunk.size());
            deflate(&zs, flush);
            zlib.append(reinterpret_cast<const char*>(chunk.data()),
                        qsizetype(chunk.size() - zs.avail_out));
        } while (zs.avail_out == 0);
    };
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
        feed(row.data(), row.size(), Z_NO_FLUSH);
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&zs);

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
