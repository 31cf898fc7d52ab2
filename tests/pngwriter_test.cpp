// The PNG writer's output is read back by Qt's own decoder, byte for byte.
#include "platform/pngwriter.h"
#include "platform/rundeflate.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray inflate(const QByteArray& zlib, qsizetype size) {
    // qUncompress wants the size first, big-endian.
    QByteArray framed(4, '\0');
    for (int i = 0; i < 4; ++i)
        framed[i] = char((size >> (24 - 8 * i)) & 0xff);
    return qUncompress(framed + zlib);
}

TEST(RunDeflate, EveryRunLengthAndByteSurvivesTheRoundTrip) {
    std::mt19937 rng(3);
    std::vector<QByteArray> inputs = {QByteArray()};
    // Runs of every length around the limits of the length codes, of bytes either side of the
    // 8/9-bit literal boundary.
    for (int value : {0, 143, 144, 255}) {
        QByteArray b;
        for (int run = 1; run <= 600; ++run)
            b += QByteArray(run, char(value)) + char(value ^ 1);
        inputs.push_back(b);
    }
    QByteArray noise(100000, '\0');
    for (char& c : noise)
        c = char(rng() % 4 == 0 ? rng() : 0);
    inputs.push_back(noise);
    inputs.push_back(QByteArray(2'000'000, '\0'));
    for (const QByteArray& in : inputs) {
        platform::RunDeflater d;
        // Fed in pieces, as the rows of a picture come.
        for (qsizetype i = 0; i < in.size(); i += 2932)
            d.add(reinterpret_cast<const std::uint8_t*>(in.constData()) + i,
                  std::size_t(std::min<qsizetype>(2932, in.size() - i)));
        EXPECT_EQ(inflate(d.finish(), in.size()), in) << "input of " << in.size() << " bytes";
    }
}

TEST(PngWriter, PicturesReadBackExactly) {
    std::mt19937 rng(5);
    QImage noise(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, rng() | 0xff000000u);
    QImage flat(977, 585, QImage::Format_RGB32);
    flat.fill(qRgb(255, 251, 240));
    for (int x = 100; x < 700; ++x)
        flat.setPixel(x, x % 585, qRgb(0, 0, 128));
    for (const QImage& img : {noise, flat}) {
        const QImage back = QImage::fromData(platform::encodePng(img), "PNG");
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), img);
    }
}

} // namespace
