/*
 * Turns the renderer's command line into a RenderOptions, or into nothing with one error line set.
 * One loop reads the arguments, keeping the numeric options and the lens as raw bytes, because
 * their ranges depend on options that may come later. After it the path splits: a worksheet is
 * finished by worksheetOptions, while a picture has its lens, numbers and outputs checked in
 * parseRenderOptions itself. Both read the scene file near the end and then refuse an output that
 * would overwrite it. The file comparison, page naming and quoting helpers have external linkage
 * and also serve callers elsewhere.
 */
#include "tools/render_options.h"

#include "core/formats/scenefile.h"
#include "core/formats/worksheet.h"
#include "core/optics/challenge.h"
#include "core/ui/language.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using core::Range;

// Both ends are allowed. The help text spells out the same limits by hand, so a change here needs
// one there too.
constexpr Range scaleRange = {1, 4};

// A number as one would type it for a scroll bar position: an optional minus sign and
// decimal digits, nothing else (no sign '+', blanks, base prefixes or suffixes).
bool isPlainInteger(const QString& text) {
    // A minus sign moves the start by one, so "" (size 0, start 0) and "-" (size 1, start 1) both
    // fail the size test below for want of digits.
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start) return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9') return false;
    // Says nothing about size: "007" and a number of thirty digits both pass. Callers still have
    // to look at the ok flag of toInt for overflow.
    return true;
}

// The bytes of a scene file (at most one more than a scene may have), or why not.
std::optional<QByteArray> readFile(const QByteArray& path, QString& why) {
    // Only looked at, never opened, unless it is a regular file: a FIFO would wait.
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted and a dangling one
    // fails here with the system's own message.
    if (::stat(path.constData(), &st) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? QStringLiteral("it is a directory")
                                  : QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    // An empty file gives an engaged optional holding no bytes, which callers can tell from a
    // failed read.
    QByteArray bytes;
    char buffer[4096];
    // The size is tested before each read, so the last block may run past the limit by up to a
    // buffer's length. What matters is that the loop ends soon after the limit is passed, however
    // big the file is.
    while (bytes.size() <= qsizetype(core::sceneFileMaxBytes)) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal came before any byte was read: nothing is lost, so the same read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is taken before close, which may change errno.
            why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

// Where a file to write is: the file there (through symbolic links), or for a new one the
// directory it goes in and its name. Nothing where not even the directory can be found.
struct Place {
    // An inode number is unique only within its file system, so the device has to be compared
    // along with it.
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray name; // empty: the file itself
    // Compares all three fields. A file that exists has an empty name, so it does not equal a new
    // file's place, whose device and inode are those of the directory.
    bool operator==(const Place&) const = default;
};

// Gives two spellings of one target the same value even before the file exists. With no a.svg yet,
// "a.svg" and "./a.svg" both become the current directory's device and inode with the name
// "a.svg".
std::optional<Place> placeOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) return Place{st.st_dev, st.st_ino, {}};
    const qsizetype slash = path.lastIndexOf('/');
    // The slash is kept, so that "/a.svg" looks in "/" and not in an empty path. A bare name
    // belongs to the current directory.
    const QByteArray dir = slash < 0 ? QByteArray(".") : path.left(slash + 1);
    if (::stat(dir.constData(), &st) != 0) return std::nullopt;
    return Place{st.st_dev, st.st_ino, path.mid(slash + 1)};
}

// The scene file's scene, or nothing with `error` set.
std::optional<core::SceneParse> readScene(const QByteArray& path, QString& error) {
    QString why;
    const auto bytes = readFile(path, why);
    if (!bytes) {
        // Both values go into one arg call, which fills the markers in a single pass: a "%2"
        // inside the path is left as it is.
        error = QStringLiteral("cannot read scene %1: %2").arg(quotedPath(path), why);
        return std::nullopt;
    }
    core::SceneParse parsed =
        core::parseScene(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    // A file that could be read can still fail to parse. The parser's own reason is passed on, and
    // callers may use parsed->file without testing it again.
    if (!parsed.file) {
        error = QStringLiteral("scene %1: %2")
                    .arg(quotedPath(path), QString::fromStdString(parsed.error));
        return std::nullopt;
    }
    return parsed;
}

} // namespace

