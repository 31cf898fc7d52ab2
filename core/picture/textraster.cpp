#include "core/picture/textraster.h"

#include "core/picture/face.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace core {

namespace {

// Sizes and positions follow the fixed-point steps of the usual font engine and shaper (26.6
// pixels, 16.16 scales), so that every text keeps the width its cells have always had.
std::int64_t mulDivRound(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t p = a * b;
    return p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
}

std::int64_t emScale(int pixelSize, int unitsPerEm) { // 16.16 pixels per font unit, × 64
    return ((std::int64_t(pixelSize) << 6) * 65536 + unitsPerEm / 2) / unitsPerEm;
}

int roundToPixel26(std::int64_t v) {
    return int((v + 32) & ~std::int64_t(63));
}

struct Metrics {
    int pixelSize;
    int ascent; // pixels
    int cell;   // pixels
};

// A vertical metric of the main face in whole pixels at a pixel size.
int wholePixels(int fontUnits, int px) {
    const Face& f = Face::main();
    return roundToPixel26(mulDivRound(fontUnits, emScale(px, f.unitsPerEm()), 65536)) / 64;
}

int ascentOf(int px) {
    return wholePixels(Face::main().ascender(), px);
}

int heightOf(int px) {
    return ascentOf(px) + wholePixels(Face::main().descender(), px);
}

Metrics metricsFor(int fontHeight) {
    if (fontHeight <= 0) {
        const int px = std::max(1, -fontHeight);
        return {px, ascentOf(px), heightOf(px)};
    }
    // The largest pixel size whose character cell is no taller than the height asked for.
    int px = std::max(1, fontHeight * 9 / 10);
    while (px > 1 && heightOf(px) > fontHeight)
        --px;
    while (heightOf(px + 1) <= fontHeight)
        ++px;
    return {px, ascentOf(px), fontHeight};
}

const Metrics& metrics(int fontHeight) {
    static std::vector<std::pair<int, Metrics>> known;
    for (const auto& [h, m] : known)
        if (h == fontHeight) return m;
    known.emplace_back(fontHeight, metricsFor(fontHeight));
    return known.back().second;
}

int advance26(const Face& f, int glyph, int px) {
    const std::int64_t linear = mulDivRound(f.advance(glyph), emScale(px, f.unitsPerEm()), 64);
    return int(linear >> 10);
}

int kerning26(const Face& f, int kern, int px) {
    if (kern == 0) return 0;
    const std::int64_t mult = (std::int64_t(px) * 64 << 16) / f.unitsPerEm();
    return int((std::int64_t(kern) * mult + 32768) >> 16); // rounded, halves up
}

// The next code point of UTF-8 text; U+FFFD for a malformed sequence.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i++);
    if (b < 0x80) return b;
    const int more = b >= 0xf0 && b < 0xf5 ? 3 : b >= 0xe0 ? 2 : b >= 0xc2 && b < 0xe0 ? 1 : -1;
    if (more < 0) return 0xfffd;
    char32_t cp = b & (0x3f >> more);
    for (int k = 0; k < more; ++k) {
        if (i >= s.size() || (byte(i) & 0xc0) != 0x80) return 0xfffd;
        cp = cp << 6 | (byte(i++) & 0x3f);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10ffff || (cp >= 0xd800 && cp < 0xe000)) return 0xfffd;
    return cp;
}

// Text is shaped in runs of one script, and pairs are kerned only within a run. Characters of
// no script (spaces, digits, punctuation) belong to the run they follow.
enum class Script { Common, Latin, Arabic };

Script scriptOf(char32_t cp) {
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
        (cp >= 0xc0 && cp <= 0x24f && cp != 0xd7 && cp != 0xf7))
        return Script::Latin;
    if (cp >= 0x600 && cp <= 0x6ff) return Script::Arabic;
    return Script::Common;
}

using Placed = TextGlyph;

struct Layout {
    int width = 0;
    std::vector<Placed> glyphs;
};

