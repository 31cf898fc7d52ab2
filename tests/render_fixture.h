// Runs the real vireska-render in a fresh directory holding one file, picture.png, that a run
// must not harm unless it succeeds.
#pragma once

#include "tests/run_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include <dirent.h>

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using Outcome = ProgramRun;

// A command line the tool must refuse, and what its one error line must contain.
struct Bad {
    const char* name;
    QStringList args;
    QStringList says;
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const Bad& bad, std::ostream* os) {
    *os << bad.name;
}

inline void expectSays(const QString& line, const QStringList& says) {
    for (const QString& s : says)
        EXPECT_TRUE(line.contains(s))
            << "'" << line.toStdString() << "' lacks '" << s.toStdString() << "'";
}

class RenderCli : public ::testing::Test {
protected:
    static inline const QByteArray oldBytes = "the picture that was here before\n";

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile old(png());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }

    QString png() const { return dir.filePath(QStringLiteral("picture.png")); }

    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    // The names in the directory as the file system holds them, sorted.
    QList<QByteArray> rawEntries() const {
        QList<QByteArray> names;
        if (DIR* d = ::opendir(QFile::encodeName(dir.path()).constData())) {
            while (const dirent* e = ::readdir(d))
                if (qstrcmp(e->d_name, ".") && qstrcmp(e->d_name, "..")) names << e->d_name;
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Each regular file's name and bytes: what a refused run leaves as it was.
    QList<std::pair<QString, QByteArray>> files() const {
        QList<std::pair<QString, QByteArray>> all;
        for (const QString& name :
             QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile f(dir.filePath(name));
            all.append(
                {name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable")});
        }
        return all;
    }

    QByteArray pngBytes() const {
        QFile f(png());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "{png}" in an argument stands for picture.png's path, "{dir}" for the directory's. `env`
    // adds to (or, with an empty value, removes from) the environment.
    Outcome render(QStringList args, const QStringList& env = {}) const {
        for (QString& a : args)
            a.replace(QLatin1String("{png}"), png()).replace(QLatin1String("{dir}"), dir.path());
        return run(QStringLiteral(VIRESKA_RENDER_PATH), args, env);
    }

    // A shell script run in the directory, with $R naming vireska-render and $D the directory:
    // for arguments that are not UTF-8 and for closed or full standard streams.
    Outcome shell(const QString& script, const QStringList& env = {}) const {
        return run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                   env + QStringList{QStringLiteral("R=" VIRESKA_RENDER_PATH),
                                     QStringLiteral("D=") + dir.path()});
    }

    Outcome run(const QString& program, const QStringList& args, const QStringList& env) const {
        ProgramStart start{program, args};
        start.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& assignment : env) {
            const QString name = assignment.section(u'=', 0, 0);
            const QString value = assignment.section(u'=', 1);
            if (value.isEmpty())
                start.env.remove(name);
            else
                start.env.insert(name, value);
        }
        start.workingDirectory = dir.path();
        return runProgram(start);
    }

    // The one line a refused run writes on standard error, without its newline.
    static QString errorLine(const Outcome& r) {
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith('\n')) << r.err.toStdString();
        const QString line = QString::fromUtf8(r.err).chopped(r.err.endsWith('\n') ? 1 : 0);
        EXPECT_TRUE(line.startsWith(QLatin1String("vireska-render: "))) << line.toStdString();
        // Nothing else that would break the line on a terminal or in a log.
        for (const QChar c : line)
            EXPECT_TRUE(c.category() != QChar::Other_Control &&
                        c.category() != QChar::Separator_Line &&
                        c.category() != QChar::Separator_Paragraph)
                << "U+" << std::hex << int(c.unicode()) << " in " << line.toStdString();
        return line;
    }

    QTemporaryDir dir;
};
