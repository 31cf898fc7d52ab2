#include "platform/wholefile.h"

#include "platform/texts.h"

#include <QRandomGenerator>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The temporary names a termination signal removes before the process ends, one for each file
// on its way that has one (vireska-render puts up to three in place together).
struct Armed {
    std::array<char, PATH_MAX> name{};
    std::atomic<bool> used{false};
};
static_assert(std::atomic<bool>::is_always_lock_free); // read in the signal handler
std::array<Armed, 8> armed;
int armedCount = 0;
constexpr std::array cleanupSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
std::array<bool, cleanupSignals.size()> handled{};

sigset_t cleanupSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : cleanupSignals)
        sigaddset(&set, s);
    return set;
}

void removeArmed(int signal) {
    for (const Armed& a : armed)
        if (a.used.load(std::memory_order_acquire)) ::unlink(a.name.data());
    ::signal(signal, SIG_DFL);
    ::raise(signal); // delivered, with its default action, when this handler returns
}

// Records `name` for the clean-up: the record's slot, or -1 where there is none (the name is then
// left to the ordinary clean-up, and to a later write's).
int arm(const QByteArray& name) {
    if (name.size() >= qsizetype(PATH_MAX)) return -1;
    int slot = 0;
    while (slot < int(armed.size()) && armed[std::size_t(slot)].used.load())
        ++slot;
    if (slot == int(armed.size())) return -1;
    Armed& a = armed[std::size_t(slot)];
    std::memcpy(a.name.data(), name.constData(), std::size_t(name.size()) + 1);
    a.used.store(true, std::memory_order_release);
    if (armedCount++ > 0) return slot;
    struct sigaction action {};
    action.sa_handler = removeArmed;
    action.sa_mask = cleanupSet();
    for (std::size_t i = 0; i < cleanupSignals.size(); ++i) {
        struct sigaction old {};
        // A signal the caller ignores (nohup) stays ignored.
        handled[i] = ::sigaction(cleanupSignals[i], nullptr, &old) == 0 &&
                     old.sa_handler == SIG_DFL &&
                     ::sigaction(cleanupSignals[i], &action, nullptr) == 0;
    }
    return slot;
}

void disarm(int slot) {
    if (slot < 0) return;
    armed[std::size_t(slot)].used.store(false);
    if (--armedCount > 0) return;
    for (std::size_t i = 0; i < cleanupSignals.size(); ++i)
        if (std::exchange(handled[i], false)) ::signal(cleanupSignals[i], SIG_DFL);
}

// The termination signals held back while a name is made and recorded: one that comes meanwhile
// is handled after, when the record says whether the name exists.
class HeldSignals {
public:
    HeldSignals() {
        const sigset_t set = cleanupSet();
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t old_;
};

constexpr std::string_view temporaryPrefix = ".vireska-render-", temporarySuffix = ".tmp";

// Whether `name` is one that WholeFile::temporaryName() makes.
bool isTemporaryName(std::string_view name) {
    if (name.size() <= temporaryPrefix.size() + temporarySuffix.size() ||
        !name.starts_with(temporaryPrefix) || !name.ends_with(temporarySuffix))
        return false;
    name.remove_prefix(temporaryPrefix.size());
    name.remove_suffix(temporarySuffix.size());
    if (name.size() > 16) return false;
    for (const char c : name)
        if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) return false;
    return true;
}

// The temporary files that runs killed between naming one and renaming it left in `dir`: this
// user's, last written over a minute ago, when no run still writes them.
void removeStale(const QByteArray& dir) {
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        struct stat st {};
        if (isTemporaryName(e->d_name) &&
            ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime > 60)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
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

// The system's reason, and where a shared directory is the cause, what it means: its sticky bit
// lets only a file's owner (or the directory's) replace it.
QString WholeFile::notReplaced(int errorNumber) const {
    QString why = QString::fromLocal8Bit(std::strerror(errorNumber));
    struct stat dir {
    }, file{};
    if ((errorNumber == EPERM || errorNumber == EACCES) && ::stat(dir_.constData(), &dir) == 0 &&
        (dir.st_mode & S_ISVTX) && dir.st_uid != ::geteuid() &&
        ::lstat(path_.constData(), &file) == 0 && file.st_uid != ::geteuid())
        why += QStringLiteral(" (") + qtText("file.othersInShared") + u')';
    return why;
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
        name_.clear();
    }
    disarm(std::exchange(slot_, -1));
}

QByteArray WholeFile::temporaryName() const {
    return dir_ + '/' + QByteArray(temporaryPrefix.data(), qsizetype(temporaryPrefix.size())) +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
           QByteArray(temporarySuffix.data(), qsizetype(temporarySuffix.size()));
}

// Gives the file a temporary name beside the path through `create`, which makes the entry. The
// clean-up knows the name before it exists, and the termination signals wait until the record
// says whether it does: no moment leaves the name behind them.
template <class Create> bool WholeFile::giveName(Create create) {
    for (int attempt = 0;; ++attempt) {
        const QByteArray name = temporaryName();
        const HeldSignals held;
        slot_ = arm(name);
        if (create(name)) {
            name_ = name;
            return true;
        }
        const int why = errno;
        disarm(std::exchange(slot_, -1));
        errno = why;
        if (why != EEXIST || attempt == 100) return false;
    }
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
    removeStale(dir_);

    fd_ = ::open(dir_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        // A file system (or kernel) without unnamed files: a named one, removed on failure.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fail(errno);
        if (!giveName([this](const QByteArray& name) {
                fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return fd_ >= 0;
            }))
            return fail(errno);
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
    // Whether fd_ is still the descriptor written through, whose closing may report a late error.
    bool written = true;
    if (name_.isEmpty()) {
        // Closed before it gets a name (closing may report a late write error, and a kill then
        // leaves nothing), and linked through a descriptor that only refers to it. Without /proc
        // the written descriptor itself is linked, and closed after.
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_);
        if (const int ref = ::open(proc.constData(), O_PATH | O_CLOEXEC); ref >= 0) {
            if (::close(std::exchange(fd_, ref)) != 0) return fail(errno);
            written = false;
        }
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
        // Replacing: named beside the old file, then renamed over it in one step.
        if (!giveName([this](const QByteArray& name) { return linkTo(name); })) return fail(errno);
    }
    if (written && ::close(std::exchange(fd_, -1)) != 0) return fail(errno);
    if (::rename(name_.constData(), path_.constData()) != 0) return fail(notReplaced(errno));
    name_.clear();
    disarm(std::exchange(slot_, -1));
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    return true;
}

} // namespace platform
