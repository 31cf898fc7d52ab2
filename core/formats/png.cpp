/*
 * Encodes a pixel buffer as a PNG held in a string. encodePng filters one row at a time into a
 * RunDeflater, whose finished stream becomes the single IDAT chunk, and putChunk wraps each chunk
 * with its length and checksum.
 */
#include "core/formats/png.h"

#include "core/formats/rundeflate.h"

#include <array>
#include <cstdint>
#include <vector>

namespace core {

namespace {

const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            // An entry holds the effect of one byte on the checksum, worked out bit by bit, so
            // putChunk can advance a whole byte per lookup.
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBigEndian(std::string& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, whereas the checksum starts at the type: IEND has length 0
    // but a checksum over its four letters.
    putBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    std::uint32_t crc = 0xffffffffu;
    const auto& table = crcTable();
    for (std::size_t i = start; i < out.size(); ++i)
        crc = table[(crc ^ std::uint8_t(out[i])) & 0xff] ^ (crc >> 8);
    putBigEndian(out, crc ^ 0xffffffffu);
}

} // namespace

std::string encodePng(const PixelBuffer& picture) {
    const int w = picture.width, h = picture.height;

    // Row by row: no copy of the whole picture is made.
    RunDeflater deflater;
    std::vector<std::uint8_t> row(1 + std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* line = picture.row(y);
        const std::uint32_t* up = y > 0 ? picture.row(y - 1) : nullptr;
        std::uint8_t* p = row.data();
        *p++ = up ? 2 : 0; // "Up", or "None" for the first row
        for (int x = 0; x < w; ++x) {
            // Differences wrap modulo 256, which a decoder undoes by adding: a value of 0x10 below
            // one of 0x20 is stored as 0xf0. The top byte of a pixel is dropped.
            const std::uint32_t c = line[x], u = up ? up[x] : 0;
            for (int shift = 16; shift >= 0; shift -= 8)
                *p++ = std::uint8_t((c >> shift) - (u >> shift));
        }
        deflater.add(row.data(), row.size());
    }
    const std::string zlib = deflater.finish();

    std::string header;
    putBigEndian(header, std::uint32_t(w));
    putBigEndian(header, std::uint32_t(h));
    // The explicit length is needed because the text contains zero bytes.
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Each of the three chunks adds 12 bytes to its data: length, type and checksum.
    png.reserve(png.size() + 3 * 12 + header.size() + zlib.size());
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", std::string());
    return png;
}

} // namespace core
