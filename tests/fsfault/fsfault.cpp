// Preloaded into vireska-render by the tests: makes one kind of file-system call on files under
// VIRESKA_FAULT_DIR fail, or kills the process there, as a full disk or a kill at that moment
// would. VIRESKA_FAULT is "call:what", or several such separated by commas: call is tmpfile (open
// with O_TMPFILE), write, fsync, close, flink (linkat of a descriptor, as without the capability it
// takes), link or rename; what is an errno name (ENOSPC, EOPNOTSUPP, EISDIR, EINVAL, ENOENT) or
// kill / term / int for SIGKILL / SIGTERM / SIGINT. The call "named" is the moment just after a
// link or an open that creates a file has made a name: only a signal is sent there.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool watched[4096];

const char* env(const char* name) {
    const char* v = getenv(name);
    return v ? v : "";
}

// What to do at `call`: 0 for nothing, else the errno to fail with (after a kill that returned).
int faultAt(const char* call) {
    const size_t n = strlen(call);
    const char* rule = env("VIRESKA_FAULT");
    while (strncmp(rule, call, n) != 0 || rule[n] != ':') {
        rule = strchr(rule, ',');
        if (!rule++) return 0;
    }
    char what[32] = {};
    strncpy(what, rule + n + 1, sizeof what - 1);
    what[strcspn(what, ",")] = '\0';
    if (!strcmp(what, "kill")) raise(SIGKILL);
    if (!strcmp(what, "term")) raise(SIGTERM);
    if (!strcmp(what, "int")) raise(SIGINT);
    static const struct {
        const char* name;
        int number;
    } names[] = {{"ENOSPC", ENOSPC},
                 {"EOPNOTSUPP", EOPNOTSUPP},
                 {"EISDIR", EISDIR},
                 {"EINVAL", EINVAL},
                 {"ENOENT", ENOENT}};
    for (const auto& e : names)
        if (!strcmp(what, e.name)) return e.number;
    return EIO;
}

bool underDir(const char* path) {
    const char* dir = env("VIRESKA_FAULT_DIR");
    return *dir && path && strncmp(path, dir, strlen(dir)) == 0;
}

bool isWatched(int fd) {
    return fd >= 0 && fd < int(sizeof watched) && watched[fd];
}

template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int opened(const char* path, int flags, mode_t mode, int (*real)(int, const char*, int, ...),
           int dirfd) {
    if ((flags & O_TMPFILE) == O_TMPFILE && underDir(path))
        if (const int e = faultAt("tmpfile")) {
            errno = e;
            return -1;
        }
    const int fd = real(dirfd, path, flags, mode);
    if (fd >= 0 && fd < int(sizeof watched))
        watched[fd] = (flags & O_ACCMODE) != O_RDONLY && underDir(path);
    if (fd >= 0 && (flags & O_CREAT) && underDir(path)) {
        const int saved = errno;
        faultAt("named");
        errno = saved;
    }
    return fd;
}

mode_t modeOf(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(ap, int)) : 0;
}

int failed(const char* call) {
    if (const int e = faultAt(call)) {
        errno = e;
        return e;
    }
    return 0;
}

} // namespace

extern "C" {

int openat(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return opened(path, flags, mode, next<int (*)(int, const char*, int, ...)>("openat"), dirfd);
}

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return opened(path, flags, mode, next<int (*)(int, const char*, int, ...)>("openat"), AT_FDCWD);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return opened(path, flags, mode, next<int (*)(int, const char*, int, ...)>("openat"), AT_FDCWD);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (isWatched(fd) && failed("write")) return -1;
    return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fsync(int fd) {
    if (isWatched(fd) && failed("fsync")) return -1;
    return next<int (*)(int)>("fsync")(fd);
}

int close(int fd) {
    const bool ours = isWatched(fd);
    if (ours) watched[fd] = false;
    const int r = next<int (*)(int)>("close")(fd);
    if (ours && failed("close")) return -1;
    return r;
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
    if (underDir(newpath) && (flags & AT_EMPTY_PATH) && failed("flink")) return -1;
    if (underDir(newpath) && failed("link")) return -1;
    const int r = next<int (*)(int, const char*, int, const char*, int)>("linkat")(
        olddirfd, oldpath, newdirfd, newpath, flags);
    if (r == 0 && underDir(newpath)) faultAt("named");
    return r;
}

int rename(const char* from, const char* to) {
    if (underDir(to) && failed("rename")) return -1;
    return next<int (*)(const char*, const char*)>("rename")(from, to);
}

} // extern "C"