// Equal spelling is enough, even where no place can be found. Otherwise both places must be known,
// so two different paths into missing directories count as different. Hard links to one file share
// an inode and count as the same. Two empty paths are equal too, so callers test for empty ones
// first.
bool sameFile(const QByteArray& a, const QByteArray& b) {
    if (a == b) return true;
    const auto pa = placeOf(a), pb = placeOf(b);
    return pa && pb && *pa == *pb;
}

// The prefix may hold directories: "out/s" and page 2 give "out/s-2.svg". pageBeyond takes names
// of this pattern apart, so the two must change together.
QByteArray sheetSvgName(const QByteArray& prefix, int page) {
    return prefix + '-' + QByteArray::number(page) + ".svg";
}

// Finds the lowest numbered page file above `pages` for this prefix, or gives an empty array if
// there is none or the directory cannot be opened. With prefix "out/s", 3 pages, and s-2.svg,
// s-5.svg and s-7.svg in "out/", page 2 is passed over and the result is "out/s-5.svg".
QByteArray pageBeyond(const QByteArray& prefix, int pages) {
    const qsizetype slash = prefix.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : prefix.left(slash + 1);
    const QByteArray start = prefix.mid(slash + 1) + '-';
    DIR* d = ::opendir(dir.constData());
    if (!d) return {};
    // Zero stands for "none found yet", which works because page 0 is not accepted below.
    int first = 0;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (!name.startsWith(start) || !name.endsWith(".svg")) continue;
        // The length cannot be negative: `start` ends in '-', which ".svg" does not contain, so
        // the two cannot overlap in a name that has both. "s-.svg" leaves no digits, and toInt
        // then fails.
        const QByteArray digits = name.mid(start.size(), name.size() - start.size() - 4);
        bool ok = false;
        // A leading zero leaves ok false, so "s-05.svg" is not taken for page 5. Writing the
        // number back and comparing it, on the next line, also drops other spellings toInt
        // accepts, such as "+5".
        const int page = digits.startsWith('0') ? 0 : digits.toInt(&ok, 10);
        if (ok && digits == QByteArray::number(page) && page > pages && (!first || page < first))
            first = page;
    }
    ::closedir(d);
    // The name is built again from the whole prefix, so it carries the directory as the user typed
    // it, ready to show in a message.
    return first ? sheetSvgName(prefix, first) : QByteArray();
}

// Escaped as every message of the program escapes a value, so that an error line stays one line
// and reads in its own direction whatever was typed.
QString quotedArgument(const QByteArray& text) {
    return u'\'' +
           QString::fromStdString(
               core::escapedValue(std::string_view(text.constData(), std::size_t(text.size())),
                                  core::shownValueBytes)) +
           u'\'';
}

// Differs from quotedArgument in passing the largest size_t where that passes
// core::shownValueBytes, so a path is not cut at that figure.
QString quotedPath(const QByteArray& path) {
    return u'\'' +
           QString::fromStdString(core::escapedValue(
               std::string_view(path.constData(), std::size_t(path.size())), std::size_t(-1))) +
           u'\'';
}

// An empty result means no clash. It is also empty when there is no scene file or the output was
// not asked for, so callers can pass each output without looking first.
QString inputClash(const RenderOptions& o, const char* option, const QByteArray& output) {
    if (o.sceneFile.isEmpty() || output.isEmpty() || !sameFile(output, o.sceneFile)) return {};
    return QStringLiteral("%1 %2 is the scene file --scene %3: writing it would lose the scene")
        .arg(QLatin1String(option), quotedPath(output), quotedPath(o.sceneFile));
}

