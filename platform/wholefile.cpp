#include "platform/wholefile.h"

#include <QRandomGenerator>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// While a temporary file has a name, a termination signal removes it before the process ends.
std::array<char, 4096> armedName{};
volatile std::sig_atomic_t armed = 0;
constexpr std::array cleanupSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
std::array<bool, cleanupSignals.size()> handled{};

void removeArmed(int signal) {
    if (armed) ::unlink(armedName.data());
    ::signal(signal, SIG_DFL);
    ::raise(signal); // delivered, with its default action, when this handler returns
}

void arm(const QByteArray& name) {
    if (name.size() >= qsizetype(armedName.size())) return; // left to the ordinary clean-up
    std::memcpy(armedName.data(), name.constData(), std::size_t(name.size()) + 1);
    armed = 1;
    struct sigaction action {};
    action.sa_handler = removeArmed;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < cleanupSignals.size(); ++i) {
        struct sigaction old {};
        // A signal the caller ignores (nohup) stays ignored.
        handled[i] = ::sigaction(cleanupSignals[i], nullptr, &old) == 0 &&
                     old.sa_handler == SIG_DFL &&
                     ::sigaction(cleanupSignals[i], &action, nullptr) == 0;
    }
}

void disarm() {
    for (std::size_t i = 0; i < cleanupSignals.size(); ++i)
        if (std::exchange(handled[i], false)) ::signal(cleanupSignals[i], SIG_DFL);
    armed = 0;
}

QString notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("it is a directory");
    if (S_ISFIFO(mode)) return QStringLiteral("it is a FIFO (named pipe), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode)) return QStringLiteral("it is a socket, not a regular file");
    if (S_ISLNK(mode)) return QStringLiteral("it is a symbolic link, not a regular file");
    return QStringLiteral("it is not a regular file");
}

QString owners(uid_t owner, gid_t group) {
    const passwd* user = ::getpwuid(owner);
    const struct group* g = ::getgrgid(group);
    return (user ? QString::fromLocal8Bit(user->pw_name) : QString::number(owner)) + u':' +
           (g ? QString::fromLocal8Bit(g->gr_name) : QString::number(group));
}

} // namespace

WholeFile::WholeFile(QByteArray path) : path_(std::move(path)) {}

WholeFile::~WholeFile() {
    discard();
}

bool WholeFile::fail(int errorNumber) {
    return fail(QString::fromLocal8Bit(std::strerror(errorNumber)));
}

bool WholeFile::fail(const QString& why) {
    error_ = why;
    discard();
    return false;
}

void WholeFile::discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!name_.isEmpty()) {
        ::unlink(name_.constData());
        disarm();
        name_.clear();
    }
}

QByteArray WholeFile::temporaryName() const {
    return dir_ + "/.vireska-render-" +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
}

// The old file's owner and group for the new one, where this process may give them away; where
// it may not, the group alone where this user is in it, and a notice of what changes.
void WholeFile::keepOwner(uid_t owner, gid_t group) {
    if (::fchown(fd_, owner, group) == 0) return;
    const int why = errno;
    if (::fchown(fd_, uid_t(-1), group) != 0) {
        // not in the group either: the new file has this user's
    }
    struct stat now {};
    if (::fstat(fd_, &now) != 0 || (now.st_uid == owner && now.st_gid == group)) return;
    notice_ = QStringLiteral("owned by %1 now, not by %2: %3")
                  .arg(owners(now.st_uid, now.st_gid), owners(owner, group),
                       QString::fromLocal8Bit(std::strerror(why)));
}

