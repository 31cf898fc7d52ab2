// How vireska-render puts out what it drew: the PNG appears whole or not at all, whatever fails
// or kills the process on the way, and standard output that cannot be written is a failure.
#include "tests/render_fixture.h"

#include "core/ui/language.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readRaw(const QByteArray& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool isPicture(const QByteArray& bytes) {
    return QImage::fromData(bytes, "PNG").size() == QSize(977, 585);
}

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The causes are checked in the C library's own words.
const QStringList cLocale = {"LC_ALL=C", "LANGUAGE="};

TEST_F(RenderCli, PngNameIsUsedByteForByte) {
    const QByteArray raw = QFile::encodeName(dir.path()) + '/';
    // Where a trip through a string would have written, replacing "\xe9" by U+FFFD.
    const QByteArray mangled = "caf\xef\xbf\xbd.png";
    { std::ofstream(QByteArray(raw + mangled).toStdString()) << oldBytes.toStdString(); }

    const Outcome r = shell(R"sh(exec "$R" --lens converging --png "$(printf 'caf\351.png')")sh");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QList<QByteArray> expected = {"caf\xe9.png", mangled, "picture.png"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rawEntries(), expected);
    EXPECT_TRUE(isPicture(readRaw(raw + "caf\xe9.png")));
    EXPECT_EQ(readRaw(raw + mangled), oldBytes);

    // In an error line the byte is shown, escaped, as it was given.
    const Outcome bad = shell(
        R"sh(exec "$R" --lens converging --png "$D/gone/$(printf 'caf\351.png')")sh", cLocale);
    ASSERT_TRUE(bad.finished);
    EXPECT_EQ(bad.exitCode, 2);
    const QString line = errorLine(bad);
    EXPECT_TRUE(line.endsWith(QLatin1String("/gone/caf\\xE9.png': No such file or directory")))
        << line.toStdString();
    ::unlink(QByteArray(raw + "caf\xe9.png").constData()); // a name QTemporaryDir cannot remove
}

TEST_F(RenderCli, OutputThatCannotBeWrittenIsAFailure) {
    struct Case {
        const char *redirect, *args, *cause;
    };
    for (const Case& c : {Case{">/dev/full", "--ops", "No space left on device"},
                          Case{">&-", "--ops", "Bad file descriptor"},
                          Case{">/dev/full", "--help", "No space left on device"},
                          Case{">&-", "--help", "Bad file descriptor"},
                          Case{">/dev/full", "--ops --png picture.png", "No space left on device"},
                          Case{">&-", "--ops --png picture.png", "Bad file descriptor"}}) {
        SCOPED_TRACE(std::string(c.args) + " " + c.redirect);
        const Outcome r = shell(
            QStringLiteral("exec \"$R\" --lens diverging %1 %2").arg(c.args, c.redirect), cLocale);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 2);
        const QString line = errorLine(r);
        EXPECT_TRUE(line.contains(QLatin1String("standard output")) &&
                    line.contains(QLatin1String(c.cause)))
            << line.toStdString();
        EXPECT_EQ(pngBytes(), oldBytes);
        EXPECT_EQ(entries(), QStringList{"picture.png"});
    }
}

// A reader that has gone before the output came (`| true`) is reported like any other failure to
// write it, not a silent death by SIGPIPE; the pictures asked for are still put in place.
TEST_F(RenderCli, ClosedPipeIsReportedAndThePicturesStillWritten) {
    for (const char* args : {"--ops --png pp.png", "--help"}) {
        SCOPED_TRACE(args);
        // A pipe whose only reader is closed before the program starts.
        const Outcome r = shell(QStringLiteral(R"(mkfifo pipe && exec 4<>pipe 5>pipe 4<&- &&
                                                  rm pipe && exec "$R" --lens diverging %1 >&5)")
                                    .arg(QLatin1String(args)),
                                cLocale);
        ASSERT_TRUE(r.finished) << "killed by a signal";
        EXPECT_EQ(r.exitCode, 2);
        const QString line = errorLine(r);
        EXPECT_TRUE(line.contains(QLatin1String("standard output")) &&
                    line.contains(QLatin1String("Broken pipe")))
            << line.toStdString();
        EXPECT_EQ(pngBytes(), oldBytes);
    }
    EXPECT_TRUE(isPicture(readRaw(QFile::encodeName(dir.filePath(QStringLiteral("pp.png"))))));
    EXPECT_EQ(entries(), (QStringList{"picture.png", "pp.png"}));
}