namespace {

QString languageList() {
    return QString::fromStdString(core::languageList());
}

// A list's item given twice, refused as scene files and links refuse it.
std::nullopt_t repeatedItem(const char* option, const QByteArray& item, QString& error) {
    // The return type is std::nullopt_t so that a caller returning an optional can set the error
    // and leave in one statement.
    error = QStringLiteral("%1 item %2 given more than once")
                .arg(QLatin1String(option), quotedArgument(item));
    return std::nullopt;
}

// The options that only a worksheet takes.
const QStringList sheetOptions = {"--tasks", "--seed", "--cases", "--title", "--no-name"};

// The rest of the options of --worksheet, once the loop has read them.
std::optional<RenderOptions> worksheetOptions(RenderOptions o, const QSet<QString>& seen,
                                              const std::optional<QByteArray>& tasks,
                                              const std::optional<QByteArray>& seed,
                                              QString& error) {
    // A worksheet's tasks are drawn to be worked on paper: no prediction either.
    for (const char* pictureOption : {"--lens", "--objx", "--objy", "--fx", "--show", "--aids",
                                      "--png", "--scale", "--ops", "--predict"})
        if (seen.contains(QLatin1String(pictureOption))) {
            // `seen` records that an option was given, whatever its value, so even an empty
            // "--show=" is refused here.
            error = QStringLiteral("option %1 cannot be given with --worksheet")
                        .arg(QLatin1String(pictureOption));
            return std::nullopt;
        }
    // Refers into `o`, so what is set through it below is part of the options returned at the end.
    // The caller must have filled o.sheet before the call.
    RenderOptions::Sheet& sheet = *o.sheet;
    if (sheet.cases)
        for (const char* other : {"--scene", "--seed"})
            if (seen.contains(QLatin1String(other))) {
                error = QStringLiteral("option %1 cannot be given with --cases (the cases are "
                                       "always the same)")
                            .arg(QLatin1String(other));
                return std::nullopt;
            }
    if (tasks) {
        bool ok = false;
        // Text that is not a plain integer skips toInt and leaves ok false, so bad spelling,
        // overflow and a number outside the range all end in the one message below.
        const int v = isPlainInteger(QString::fromUtf8(*tasks)) ? tasks->toInt(&ok, 10) : 0;
        if (!ok || v < core::sheetMinTasks || v > core::sheetMaxTasks) {
            // The typed text is inserted last: each arg call fills the lowest marker left, so a
            // "%2" typed by the user would be filled by a later call if it went in sooner.
            error = QStringLiteral("--tasks must be a whole number from %1 to %2, not %3")
                        .arg(core::sheetMinTasks)
                        .arg(core::sheetMaxTasks)
                        .arg(quotedArgument(*tasks));
            return std::nullopt;
        }
        sheet.tasks = v;
    }
    if (seed) {
        // The seed goes to core::parseSeed and not through toInt, since the upper half of its
        // range, up to 4294967295, does not fit an int.
        const auto v = core::parseSeed(seed->toStdString());
        if (!v) {
            error = QStringLiteral("--seed must be a whole number from 0 to 4294967295, not %1")
                        .arg(quotedArgument(*seed));
            return std::nullopt;
        }
        sheet.seed = *v;
    }
    if (o.pdf.isEmpty()) {
        error = QStringLiteral("option --worksheet needs --pdf FILE");
        return std::nullopt;
    }
    // Read last, so that wrong options are reported without touching the file. Only the lens, the
    // scene and the comment are taken from it here.
    if (!o.sceneFile.isEmpty()) {
        const auto parsed = readScene(o.sceneFile, error);
        if (!parsed) return std::nullopt;
        o.diverging = parsed->file->lens == core::LensKind::Diverging;
        o.scene = parsed->file->scene;
        sheet.comment = parsed->comment;
        // Assigning the result also empties `error` when there is no clash, so the test below sees
        // only this check's outcome.
        error = inputClash(o, "--pdf", o.pdf);
        if (!error.isEmpty()) return std::nullopt;
    }
    return o;
}

} // namespace

