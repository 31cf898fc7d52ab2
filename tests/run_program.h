#pragma once

// Runs one of the program's binaries to its end and collects what it wrote.
//
// Not QProcess: a cross build's tests run under qemu-user, which refuses the CLONE_PIDFD that
// Qt forks with (7.2), so every build uses plain fork and exec. There VIRESKA_RENDER_PATH and
// VIRESKA_APP_PATH name small scripts that run the binaries under the same emulator.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>

struct ProgramRun {
    bool finished = false; // ended by itself within the time allowed, not by a signal
    int exitCode = -1;
    QByteArray out, err;
};

struct ProgramStart {
    ProgramStart(QString program_, QStringList args_)
        : program(std::move(program_)), args(std::move(args_)) {}

    QString program;
    QStringList args;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString workingDirectory; // empty: the test's own
    QString stdoutFile;       // empty: collected in ProgramRun::out
    int timeoutMs = 120000;
};

ProgramRun runProgram(const ProgramStart& start);
