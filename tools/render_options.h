#pragma once

#include "core/optics/aids.h"
#include "core/optics/scene.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// What vireska-render was asked to draw.
struct RenderOptions {
    bool diverging = false;
    core::Scene scene;    // the start-up scene with no box ticked, unless told otherwise
    core::Aids aids;      // none unless asked for
    bool predict = false; // a prediction before "Ukázat": the image hidden, the arrow at its start
    bool ops = false;
    QByteArray png; // the file system's own bytes, as given
    QByteArray svg, pdf;
    QByteArray sceneFile; // the scene came from this file, not from the scene options
    int scale = 1;        // device pixels per picture pixel of the PNG
    QByteArray lang;      // the picture's language when chosen, with its separator
    bool help = false;

    // A worksheet (--worksheet) instead of a picture: its PDF (and SVG pages, svg a prefix).
    struct Sheet {
        int tasks = 4;
        std::uint32_t seed = 1;
        bool cases = false;
        QString title; // empty: the language's default title
        bool nameLine = true;
        std::string comment; // the scene file's words for its task
    };
    std::optional<Sheet> sheet;
};

// Parses the arguments (without the program name), as the bytes the program was given. On a bad
// one, returns nothing and sets `error` to one line naming the problem.
std::optional<RenderOptions> parseRenderOptions(const QList<QByteArray>& args, QString& error);

QString renderUsage();

// An argument as an error line shows it: quoted, with control characters, line and paragraph
// separators, characters that turn the text's direction and bytes that are not UTF-8 escaped,
// and cut as every message cuts a value (core::escapedValue).
QString quotedArgument(const QByteArray& text);
// A file's name the same way, whole: cut, it might name another file.
QString quotedPath(const QByteArray& path);

// Why writing `output` (the file of `option`) is refused because it is the file read as the
// scene; empty where it is not.
QString inputClash(const RenderOptions& o, const char* option, const QByteArray& output);

// Whether two paths name one file: the same file or a hard link to it, a symbolic link to it,
// or one new name in one directory however spelled (./a, d/../a).
bool sameFile(const QByteArray& a, const QByteArray& b);

// The SVG file of a worksheet's page (1-based) under --svg PREFIX.
QByteArray sheetSvgName(const QByteArray& prefix, int page);
// The first page file under the prefix that a sheet of `pages` pages would not write (PREFIX-N.svg,
// N beyond them); empty where there is none.
QByteArray pageBeyond(const QByteArray& prefix, int pages);