Layout layOut(int px, std::string_view utf8) {
    Layout l;
    int pen = 0;
    const Face* prevFace = nullptr;
    int prevGlyph = 0;
    Script run = Script::Common;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (const Script script = scriptOf(cp); script != Script::Common && script != run) {
            if (run != Script::Common) prevFace = nullptr; // a new run: no kerning across
            run = script;
        }
        const Face* face = &Face::main();
        int glyph = face->glyph(cp);
        if (glyph == 0) {
            if (const int g = Face::fallback().glyph(cp)) {
                face = &Face::fallback();
                glyph = g;
            }
        }
        if (face == prevFace) pen += kerning26(*face, face->kerning(prevGlyph, glyph), px);
        l.glyphs.push_back({face, glyph, pen});
        pen += advance26(*face, glyph, px);
        prevFace = face;
        prevGlyph = glyph;
    }
    l.width = (pen + 32) >> 6;
    return l;
}

const Layout& layout(int px, std::string_view utf8) {
    // Laying out is the costly part; the same few texts come back at every redraw. The panel's
    // numbers vary with the scene, so the cache is bounded.
    static std::unordered_map<std::string, Layout> cache;
    static std::string key; // kept: looking up allocates nothing
    key.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key += utf8;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 1024) cache.clear();
    return cache.emplace(key, layOut(px, utf8)).first->second;
}

const Face::Bitmap& glyphBitmap(const Face& face, int glyph, int pixels, int shift64) {
    static std::unordered_map<std::uint64_t, Face::Bitmap> cache;
    const std::uint64_t key = std::uint64_t(&face == &Face::main()) << 63 |
                              std::uint64_t(unsigned(glyph)) << 24 |
                              std::uint64_t(unsigned(pixels)) << 8 | std::uint64_t(shift64);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 8192) cache.clear();
    return cache.emplace(key, face.render(glyph, pixels, float(shift64) / 64.0f)).first->second;
}

std::uint32_t blend(std::uint32_t ink, std::uint32_t dst, unsigned c) {
    if (c == 255) return ink;
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned i = ink >> shift & 0xff, d = dst >> shift & 0xff;
        out |= std::uint32_t((i * c + d * (255 - c) + 127) / 255) << shift;
    }
    return out;
}

// Every blend of one ink over one paper, for the pixels a glyph covers on bare paper (most of
// them): a look-up instead of three divisions. The program's texts come in a few colour pairs.
const std::array<std::uint32_t, 256>& blends(Color ink, Color paper) {
    static std::vector<std::pair<std::uint64_t, std::array<std::uint32_t, 256>>> known;
    const std::uint64_t key = std::uint64_t(ink) << 32 | paper;
    for (const auto& [k, table] : known)
        if (k == key) return table;
    if (known.size() >= 16) known.clear();
    std::array<std::uint32_t, 256> table;
    for (unsigned c = 0; c < 256; ++c)
        table[c] = blend(ink, paper, c);
    known.emplace_back(key, table);
    return known.back().second;
}

// Draws the glyphs of a laid-out text on a bitmap, its left edge at `left26` (1/64 device
// pixel) and its baseline on device row `baseline`; returns whether any ink fell outside the
// rows top..bottom and columns from..to (device pixels), the text's cells.
bool inkGlyphs(const PixelBuffer& buf, const Layout& l, int pixels, int scale, std::int64_t left26,
               std::int64_t baseline, Color ink, Color paper, std::int64_t from, std::int64_t to,
               std::int64_t top, std::int64_t bottom) {
    const std::array<std::uint32_t, 256>& onPaper = blends(ink, paper);
    bool spills = false;
    for (const Placed& g : l.glyphs) {
        const std::int64_t origin26 = left26 + std::int64_t(g.x26) * scale;
        const std::int64_t originX = origin26 >> 6; // floor
        const Face::Bitmap& b = glyphBitmap(*g.face, g.glyph, pixels, int(origin26 & 63));
        for (int r = 0; r < b.height; ++r) {
            const std::int64_t dy = baseline + b.top + r;
            const std::uint8_t* cov = b.coverage.data() + std::size_t(r) * std::size_t(b.width);
            for (int c = 0; c < b.width; ++c) {
                if (cov[c] == 0) continue;
                const std::int64_t dx = originX + b.left + c;
                spills |= dx < from || dx >= to || dy < top || dy >= bottom;
                if (dx < 0 || dx >= buf.width || dy < 0 || dy >= buf.height) continue;
                std::uint32_t& p = buf.row(int(dy))[dx];
                p = p == paper ? onPaper[cov[c]] : blend(ink, p, cov[c]);
            }
        }
    }
    return spills;
}