// Limits and defaults are written out in the text, not taken from the constants the parser uses,
// so both have to be kept in step. Only %1 and %2 are markers; another percent sign followed by a
// digit would be taken for one as well.
QString renderUsage() {
    return QStringLiteral(
               "usage: vireska-render --lens converging|diverging [--objx N] [--objy N] [--fx N]\n"
               "                      [--show LIST] [--aids LIST] [--predict] [--lang L] [--ops]\n"
               "                      [--png FILE] [--scale N] [--svg FILE] [--pdf FILE]\n"
               "       vireska-render --scene FILE [--aids LIST] [--predict] [--lang L] [--ops]\n"
               "                      [--png FILE] [--scale N] [--svg FILE] [--pdf FILE]\n"
               "       vireska-render --worksheet [--tasks N] [--seed S] [--cases] [--scene FILE]\n"
               "                      [--title T] [--no-name] [--lang L] [--svg PREFIX] --pdf "
               "FILE\n"
               "Draws one picture of a lens window, as the program draws it, without a display,\n"
               "or a worksheet to print.\n"
               "  --lens     converging (the main window) or diverging\n"
               "  --objx N   x of the object's foot (converging 40-460, diverging 40-580; default "
               "300)\n"
               "  --objy N   y of the object's tip (40-270; default 155)\n"
               "  --fx N     x of the focal point on the object's side (converging 50-450,\n"
               "             diverging 50-560; default 400)\n"
               "  --show L   comma-separated steps to draw besides the bench: p1,p2,p3,obraz,info\n"
               "             (an empty list: none)\n"
               "  --aids L   comma-separated teaching aids to draw over the picture: 2f (marks at\n"
               "             twice the focal length), scale (ruler and values in cm, 1 px = 1 "
               "mm),\n"
               "             sight (a marker toward an image out of the picture), lines (wide,\n"
               "             numbered rays); an empty list: none\n"
               "  --scene F  the scene saved in the .vireska file F (instead of --lens, --objx,\n"
               "             --objy, --fx and --show), with the aids it holds and any --aids adds\n"
               "             (a scene saved as a prediction draws as --predict does)\n"
               "  --predict  the picture a prediction shows before \"Ukázat\": the grey predicted\n"
               "             arrow at the lens, and no rays, image, panel or values in cm,\n"
               "             whatever --show says\n"
               "  --ops      print the canvas calls of the redraw, one per line\n"
               "  --png F    write the 977 x 585 picture as PNG to F\n"
               "  --scale N  draw the PNG at N device pixels per picture pixel, as on a screen of\n"
               "             that pixel ratio: 977*N x 585*N (1-4; default 1)\n"
               "  --svg F    write the picture as SVG to F (texts as outlines)\n"
               "  --pdf F    write the picture as PDF to F, on one A4 landscape page (faces\n"
               "             embedded)\n"
               "  --lang L   the picture's texts in language L (%1), numbers with its\n"
               "             decimal separator\n"
               "Each option is given at most once, its value after it or after '='\n"
               "(--lang=en).\n"
               "Without --lang the texts are Czech and numbers in the panel use the locale's\n"
               "decimal separator (LC_ALL, LC_NUMERIC, LANG).\n"
               "Worksheet: tasks to draw the image on the bench, then their answer key, on A4\n"
               "portrait pages.\n"
               "  --worksheet  write a worksheet as PDF to the --pdf file (faces embedded)\n"
               "  --tasks N    the number of tasks (1-6; default 4)\n"
               "  --seed S     random tasks drawn from seed S, as practice series are\n"
               "               (0-4294967295; default 1)\n"
               "  --cases      the ready-made cases in the menus' order instead of random tasks\n"
               "  --scene F    the scene in the .vireska file F as the first task, its first\n"
               "               comment line as the task's words; random tasks after it\n"
               "  --title T    the worksheet's title (default: \"%2\",\n"
               "               or the same in the --lang language)\n"
               "  --no-name    no line for the pupil's name\n"
               "  --svg P      also write each page as SVG to P-1.svg, P-2.svg, ...; refused\n"
               "               where an earlier, longer sheet's P-N.svg would be left beside "
               "them\n")
        .arg(languageList(), QString::fromUtf8(core::text("worksheet.defaultTitle")));
}