bool WholeFile::write(const QByteArray& bytes) {
    // Only looked at, never opened: opening a FIFO would wait for a reader.
    struct stat st {};
    if (::stat(path_.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(notRegular(st.st_mode));
        // Through a symbolic link the picture replaces the file it names; the link stays.
        struct stat own {};
        if (::lstat(path_.constData(), &own) == 0 && S_ISLNK(own.st_mode)) {
            char* target = ::realpath(path_.constData(), nullptr);
            if (!target) return fail(errno);
            path_ = target;
            std::free(target);
            // Only the file the link led to when the kernel followed it.
            struct stat resolved {};
            if (::stat(path_.constData(), &resolved) != 0) return fail(errno);
            if (resolved.st_dev != st.st_dev || resolved.st_ino != st.st_ino)
                return fail(QStringLiteral("the symbolic link changed while it was followed"));
        }
        replacing_ = true;
        mode_ = st.st_mode & 0777; // set-user-ID and set-group-ID not kept
    } else if (errno != ENOENT) {
        return fail(errno);
    } else if (struct stat own{}; ::lstat(path_.constData(), &own) == 0) {
        // A link to nothing: writing through it would make a file where the link's owner chose,
        // and in a shared directory that is someone else.
        return fail(S_ISLNK(own.st_mode)
                        ? QStringLiteral("it is a symbolic link to a file that does not exist")
                        : notRegular(own.st_mode));
    }
    const qsizetype slash = path_.lastIndexOf('/');
    dir_ = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path_.left(slash);

    fd_ = ::open(dir_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        // A file system (or kernel) without unnamed files: a named one, removed on failure.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fail(errno);
        for (int attempt = 0; fd_ < 0; ++attempt) {
            const QByteArray name = temporaryName();
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                name_ = name;
                arm(name_);
            } else if (errno != EEXIST || attempt == 100) {
                return fail(errno);
            }
        }
    }
    if (replacing_) {
        // Before the bits: a change of owner clears set-user-ID and set-group-ID ones.
        keepOwner(st.st_uid, st.st_gid);
        if (::fchmod(fd_, mode_) != 0) return fail(errno);
    }

    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR) return fail(errno);
        if (n == 0) return fail(EIO);
        if (n > 0) done += n;
    }
    if (::fsync(fd_) != 0) return fail(errno);
    return true;
}

bool WholeFile::linkTo(const QByteArray& name) {
    if (::linkat(fd_, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0) return true;
    // Without the capability that takes, the same through the descriptor's entry in /proc.
    if (errno != ENOENT) return false;
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_);
    return ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool WholeFile::commit() {
    if (fd_ < 0) return fail(EBADF);
    if (name_.isEmpty()) {
        // Closed before it gets a name (closing may report a late write error, and a kill then
        // leaves nothing), and linked through a descriptor that only refers to it. Without /proc
        // the written descriptor itself is linked, and closed after.
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_);
        if (const int ref = ::open(proc.constData(), O_PATH | O_CLOEXEC); ref >= 0)
            if (::close(std::exchange(fd_, ref)) != 0) return fail(errno);
        if (!replacing_) {
            // Nothing to replace: the file appears under its own name at once.
            if (linkTo(path_)) {
                if (::close(std::exchange(fd_, -1)) == 0) return true;
                const int why = errno;
                ::unlink(path_.constData());
                return fail(why);
            }
            if (errno != EEXIST) return fail(errno);
            // Put there since write(): replaced only if it is a regular file.
            struct stat st {};
            if (::lstat(path_.constData(), &st) == 0 && !S_ISREG(st.st_mode))
                return fail(notRegular(st.st_mode));
        }
    }
    // Replacing: named beside the old file, then renamed over it in one step.
    for (int attempt = 0; name_.isEmpty(); ++attempt) {
        const QByteArray name = temporaryName();
        if (linkTo(name)) {
            name_ = name;
            arm(name_);
        } else if (errno != EEXIST || attempt == 100) {
            return fail(errno);
        }
    }
    if (::close(std::exchange(fd_, -1)) != 0) return fail(errno);
    if (::rename(name_.constData(), path_.constData()) != 0) return fail(errno);
    disarm();
    name_.clear();
    return true;
}

} // namespace platform
