/*
 * Starts a program with its output going into two pipes, collects both until each reaches end of
 * file or the deadline passes, then reaps the child. The strings for exec are built before the
 * fork, so the child only uses pointers already made. The parent drops its own write ends after
 * the fork, because otherwise end of file would never come.
 */
#include "tests/run_program.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Everything the child needs, made before the fork: between fork and exec it only calls what
// is safe there.
struct CStrings {
    std::vector<std::string> strings;
    std::vector<char*> pointers;

    explicit CStrings(const QStringList& list) {
        for (const QString& s : list)
            strings.push_back(QFile::encodeName(s).toStdString());
        // Pointers are taken only once the vector is full, since growing it could move the strings
        // and leave them dangling.
        for (std::string& s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    char** data() { return pointers.data(); }
};

} // namespace

ProgramRun runProgram(const ProgramStart& start) {
    QString program = start.program;
    if (!program.contains(u'/')) program = QStandardPaths::findExecutable(program);
    CStrings argv(QStringList{program} + start.args);
    CStrings envp(start.env.toStringList());
    const QByteArray dir = QFile::encodeName(start.workingDirectory);
    const QByteArray stdoutFile = QFile::encodeName(start.stdoutFile);

    ProgramRun run;
    int outPipe[2], errPipe[2];
    // Close-on-exec drops the original pipe ends at exec, while the copies dup2 puts on 1 and 2
    // stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return run;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]), close(outPipe[1]);
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        // With a file given, the stdout pipe reaches end of file at exec and run.out stays empty.
        const int out = stdoutFile.isEmpty()
                            ? outPipe[1]
                            : open(stdoutFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // A failed setup or exec looks like a program that finished with exit code 127.
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(errPipe[1], 2) < 0)
            _exit(127);
        if (!dir.isEmpty() && chdir(dir.constData()) != 0) _exit(127);
        execve(argv.data()[0], argv.data(), envp.data());
        _exit(127);
    }
    close(outPipe[1]), close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]), close(errPipe[0]);
        return run;
    }

    // Both pipes drained together, so that a full one never stalls the program.
    QDeadlineTimer deadline(start.timeoutMs);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&run.out, &run.err};
    int openPipes = 2;
    while (openPipes > 0 && !deadline.hasExpired()) {
        if (poll(fds, 2, int(qMin<qint64>(deadline.remainingTime(), 1000))) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN, because a hangup can arrive alone; poll skips
            // descriptors set to -1.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    // A pipe still open means the deadline passed or poll failed; finished then stays false and
    // exitCode -1.
    if (openPipes > 0) kill(pid, SIGKILL);
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (openPipes == 0 && WIFEXITED(status)) {
        run.finished = true;
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}