// The first problem found ends the parse. The order matters from the end of the loop on: the lens
// must be known before the positions can be checked, and the scene file comes last because it
// replaces the lens and the scene.
std::optional<RenderOptions> parseRenderOptions(const QList<QByteArray>& args, QString& error) {
    RenderOptions o;
    QSet<QString> seen;
    // An optional tells "not given" from "given but empty": the first keeps the default, while the
    // second goes on to the checks and is refused there.
    std::optional<QByteArray> lens, objx, objy, fx, scale, tasks, seed;
    // Filled whether or not --worksheet has been met yet, because options come in any order. It is
    // moved into the result only once the loop is over.
    RenderOptions::Sheet sheet;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // --name VALUE, or --name=VALUE as the desktop program takes it.
        const qsizetype eq = args[i].startsWith("--") ? args[i].indexOf('=') : -1;
        const QString opt = QString::fromUtf8(eq < 0 ? args[i] : args[i].left(eq));
        static const QStringList withValue = {"--lens", "--objx",  "--objy",  "--fx",   "--show",
                                              "--png",  "--scale", "--svg",   "--pdf",  "--scene",
                                              "--aids", "--lang",  "--tasks", "--seed", "--title"};
        static const QStringList flags = {"--ops",   "--help",    "--worksheet",
                                          "--cases", "--no-name", "--predict"};
        if (!withValue.contains(opt) && !flags.contains(opt)) {
            // The argument is quoted whole because it is arbitrary text. Past this check `opt` is
            // one of the known names and goes into messages unquoted.
            error = QStringLiteral("unknown option %1 (see --help)").arg(quotedArgument(args[i]));
            return std::nullopt;
        }
        if (seen.contains(opt)) {
            error = QStringLiteral("option %1 given more than once").arg(opt);
            return std::nullopt;
        }
        seen.insert(opt);
        if (eq >= 0 && flags.contains(opt)) {
            error = QStringLiteral("option %1 takes no value").arg(opt);
            return std::nullopt;
        }
        if (opt == "--ops" || opt == "--predict") {
            (opt == "--ops" ? o.ops : o.predict) = true;
            continue;
        }
        if (opt == "--help") {
            o.help = true;
            continue;
        }
        if (opt == "--worksheet" || opt == "--cases" || opt == "--no-name") {
            if (opt == "--cases") sheet.cases = true;
            if (opt == "--no-name") sheet.nameLine = false;
            continue;
        }
        // The next option is not taken for a value: "--png --ops" forgot the file name.
        if (eq < 0 && (i + 1 >= args.size() || args[i + 1].startsWith("--"))) {
            error = QStringLiteral("option %1 needs a value").arg(opt);
            return std::nullopt;
        }
        // The increment steps over the value, so the loop does not read it as an option. A value
        // that begins with two dashes can still be given in the '=' form, as in "--title=--x". A
        // single dash is no obstacle: "--objx -5" takes -5 and leaves it to the range check.
        const QByteArray value = eq >= 0 ? args[i].mid(eq + 1) : args[++i];
        if (opt == "--lens") {
            lens = value;
        } else if (opt == "--objx") {
            objx = value;
        } else if (opt == "--objy") {
            objy = value;
        } else if (opt == "--fx") {
            fx = value;
        } else if (opt == "--scale") {
            scale = value;
        } else if (opt == "--tasks") {
            tasks = value;
        } else if (opt == "--seed") {
            seed = value;
        } else if (opt == "--title") {
            if (value.isEmpty()) {
                error = QStringLiteral("option --title needs a value");
                return std::nullopt;
            }
            sheet.title = QString::fromUtf8(value);
        } else if (opt == "--png" || opt == "--svg" || opt == "--pdf" || opt == "--scene") {
            // An empty path means "not given" in the checks further on, so accepting one here
            // would drop the option without a word.
            if (value.isEmpty()) {
                error = QStringLiteral("option %1 needs a file name").arg(opt);
                return std::nullopt;
            }
            (opt == "--png"   ? o.png
             : opt == "--svg" ? o.svg
             : opt == "--pdf" ? o.pdf
                              : o.sceneFile) = value;
        } else if (opt == "--lang") {
            if (!core::hasLanguage(value.toStdString())) {
                error = QStringLiteral("unknown language %1 (allowed: %2)")
                            .arg(quotedArgument(value), languageList());
                return std::nullopt;
            }
            o.lang = value;
        } else if (opt == "--aids") {
            if (value.isEmpty()) continue; // an empty list: none of them
            // Empty items are kept by split, so "2f," yields "2f" and "", and the second is
            // refused as unknown.
            for (const QByteArray& item : value.split(',')) {
                std::size_t k = 0;
                // k indexes aidNames and aidFlags alike, so the two tables must stay in the same
                // order.
                while (k < core::aidNames.size() && item.toStdString() != core::aidNames[k])
                    ++k;
                if (k == core::aidNames.size()) {
                    error = QStringLiteral("unknown --aids item %1 (allowed: 2f,scale,sight,lines)")
                                .arg(quotedArgument(item));
                    return std::nullopt;
                }
                // The option itself is accepted only once, so a flag already on comes from an
                // earlier item of this same list.
                if (o.aids.*core::aidFlags[k]) return repeatedItem("--aids", item, error);
                o.aids.*core::aidFlags[k] = true;
            }
        } else if (opt == "--show" && !value.isEmpty()) { // an empty list: none of them
            // Each name points at its switch in o.scene, so one search serves for looking up the
            // item, detecting a repeat and setting it.
            const std::pair<const char*, int*> steps[] = {{"p1", &o.scene.p1on},
                                                          {"p2", &o.scene.p2on},
                                                          {"p3", &o.scene.p3on},
                                                          {"obraz", &o.scene.obrazon},
                                                          {"info", &o.scene.infoon}};
            for (const QByteArray& item : value.split(',')) {
                const auto step = std::find_if(std::begin(steps), std::end(steps),
                                               [&](const auto& s) { return item == s.first; });
                if (step == std::end(steps)) {
                    error = QStringLiteral("unknown --show item %1 (allowed: p1,p2,p3,obraz,info)")
                                .arg(quotedArgument(item));
                    return std::nullopt;
                }
                if (*step->second) return repeatedItem("--show", item, error);
                *step->second = 1;
            }
        }
    }
    // The checks for required and clashing options are skipped, so --help works alone. A bad
    // argument anywhere on the line has already been refused in the loop, even after --help.
    if (o.help) return o;
    if (seen.contains(QStringLiteral("--worksheet"))) {
        // Having a sheet at all is what marks the result as a worksheet; for a picture o.sheet is
        // left unset.
        o.sheet = sheet;
        return worksheetOptions(std::move(o), seen, tasks, seed, error);
    }
    for (const QString& sheetOption : sheetOptions)
        if (seen.contains(sheetOption)) {
            error = QStringLiteral("option %1 needs --worksheet").arg(sheetOption);
            return std::nullopt;
        }
    if (!o.sceneFile.isEmpty()) {
        // The file's scene replaces o.scene as a whole further down, so values given by these
        // options would be lost if they were let through.
        for (const char* sceneOption : {"--lens", "--objx", "--objy", "--fx", "--show"})
            if (seen.contains(QLatin1String(sceneOption))) {
                error = QStringLiteral("option %1 cannot be given with --scene (the file holds "
                                       "the whole scene)")
                            .arg(QLatin1String(sceneOption));
                return std::nullopt;
            }
    }
    // With a scene file --lens has just been refused, so `lens` is empty from here on and the bars
    // below are not used for any number.
    if (o.sceneFile.isEmpty() && !lens) {
        error = QStringLiteral("option --lens is required (converging or diverging)");
        return std::nullopt;
    }
    if (lens && *lens == "diverging")
        o.diverging = true;
    else if (lens && *lens != "converging") {
        error = QStringLiteral("unknown lens %1 (allowed: converging, diverging)")
                    .arg(quotedArgument(*lens));
        return std::nullopt;
    }
    // objy is 310 minus the size bar's position, so its range is the bar's own.
    const core::ScrollBars bars =
        core::scrollBars(o.diverging ? core::LensKind::Diverging : core::LensKind::Converging);
    // Checks one position and stores it. Text that was not given counts as success and leaves
    // `out` at its default. Spelling and range get separate messages, the second naming the lens,
    // because by the help text an --objx of 500 suits the diverging lens (40-580) but not the
    // converging one (40-460).
    auto number = [&](const char* name, const std::optional<QByteArray>& text, Range r, int& out) {
        if (!text) return true;
        if (!isPlainInteger(QString::fromUtf8(*text))) {
            error = QStringLiteral("--%1 must be a whole number from %2 to %3, not %4")
                        .arg(QLatin1String(name))
                        .arg(r.min)
                        .arg(r.max)
                        .arg(quotedArgument(*text));
            return false;
        }
        // Digits beyond the int range are out of range like any other number.
        bool ok = false;
        const int v = text->toInt(&ok, 10);
        if (!ok || v < r.min || v > r.max) {
            // The text has passed isPlainInteger, so it holds only digits and perhaps a minus, and
            // cannot bring in a marker for the later arg calls to fill.
            error = QStringLiteral("--%1 %2 is out of range for the %3 lens (%4 to %5)")
                        .arg(QLatin1String(name),
                             QString::fromStdString(core::escapedValue(
                                 std::string_view(text->constData(), std::size_t(text->size())),
                                 core::shownValueBytes)),
                             QLatin1String(lens ? *lens : QByteArray()))
                        .arg(r.min)
                        .arg(r.max);
            return false;
        }
        out = v;
        return true;
    };
    // The chain stops at the first failure, so `error` keeps the message about that option.
    if (!number("objx", objx, bars.poloha, o.scene.objx) ||
        !number("objy", objy, bars.velikost, o.scene.objy) ||
        !number("fx", fx, bars.ohnisko, o.scene.fx))
        return std::nullopt;
    if (scale) {
        bool ok = false;
        const int v = isPlainInteger(QString::fromUtf8(*scale)) ? scale->toInt(&ok, 10) : 0;
        if (!ok || v < scaleRange.min || v > scaleRange.max) {
            error = QStringLiteral("--scale must be a whole number from %1 to %2, not %3")
                        .arg(scaleRange.min)
                        .arg(scaleRange.max)
                        .arg(quotedArgument(*scale));
            return std::nullopt;
        }
        o.scale = v;
    }
    if (!o.ops && o.png.isEmpty() && o.svg.isEmpty() && o.pdf.isEmpty()) {
        error = QStringLiteral("nothing to do: give --ops, --png FILE, --svg FILE or --pdf FILE");
        return std::nullopt;
    }
    // Two pictures into one file would leave only the later one, however the file is named.
    const std::pair<const char*, const QByteArray*> outputs[] = {
        {"--png", &o.png}, {"--svg", &o.svg}, {"--pdf", &o.pdf}};
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const QByteArray &a = *outputs[i].second, &b = *outputs[j].second;
            // Outputs not asked for are both empty, and sameFile would call them equal, so they
            // are left out first.
            if (a.isEmpty() || b.isEmpty() || !sameFile(a, b)) continue;
            error =
                QStringLiteral("%1 %2 and %3 %4 are the same file: two pictures cannot share it")
                    .arg(QLatin1String(outputs[i].first), quotedPath(a),
                         QLatin1String(outputs[j].first), quotedPath(b));
            return std::nullopt;
        }
    // Left until the command line has passed its own checks. The clash test follows the reading,
    // so a scene that cannot be read is reported as such and not as a clash.
    if (!o.sceneFile.isEmpty()) {
        const auto parsed = readScene(o.sceneFile, error);
        if (!parsed) return std::nullopt;
        o.diverging = parsed->file->lens == core::LensKind::Diverging;
        o.scene = parsed->file->scene;
        // The command line can turn a prediction on but not off: a scene saved as one stays one
        // without --predict. The aids are joined in the same way below.
        o.predict = o.predict || parsed->file->predict;
        // The file's aids, and any --aids adds.
        for (bool core::Aids::*flag : core::aidFlags)
            o.aids.*flag = o.aids.*flag || parsed->file->aids.*flag;
        for (const auto& [option, path] : outputs) {
            error = inputClash(o, option, *path);
            if (!error.isEmpty()) return std::nullopt;
        }
    }
    return o;
}
