#pragma once

#include "core/optics/scene.h"
#include "run_program.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

// The picture the real vireska-render draws for a scene with every ray, the image and the panel
// on, at a whole-number scale; null if it failed.
inline QImage renderedPicture(core::LensKind lens, const core::Scene& s, int scale) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    const ProgramRun p = runProgram(
        {QStringLiteral(VIRESKA_RENDER_PATH),
         {QStringLiteral("--lens"),
          lens == core::LensKind::Converging ? QStringLiteral("converging")
                                             : QStringLiteral("diverging"),
          QStringLiteral("--objx"), QString::number(s.objx), QStringLiteral("--objy"),
          QString::number(s.objy), QStringLiteral("--fx"), QString::number(s.fx),
          QStringLiteral("--show"), QStringLiteral("p1,p2,p3,obraz,info"),
          QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--png"), png}});
    if (!p.finished || p.exitCode != 0) return {};
    QImage image(png);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// A picture's pixels alone, whatever the device pixel ratio it is tagged with.
inline QImage pixelsOf(QImage image) {
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}
