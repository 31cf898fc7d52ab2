// The PNG encoder and its deflater, read back by the reference decoders (libpng, zlib).
#include "core/formats/png.h"
#include "core/formats/rundeflate.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string inflated(const std::string& stream, std::size_t size) {
    std::string out(size + 1, '\0'); // one spare byte: a longer result shows as such
    uLongf length = uLongf(out.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                              reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    EXPECT_EQ(rc, Z_OK);
    out.resize(length);
    return out;
}

TEST(RunDeflate, EveryRunLengthAndByteSurvivesTheRoundTrip) {
    std::mt19937 rng(3);
    std::vector<std::string> inputs = {std::string()};
    // Runs of every length around the limits of the length codes, of bytes either side of the
    // 8/9-bit literal boundary.
    for (int value : {0, 143, 144, 255}) {
        std::string b;
        for (int run = 1; run <= 600; ++run)
            b += std::string(std::size_t(run), char(value)) + char(value ^ 1);
        inputs.push_back(b);
    }
    std::string noise(100000, '\0');
    for (char& c : noise)
        c = char(rng() % 4 == 0 ? rng() : 0);
    inputs.push_back(noise);
    inputs.push_back(std::string(2'000'000, '\0'));
    for (const std::string& in : inputs) {
        core::RunDeflater d;
        // Fed in pieces, as the rows of a picture come.
        for (std::size_t i = 0; i < in.size(); i += 2932)
            d.add(reinterpret_cast<const std::uint8_t*>(in.data()) + i,
                  std::min<std::size_t>(2932, in.size() - i));
        EXPECT_EQ(inflated(d.finish(), in.size()), in) << "input of " << in.size() << " bytes";
    }
}

// A picture with rows longer than its width, as a toolkit's image may have.
struct Bitmap {
    int w, h, stride;
    std::vector<std::uint32_t> px;
    Bitmap(int width, int height, std::uint32_t fill)
        : w(width), h(height), stride(width + 3), px(std::size_t(stride) * height, 0x12345678u) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = fill;
    }
    std::uint32_t& at(int x, int y) { return px[std::size_t(y) * stride + x]; }
    core::PixelBuffer view() { return {px.data(), std::ptrdiff_t(stride) * 4, w, h}; }
};

TEST(PngEncoder, PicturesReadBackExactly) {
    std::mt19937 rng(5);
    Bitmap noise(37, 23, 0);
    for (int y = 0; y < noise.h; ++y)
        for (int x = 0; x < noise.w; ++x)
            noise.at(x, y) = rng() | 0xff000000u;
    Bitmap flat(977, 585, core::clCream);
    for (int x = 100; x < 700; ++x)
        flat.at(x, x % 585) = core::clNavy;
    Bitmap dot(1, 1, core::clRed);
    for (Bitmap* b : {&noise, &flat, &dot}) {
        SCOPED_TRACE(std::to_string(b->w) + " x " + std::to_string(b->h));
        const std::string bytes = core::encodePng(b->view());
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            << image.message;
        EXPECT_EQ(int(image.width), b->w);
        EXPECT_EQ(int(image.height), b->h);
        EXPECT_EQ(image.format, PNG_FORMAT_RGB); // no alpha channel to carry
        image.format = PNG_FORMAT_RGB;
        std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
            << image.message;
        int wrong = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                const std::uint8_t* p = &rgb[(std::size_t(y) * b->w + x) * 3];
                wrong +=
                    (0xff000000u | std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2]) != b->at(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