// Standard error holds nothing but the tool's own diagnostics, and no display is needed,
// whatever the session's settings say.
TEST_F(RenderCli, HeadlessAndQuietWhateverTheSession) {
    const QList<QStringList> sessions = {
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="},
        {"QT_QPA_PLATFORM=wayland", "DISPLAY=", "WAYLAND_DISPLAY="},
        {"LC_ALL=garbage"},
        {"LC_ALL=", "LC_CTYPE=1234", "LANG=ab-12345678"},
    };
    for (const QStringList& env : sessions) {
        SCOPED_TRACE(env.join(u' ').toStdString());
        const Outcome r = render({"--lens", "converging", "--ops", "--png", "{png}"}, env);
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_FALSE(r.out.isEmpty());
        EXPECT_TRUE(isPicture(pngBytes()));
    }
}

TEST_F(RenderCli, ReplacingKeepsThePermissionsAndTheLink) {
    ASSERT_EQ(::chmod(QFile::encodeName(png()).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(png(), dir.filePath(QStringLiteral("link.png"))));
    const Outcome r = shell(R"(umask 077; "$R" --lens converging --png picture.png &&
                               umask 027; exec "$R" --lens diverging --png link.png)");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(isPicture(pngBytes()));
    EXPECT_EQ(modeOf(png()), 0640u);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("link.png"))).symLinkTarget(), png());
    EXPECT_EQ(entries(), (QStringList{"link.png", "picture.png"}));

    // A new file gets the usual permissions.
    const Outcome fresh = shell(R"(umask 027; exec "$R" --lens converging --png new.png)");
    ASSERT_TRUE(fresh.finished);
    EXPECT_EQ(fresh.exitCode, 0);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("new.png"))), 0640u);
}

// A picture re-drawn over another user's file in a directory a group shares keeps that file's
// owner and group where this process may give them (root); where it may not, the picture is
// still written, as the writer's, and that is said. Set-user-ID and set-group-ID bits are never
// carried over to a new picture.
TEST_F(RenderCli, ReplacingKeepsTheOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const QByteArray dirPath = QFile::encodeName(dir.path()), file = QFile::encodeName(png());
    auto owners = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(file.constData(), &st), 0);
        return std::pair{st.st_uid, st.st_gid};
    };
    ASSERT_EQ(::chown(dirPath.constData(), 0, 100), 0);
    ASSERT_EQ(::chmod(dirPath.constData(), 02775), 0);
    for (const auto& [mode, kept] : {std::pair{0664u, 0664u}, std::pair{06775u, 0775u}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chown(file.constData(), 1, 100), 0);
        ASSERT_EQ(::chmod(file.constData(), mode), 0);
        const Outcome r = render({"--lens", "converging", "--png", "{png}"});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(isPicture(pngBytes()));
        EXPECT_EQ(owners(), std::pair(uid_t(1), gid_t(100)));
        EXPECT_EQ(modeOf(png()), kept);
    }

    // Anyone may write the file and the directory, which has no sticky bit.
    ASSERT_EQ(::chmod(dirPath.constData(), 0777), 0);
    ASSERT_EQ(::chown(file.constData(), 1, 100), 0);
    ASSERT_EQ(::chmod(file.constData(), 0666), 0);
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty());
    const Outcome r = shell(R"(exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
                                    "$R" --lens converging --png picture.png)",
                            cLocale);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_TRUE(nobody);
    const QString before = QString::fromLocal8Bit(::getpwuid(1)->pw_name) + u':' +
                           QString::fromLocal8Bit(::getgrgid(100)->gr_name);
    const QString line = errorLine(r);
    EXPECT_TRUE(
        line.startsWith(QLatin1String("vireska-render: 'picture.png' written, but owned by ")) &&
        line.endsWith(QStringLiteral(" now, not by %1: Operation not permitted").arg(before)))
        << line.toStdString();
    EXPECT_TRUE(isPicture(pngBytes()));
    EXPECT_EQ(owners(), std::pair(nobody->pw_uid, nobody->pw_gid));
    EXPECT_EQ(modeOf(png()), 0666u);
    EXPECT_EQ(entries(), QStringList{"picture.png"});
}

// Another user's file in a shared folder whose sticky bit lets only its owner replace it: the
// system's reason, and what it means in the chosen language; nothing changes.
TEST_F(RenderCli, AnotherUsersFileInASharedFolderSaysWhy) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const QByteArray dirPath = QFile::encodeName(dir.path()), file = QFile::encodeName(png());
    ASSERT_EQ(::chmod(dirPath.constData(), 01777), 0);
    ASSERT_EQ(::chown(file.constData(), 1, 1), 0);
    ASSERT_EQ(::chmod(file.constData(), 0666), 0);
    for (const char* lang : {"cs", "sk", "en", "uk"}) {
        SCOPED_TRACE(lang);
        const Outcome r = shell(QStringLiteral(R"(exec setpriv --reuid=nobody --regid=nogroup \
                                    --clear-groups "$R" --lang %1 --lens converging \
                                    --png picture.png)")
                                    .arg(QLatin1String(lang)),
                                cLocale);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(errorLine(r).endsWith(
            QStringLiteral("'picture.png': Operation not permitted (%1)")
                .arg(QString::fromUtf8(core::textIn(lang, "file.othersInShared").data()))))
            << r.err.toStdString();
        EXPECT_EQ(pngBytes(), oldBytes);
        EXPECT_EQ(entries(), QStringList{"picture.png"});
    }
}

