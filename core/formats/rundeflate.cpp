#include "core/formats/rundeflate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace core {

namespace {

constexpr std::uint32_t adlerBase = 65521;

// Deflate's length codes 257..284: the shortest length of each, and its extra bits.
constexpr std::uint16_t lengthBase[28] = {3,  4,  5,  6,   7,   8,   9,   10, 11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43, 51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227};
constexpr std::uint8_t lengthExtra[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                          2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

} // namespace

RunDeflater::RunDeflater() {
    out_.append("\x78\x01", 2); // deflate, 32 KiB window, no dictionary
    bits(1, 1);                 // the last block
    bits(1, 2);                 // with the fixed Huffman codes
}

void RunDeflater::bits(std::uint32_t value, int count) {
    acc_ |= std::uint64_t(value) << used_;
    used_ += count;
    while (used_ >= 8) {
        out_.push_back(char(acc_ & 0xff));
        acc_ >>= 8;
        used_ -= 8;
    }
}

void RunDeflater::code(std::uint32_t c, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i)
        reversed |= ((c >> i) & 1u) << (length - 1 - i);
    bits(reversed, length);
}

void RunDeflater::literal(std::uint8_t byte) {
    // The fixed codes of the 256 literals, bit-reversed once for the stream.
    static const auto table = [] {
        std::array<std::pair<std::uint16_t, std::uint8_t>, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::uint32_t c = b < 144 ? 0x30u + b : 0x190u + (b - 144u);
            const int length = b < 144 ? 8 : 9;
            std::uint32_t reversed = 0;
            for (int i = 0; i < length; ++i)
                reversed |= ((c >> i) & 1u) << (length - 1 - i);
            t[b] = {std::uint16_t(reversed), std::uint8_t(length)};
        }
        return t;
    }();
    bits(table[byte].first, table[byte].second);
}

void RunDeflater::run(std::size_t length) {
    while (length >= 3) {
        // Leave at least 3 for a last match, or none.
        std::size_t n = std::min<std::size_t>(length, 258);
        if (length - n > 0 && length - n < 3) n = length - 3;
        if (n == 258) {
            code(0xc5, 8); // symbol 285
        } else {
            const int i = int(std::upper_bound(lengthBase, lengthBase + 28, n) - lengthBase) - 1;
            const int symbol = 257 + i;
            if (symbol < 280)
                code(std::uint32_t(symbol - 256), 7);
            else
                code(0xc0u + std::uint32_t(symbol - 280), 8);
            bits(std::uint32_t(n - lengthBase[i]), lengthExtra[i]);
        }
        code(0, 5); // distance 1
        length -= n;
    }
}

void RunDeflater::add(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t v = data[i];
        std::size_t r = 1;
        while (i + r < size && data[i + r] == v)
            ++r;
        // Adler-32 of a run in one step: s1 grows by r v, s2 by r s1 + v r (r + 1) / 2.
        const std::uint64_t s1 = s1_, rr = r;
        s2_ = std::uint32_t(
            (s2_ + rr % adlerBase * s1 + std::uint64_t(v) * (rr * (rr + 1) / 2 % adlerBase)) %
            adlerBase);
        s1_ = std::uint32_t((s1 + rr % adlerBase * v) % adlerBase);
        literal(v);
        if (r >= 4)
            run(r - 1);
        else
            for (std::size_t k = 1; k < r; ++k)
                literal(v);
        i += r;
    }
}

std::string RunDeflater::finish() {
    code(0, 7); // end of block
    if (used_ > 0) bits(0, 8 - used_);
    const std::uint32_t adler = (s2_ << 16) | s1_;
    const char tail[4] = {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
    out_.append(tail, 4);
    return std::move(out_);
}

} // namespace core
