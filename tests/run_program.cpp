#include "tests/run_program.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> toStrings(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env, int timeoutMs) {
    QStringList command = QProcess::splitCommand(QStringLiteral(VIRESKA_EMULATOR));
    command << program << args;
    // Looked up on PATH before the fork: the child only calls what is safe between fork and exec.
    if (!command[0].contains(u'/')) {
        const QString found = QStandardPaths::findExecutable(command[0]);
        if (!found.isEmpty()) command[0] = found;
    }
    std::vector<std::string> argStrings = toStrings(command);
    std::vector<std::string> envStrings = toStrings(env.toStringList());
    std::vector<char*> argv = pointers(argStrings), envp = pointers(envStrings);

    ProgramRun run;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return run;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]), close(outPipe[1]);
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(outPipe[1]), close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]), close(errPipe[0]);
        return run;
    }

    // Both pipes drained together, so that a full one never stalls the program.
    QDeadlineTimer deadline(timeoutMs);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&run.out, &run.err};
    int openPipes = 2;
    while (openPipes > 0 && !deadline.hasExpired()) {
        if (poll(fds, 2, int(qMin<qint64>(deadline.remainingTime(), 1000))) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, n);
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    if (openPipes > 0) kill(pid, SIGKILL);
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && openPipes == 0 && WIFEXITED(status)) {
        run.finished = true;
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}