// Runs with one file-system call made to fail, or the process killed there.
class RenderFault : public RenderCli {
protected:
    Outcome renderWith(const QString& fault, const QString& file,
                       const QStringList& more = {}) const {
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        return render(QStringList{"--lens", "converging", "--png", "{dir}/" + file} + more,
                      cLocale + QStringList{VIRESKA_PRELOAD "=" VIRESKA_FSFAULT_PATH,
                                            "VIRESKA_FAULT=" + fault,
                                            "VIRESKA_FAULT_DIR=" + dir.path(),
                                            // Our preload comes before the sanitizer's runtime.
                                            "ASAN_OPTIONS=" + QString::fromLocal8Bit(asan) +
                                                ":verify_asan_link_order=0"});
    }
};

// A full disk is named as such whatever step it stops, and changes nothing: with the unnamed
// temporary file, and with the named one of file systems that lack it.
TEST_F(RenderFault, FullDiskAtAnyStepIsReportedAndChangesNothing) {
    const QString named = QStringLiteral("tmpfile:EOPNOTSUPP,");
    const QStringList cases = {
        "write:ENOSPC {png}",           "fsync:ENOSPC {png}",
        "close:ENOSPC {png}",           "link:ENOSPC {png}",
        "rename:ENOSPC {png}",          "write:ENOSPC new.png",
        "link:ENOSPC new.png",          "close:ENOSPC new.png",
        named + "write:ENOSPC {png}",   named + "fsync:ENOSPC {png}",
        named + "close:ENOSPC {png}",   named + "rename:ENOSPC {png}",
        named + "write:ENOSPC new.png", named + "rename:ENOSPC new.png",
    };
    for (const QString& c : cases) {
        SCOPED_TRACE(c.toStdString());
        const QString file = c.section(u' ', 1).replace("{png}", "picture.png");
        const Outcome r = renderWith(c.section(u' ', 0, 0), file);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 2);
        const QString line = errorLine(r);
        EXPECT_TRUE(line.endsWith("/" + file + "': No space left on device")) << line.toStdString();
        EXPECT_EQ(pngBytes(), oldBytes);
        EXPECT_EQ(entries(), QStringList{"picture.png"});
    }
}

// Without unnamed files (an old kernel says EISDIR, some file systems EOPNOTSUPP or EINVAL),
// and without the capability to link a descriptor directly (ordinary users), the picture still
// arrives whole, with the old file's permissions and no temporary left.
TEST_F(RenderFault, FallbacksWriteThePictureToo) {
    ASSERT_EQ(::chmod(QFile::encodeName(png()).constData(), 0604), 0);
    for (const char* fault :
         {"tmpfile:EOPNOTSUPP", "tmpfile:EISDIR", "tmpfile:EINVAL", "flink:ENOENT"}) {
        for (const char* file : {"picture.png", "new.png"}) {
            SCOPED_TRACE(std::string(fault) + " " + file);
            QFile::remove(dir.filePath(QStringLiteral("new.png")));
            QFile(png()).open(QIODevice::WriteOnly | QIODevice::Truncate);
            const Outcome r = renderWith(QLatin1String(fault), QLatin1String(file));
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            EXPECT_TRUE(isPicture(readRaw(QFile::encodeName(dir.filePath(file)))));
            EXPECT_EQ(modeOf(png()), 0604u);
            EXPECT_EQ(entries().size(), file == QLatin1String("new.png") ? 2 : 1);
        }
    }
}

// A kill while the picture is on its way leaves the old file and nothing else. SIGKILL cannot
// be caught, so there is no named temporary file until the last two steps; a catchable signal
// anywhere, even in the moment a name is made, removes it, and every one there is: with the
// named route of file systems without unnamed files, the SVG's waits beside the PNG's.
TEST_F(RenderFault, KilledOnTheWayLeavesNothingBehind) {
    const QStringList svg = {"--svg", "{dir}/p.svg"};
    const struct {
        const char* fault;
        QStringList more = {};
    } cases[] = {
        {"write:kill"},
        {"fsync:kill"},
        {"close:kill"},
        {"write:term"},
        {"rename:term"},
        {"named:term"},
        {"named:int"},
        {"tmpfile:EOPNOTSUPP,write:term"},
        {"tmpfile:EOPNOTSUPP,fsync:term"},
        {"tmpfile:EOPNOTSUPP,rename:term"},
        {"tmpfile:EOPNOTSUPP,named:term"},
        {"tmpfile:EOPNOTSUPP,named:int"},
        {"tmpfile:EOPNOTSUPP,rename:term", svg},
        {"tmpfile:EOPNOTSUPP,rename:int", svg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault + (" " + c.more.join(u' ')).toStdString());
        const Outcome r = renderWith(QLatin1String(c.fault), QStringLiteral("picture.png"), c.more);
        EXPECT_FALSE(r.finished); // ended by the signal
        EXPECT_EQ(pngBytes(), oldBytes);
        EXPECT_EQ(entries(), QStringList{"picture.png"});
    }
}

