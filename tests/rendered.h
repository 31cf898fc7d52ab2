#pragma once

// Pictures rendered by the core alone, as images to compare with what the windows show.
#include "core/formats/scenefile.h"
#include "core/optics/lens.h"
#include "core/picture/renderer.h"

#include <QImage>

#include <vector>

inline QImage renderedImage(const std::vector<core::Op>& ops, int width = core::pictureWidth,
                            int height = core::pictureHeight) {
    core::Renderer renderer(width, height);
    const core::PixelBuffer& p = renderer.render(ops).pixels;
    return QImage(reinterpret_cast<const uchar*>(p.bits), p.width, p.height, p.strideBytes,
                  QImage::Format_RGB32)
        .copy();
}

// The picture vireska-render draws for a scene: the same lens code, drawn afresh.
inline QImage renderedScene(core::LensKind kind, const core::Scene& scene) {
    const auto lens = core::makeLens(kind);
    static_cast<core::Scene&>(*lens) = scene;
    core::Picture picture;
    lens->kresby(picture);
    return renderedImage(picture.ops());
}