// A text's cells as drawn on their own: the same pixels wherever the text goes, since it is
// placed on whole picture pixels. Kept for the texts that come back at every redraw.
struct Cells {
    int advance = 0;           // picture pixels: the text's width
    int width = 0, height = 0; // device pixels
    std::vector<std::uint32_t> pixels;
    bool spills = false; // ink outside the cells: such a text is drawn in place
};

const Cells& cells(const Metrics& m, int scale, std::string_view utf8, Color ink, Color paper) {
    static std::unordered_map<std::string, Cells> cache;
    static std::string key; // kept: looking up allocates nothing
    key.assign(reinterpret_cast<const char*>(&m.pixelSize), sizeof m.pixelSize);
    for (const std::uint32_t v : {std::uint32_t(m.cell), std::uint32_t(scale), ink, paper})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    key += utf8;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 512) cache.clear();
    const Layout& l = layout(m.pixelSize, utf8);
    Cells c;
    c.advance = l.width;
    c.width = l.width * scale;
    c.height = m.cell * scale;
    c.pixels.assign(std::size_t(c.width) * std::size_t(c.height), paper);
    const PixelBuffer own{c.pixels.data(), std::ptrdiff_t(c.width) * 4, c.width, c.height};
    c.spills = inkGlyphs(own, l, m.pixelSize * scale, scale, 0, std::int64_t(m.ascent) * scale, ink,
                         paper, 0, c.width, 0, c.height);
    return cache.emplace(key, std::move(c)).first->second;
}

} // namespace

int textWidth(int fontHeight, std::string_view utf8) {
    return layout(metrics(fontHeight).pixelSize, utf8).width;
}

int cellHeight(int fontHeight) {
    return metrics(fontHeight).cell;
}

int pixelSize(int fontHeight) {
    return metrics(fontHeight).pixelSize;
}

TextLayout textLayout(int fontHeight, std::string_view utf8) {
    const Metrics& m = metrics(fontHeight);
    const Layout& l = layout(m.pixelSize, utf8);
    return {m.pixelSize, m.ascent, m.cell, l.width, l.glyphs};
}

int drawText(const PixelBuffer& buf, int scale, int x, int y, int fontHeight, std::string_view utf8,
             Color ink, Color paper) {
    if (utf8.empty()) return 0;
    const Metrics& m = metrics(fontHeight);
    // Found by its cells: a text drawn before needs no layout.
    const Cells& c = cells(m, scale, utf8, ink, paper);
    const int width = c.advance;
    const std::int64_t s = scale;
    const auto clampX = [&](std::int64_t v) {
        return int(std::clamp<std::int64_t>(v, 0, buf.width));
    };
    const auto clampY = [&](std::int64_t v) {
        return int(std::clamp<std::int64_t>(v, 0, buf.height));
    };
    const int left = clampX(x * s), right = clampX((std::int64_t(x) + width) * s);
    const int top = clampY(y * s), bottom = clampY((std::int64_t(y) + m.cell) * s);
    if (!c.spills) {
        for (int yy = top; yy < bottom; ++yy) {
            const std::uint32_t* from = c.pixels.data() +
                                        std::size_t(yy - y * s) * std::size_t(c.width) +
                                        std::size_t(left - x * s);
            std::copy(from, from + (right - left), buf.row(yy) + left);
        }
        return width;
    }
    for (int yy = top; yy < bottom; ++yy)
        std::fill(buf.row(yy) + left, buf.row(yy) + right, paper);
    inkGlyphs(buf, layout(m.pixelSize, utf8), m.pixelSize * scale, scale, std::int64_t(x) * 64 * s,
              (std::int64_t(y) + m.ascent) * s, ink, paper, 0, 0, 0, 0);
    return width;
}

} // namespace core