// SIGKILL between naming the new file beside the old one and renaming it over it leaves that one
// file; a later run beside it removes it once it is a minute old, and only what is surely ours.
TEST_F(RenderFault, KilledBeforeTheRenameLeavesOneFileALaterRunRemoves) {
    for (const char* fault : {"named:kill", "rename:kill", "tmpfile:EOPNOTSUPP,rename:kill"}) {
        SCOPED_TRACE(fault);
        const Outcome r = renderWith(QLatin1String(fault), QStringLiteral("picture.png"));
        EXPECT_FALSE(r.finished);
        EXPECT_EQ(pngBytes(), oldBytes);
        const QStringList left =
            entries().filter(QRegularExpression(R"(^\.vireska-render-.*\.tmp$)"));
        ASSERT_EQ(left.size(), 1) << entries().join(u' ').toStdString();
        EXPECT_TRUE(isPicture(readRaw(QFile::encodeName(dir.filePath(left[0])))));
        QFile::remove(dir.filePath(left[0]));
    }

    // Older than a minute by its last write, or not.
    auto makeFile = [&](const QString& name, int ageSeconds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.close();
        const timespec times[2] = {{std::time(nullptr) - ageSeconds, 0},
                                   {std::time(nullptr) - ageSeconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f.fileName()).constData(), times, 0), 0);
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    makeFile(QStringLiteral(".vireska-render-0123456789abcdef.tmp"), 120); // removed
    makeFile(QStringLiteral(".vireska-render-2f.tmp"), 120);               // removed
    makeFile(QStringLiteral(".vireska-render-3a.tmp"), 10);                // a run may be using it
    makeFile(QStringLiteral(".vireska-render-notours.tmp"), 120);          // not a name of ours
    makeFile(QStringLiteral(".vireska-render-4b.tmp.keep"), 120);          // nor this
    makeFile(QStringLiteral("sub/.vireska-render-5c.tmp"), 120);           // not beside the picture
    QStringList kept = {".vireska-render-3a.tmp", ".vireska-render-4b.tmp.keep",
                        ".vireska-render-notours.tmp", "picture.png", "sub"};
    if (::geteuid() == 0) { // another user's, which only that user knows the use of
        makeFile(QStringLiteral(".vireska-render-6d.tmp"), 120);
        ASSERT_EQ(
            ::chown(QFile::encodeName(dir.filePath(".vireska-render-6d.tmp")).constData(), 1, 1),
            0);
        kept << ".vireska-render-6d.tmp";
    }
    const Outcome r = render({"--lens", "converging", "--png", "{png}"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(isPicture(pngBytes()));
    kept.sort();
    EXPECT_EQ(entries(), kept);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sub/.vireska-render-5c.tmp"))));
}

// Real file systems that stop a write: a file size limit, and (where a small file system can be
// mounted in a namespace of its own) a full one.
TEST_F(RenderCli, RealWriteFailuresAreNamed) {
    const Outcome big =
        shell(R"(ulimit -f 4; exec "$R" --lens converging --png picture.png)", cLocale);
    ASSERT_TRUE(big.finished);
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_TRUE(errorLine(big).endsWith(QLatin1String("'picture.png': File too large")))
        << big.err.toStdString();
    EXPECT_EQ(pngBytes(), oldBytes);
    EXPECT_EQ(entries(), QStringList{"picture.png"});

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("small")));
    const Outcome full = shell(R"(exec unshare -rm sh -c '
        mount -t tmpfs -o size=8k vireska "$D/small" || exit 77
        printf "old\n" > "$D/small/picture.png"
        "$R" --lens converging --png "$D/small/picture.png"; echo $? > "$D/rc"
        ls -A "$D/small" > "$D/left"; cat "$D/small/picture.png" > "$D/old"')",
                               cLocale);
    if (!QFile::exists(dir.filePath(QStringLiteral("rc"))))
        GTEST_SKIP() << "no small file system to fill here: " << full.err.toStdString();
    auto text = [&](const char* name) {
        QFile f(dir.filePath(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(text("rc"), "2\n");
    EXPECT_TRUE(full.err.endsWith("/small/picture.png': No space left on device\n"))
        << full.err.toStdString();
    EXPECT_EQ(text("left"), "picture.png\n");
    EXPECT_EQ(text("old"), "old\n");
}

} // namespace
