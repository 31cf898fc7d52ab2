#pragma once

#include "core/optics/aids.h"
#include "core/optics/scene.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What vireska-render was asked to draw.
struct RenderOptions {
    bool diverging = false;
    core::Scene scene; // the start-up scene with no box ticked, unless told otherwise
    core::Aids aids;   // none unless asked for
    bool ops = false;
    QByteArray png; // the file system's own bytes, as given
    QByteArray svg, pdf;
    QByteArray sceneFile; // the scene came from this file, not from the scene options
    int scale = 1;        // device pixels per picture pixel of the PNG
    QByteArray lang;      // the picture's language when chosen, with its separator
    bool help = false;
};

// Parses the arguments (without the program name), as the bytes the program was given. On a bad
// one, returns nothing and sets `error` to one line naming the problem.
std::optional<RenderOptions> parseRenderOptions(const QList<QByteArray>& args, QString& error);

QString renderUsage();

// An argument as an error line shows it: quoted, with control characters, line and paragraph
// separators and bytes that are not UTF-8 escaped.
QString quotedArgument(const QByteArray& text);
