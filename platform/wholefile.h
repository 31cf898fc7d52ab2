#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform {

// A file on its way to a path, given as the file system's own bytes. write() puts the whole
// file, synced, into an unnamed file in the path's directory; commit() then puts it at the path
// in place of the regular file there, keeping that file's permission bits and, where this
// process may, its owner and group. Until commit() the path keeps its old content, and a process
// killed on the way leaves no file behind, but for SIGKILL in the moment between naming the new
// file beside the old one and renaming it over it: a later write beside it removes that file
// once it is a minute old. Anything but a regular file at the path (a directory, a FIFO, a device,
// a symbolic link to nothing) is refused, never opened.
class WholeFile {
public:
    explicit WholeFile(QByteArray path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;
    ~WholeFile(); // without commit(): nothing is left

    bool write(const QByteArray& bytes);
    bool commit();
    // Why write() or commit() failed, e.g. "No space left on device"; where the path is another
    // user's file in a shared (sticky) directory, also that, in the program's language.
    const QString& error() const { return error_; }
    // What a successful commit() changed that the caller should hear of, e.g. "owned by
    // nobody:nogroup now, not by daemon:users: Operation not permitted"; empty for nothing.
    const QString& notice() const { return notice_; }

private:
    bool fail(int errorNumber);
    bool fail(const QString& why);
    QString notReplaced(int errorNumber) const;
    QByteArray temporaryName() const;
    template <class Create> bool giveName(Create create);
    bool linkTo(const QByteArray& name);
    void keepOwner(uid_t owner, gid_t group);
    void discard();

    QByteArray path_, dir_, name_; // name_: the file's own name while it has one
    int fd_ = -1;
    int slot_ = -1; // the signal clean-up's record of name_
    bool replacing_ = false;
    unsigned mode_ = 0;
    QString error_, notice_;
};

} // namespace platform
