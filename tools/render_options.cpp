#include "tools/render_options.h"

#include <QSet>

namespace {

struct Range {
    int min, max;
};

// The scroll bars' ranges of each window; objy is 310 minus the size bar's position.
constexpr Range objxRange[2] = {{40, 460}, {40, 580}};
constexpr Range objyRange[2] = {{40, 270}, {40, 270}};
constexpr Range fxRange[2] = {{50, 450}, {50, 560}};

} // namespace

QString renderUsage() {
    return QStringLiteral(
        "usage: vireska-render --lens converging|diverging [--objx N] [--objy N] [--fx N]\n"
        "                      [--show LIST] [--ops] [--png FILE]\n"
        "Draws one picture of a lens window, as the program draws it, without a display.\n"
        "  --lens     converging (the main window) or diverging\n"
        "  --objx N   x of the object's foot (converging 40-460, diverging 40-580; default 300)\n"
        "  --objy N   y of the object's tip (40-270; default 155)\n"
        "  --fx N     x of the focal point on the object's side (converging 50-450,\n"
        "             diverging 50-560; default 400)\n"
        "  --show L   comma-separated steps to draw besides the bench: p1,p2,p3,obraz,info\n"
        "  --ops      print the canvas calls of the redraw, one per line\n"
        "  --png F    write the 977 x 585 picture as PNG to F\n"
        "Numbers in the panel use the locale's decimal separator (LC_ALL, LC_NUMERIC, LANG).\n");
}

std::optional<RenderOptions> parseRenderOptions(const QStringList& args, QString& error) {
    RenderOptions o;
    QSet<QString> seen;
    QString lens, objx, objy, fx;
    bool haveLens = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& opt = args[i];
        static const QStringList withValue = {"--lens", "--objx", "--objy",
                                              "--fx",   "--show", "--png"};
        static const QStringList flags = {"--ops", "--help"};
        if (!withValue.contains(opt) && !flags.contains(opt)) {
            error = QStringLiteral("unknown option '%1' (see --help)").arg(opt);
            return std::nullopt;
        }
        if (seen.contains(opt)) {
            error = QStringLiteral("option %1 given more than once").arg(opt);
            return std::nullopt;
        }
        seen.insert(opt);
        if (opt == "--ops") {
            o.ops = true;
            continue;
        }
        if (opt == "--help") {
            o.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("option %1 needs a value").arg(opt);
            return std::nullopt;
        }
        const QString value = args[++i];
        if (opt == "--lens") {
            lens = value;
            haveLens = true;
        } else if (opt == "--objx") {
            objx = value;
        } else if (opt == "--objy") {
            objy = value;
        } else if (opt == "--fx") {
            fx = value;
        } else if (opt == "--png") {
            if (value.isEmpty()) {
                error = QStringLiteral("option --png needs a file name");
                return std::nullopt;
            }
            o.png = value;
        } else if (opt == "--show") {
            for (const QString& item : value.split(u',', Qt::SkipEmptyParts)) {
                const QString s = item.trimmed();
                if (s == "p1")
                    o.p1 = true;
                else if (s == "p2")
                    o.p2 = true;
                else if (s == "p3")
                    o.p3 = true;
                else if (s == "obraz")
                    o.obraz = true;
                else if (s == "info")
                    o.info = true;
                else {
                    error =
                        QStringLiteral("unknown --show item '%1' (allowed: p1,p2,p3,obraz,info)")
                            .arg(s);
                    return std::nullopt;
                }
            }
        }
    }
    if (o.help) return o;
    if (!haveLens) {
        error = QStringLiteral("option --lens is required (converging or diverging)");
        return std::nullopt;
    }
    if (lens == "diverging")
        o.diverging = true;
    else if (lens != "converging") {
        error = QStringLiteral("unknown lens '%1' (allowed: converging, diverging)").arg(lens);
        return std::nullopt;
    }
    const int w = o.diverging ? 1 : 0;
    auto number = [&](const char* name, const QString& text, Range r, int& out) {
        if (text.isNull()) return true;
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        if (!ok) {
            error = QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'")
                        .arg(QLatin1String(name))
                        .arg(r.min)
                        .arg(r.max)
                        .arg(text);
            return false;
        }
        if (v < r.min || v > r.max) {
            error = QStringLiteral("--%1 %2 is out of range for the %3 lens (%4 to %5)")
                        .arg(QLatin1String(name))
                        .arg(v)
                        .arg(lens)
                        .arg(r.min)
                        .arg(r.max);
            return false;
        }
        out = v;
        return true;
    };
    if (!number("objx", objx, objxRange[w], o.objx) ||
        !number("objy", objy, objyRange[w], o.objy) || !number("fx", fx, fxRange[w], o.fx))
        return std::nullopt;
    if (!o.ops && o.png.isEmpty()) {
        error = QStringLiteral("nothing to do: give --ops, --png FILE or both");
        return std::nullopt;
    }
    return o;
}
