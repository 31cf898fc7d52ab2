#pragma once

// Runs one of the program's own binaries to its end and collects what it wrote.
//
// A cross build's tests run under an emulator (VIRESKA_EMULATOR, empty in a native build), and
// so must every binary they start: without binfmt_misc the kernel cannot run the other
// processor's programs itself. QProcess cannot start anything there: Qt forks with CLONE_PIDFD,
// which qemu-user 7.2 refuses, so this uses plain fork and exec on every build.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
    bool finished = false; // ended by itself within the time allowed, not by a signal
    int exitCode = -1;
    QByteArray out, err;
};

ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env, int timeoutMs);
