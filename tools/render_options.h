#pragma once

#include "core/scene.h"

#include <QString>
#include <QStringList>

#include <optional>

// What vireska-render was asked to draw.
struct RenderOptions {
    bool diverging = false;
    core::Scene scene; // the start-up scene with no box ticked, unless told otherwise
    bool ops = false;
    QString png;
    int scale = 1; // device pixels per picture pixel of the PNG
    bool help = false;
};

// Parses the arguments (without the program name). On a bad one, returns nothing and sets
// `error` to one line naming the problem.
std::optional<RenderOptions> parseRenderOptions(const QStringList& args, QString& error);

QString renderUsage();

// An argument as an error line shows it: quoted, with control characters escaped.
QString quotedArgument(const QString& text);
