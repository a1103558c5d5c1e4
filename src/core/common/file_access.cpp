/*
 * Reads and writes whole files through POSIX calls and turns every failure into a FileAccessError
 * naming the file's role and absolute path. Reads open without blocking, refuse anything but
 * regular files and stop at a size cap. Writes go to a new temporary file beside the target, which
 * is synced and then renamed over it; pipes and character devices are written in place instead.
 * Problems are passed around as "action: reason" strings, which Throw splits into the error's
 * parts.
 */
#include "common/file_access.h"

#include "common/lumora_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

namespace {

// Closes a descriptor on every exit path.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now, so that a failing close (a late write error) is seen.
    int Close()
    {
        const int result = ::close(fd_);
        // Marked closed before returning, so the destructor never closes the descriptor a second
        // time.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string ReasonOf(int error)
{
    return std::strerror(error);
}

std::string Lead(FileRole role, const QString& path)
{
    std::string lead = "The ";
    lead += role.Name;
    lead += " \"" + FullPathOf(path) + "\"";
    return lead;
}

[[noreturn]] void Throw(FileRole role, const QString& path, const std::string& problem)
{
    // Splits at the first ": ": "cannot be written: nothing reads from that pipe." gives the
    // action "cannot be written" and the reason after it; without a separator the whole text
    // becomes the reason of "cannot be read".
    const size_t colon = problem.find(": ");
    if (colon == std::string::npos)
        throw FileAccessError(Lead(role, path), "cannot be read", problem);
    throw FileAccessError(Lead(role, path), problem.substr(0, colon), problem.substr(colon + 2));
}

std::string KindOfSpecialFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    return "it is not a regular file";
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Writes all bytes, resuming after interruptions; false with errno set
// when the system refuses.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A partial write advances by what was taken and loops for the rest.
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void WriteIntoSpecialFile(const QString& path, const QByteArray& bytes, FileRole role)
{
    // Non-blocking, so that a pipe nobody reads from is refused instead of
    // waiting for ever; the writes themselves then block as usual.
    FileDescriptor fd(::open(Encoded(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        // A non-blocking write-only open of a pipe with no reader fails with ENXIO.
        if (errno == ENXIO)
            Throw(role, path, "cannot be written: nothing reads from that pipe.");
        Throw(role, path, "cannot be written: " + ReasonOf(errno) + ".");
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    // Clearing O_NONBLOCK again lets the writes wait for a slow reader; a failing F_GETFL leaves
    // the flags as they are.
    if (flags >= 0)
        ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(fd.Get(), bytes) || fd.Close() != 0)
        Throw(role, path, "cannot be written: " + ReasonOf(errno) + ".");
}

QString TemporaryNameBeside(const QString& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const QFileInfo info(target);
    // A hidden name in the target's own folder, so the later rename stays on one file system; the
    // suffix is the low 40 bits of a per-thread random number in base 36.
    return info.absolutePath() + "/." + info.fileName() + "." +
           QString::number(random() & 0xFFFFFFFFFFu, 36) + ".part";
}

// The temporary file, created new with the permissions the target has (or
// the usual ones under the user's umask for a new file).
int CreateTemporaryFile(const QString& target, QString& temporary, mode_t mode)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryNameBeside(target);
        const int fd =
            ::open(Encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a name collision is retried, up to 16 times; any other failure returns at once with
        // errno set, and after 16 collisions -1 comes back with errno still EEXIST.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void ReplaceAtomically(const QString& target, const QByteArray& bytes, FileRole role,
                       const struct stat* existing)
{
    // The mode given to open is reduced by the umask, so an existing file's exact permissions are
    // set again with fchmod below.
    const mode_t mode = existing ? (existing->st_mode & 07777) : 0666;
    QString temporary;
    FileDescriptor fd(CreateTemporaryFile(target, temporary, mode));
    if (!fd.Valid()) {
        if (errno == ENOENT)
            Throw(role, target,
                  "cannot be written: the folder \"" +
                      FullPathOf(QFileInfo(target).absolutePath()) + "\" does not exist.");
        Throw(role, target, "cannot be written: " + ReasonOf(errno) + ".");
    }
    if (existing)
        (void)::fchmod(fd.Get(), mode);
    // The data is synced before the rename, so the name never points at a file whose contents are
    // not yet stored.
    const bool written = WriteAll(fd.Get(), bytes) && ::fdatasync(fd.Get()) == 0;
    // Saved at once, since Close may change errno; Close's errno becomes the reason only when
    // writing itself succeeded.
    const int error = errno;
    if (fd.Close() != 0 || !written) {
        const int reason = written ? errno : error;
        ::unlink(Encoded(temporary).constData());
        Throw(role, target, "cannot be written: " + ReasonOf(reason) + ".");
    }
    // Until this rename succeeds the target is untouched; on any failure the temporary file is
    // removed.
    if (::rename(Encoded(temporary).constData(), Encoded(target).constData()) != 0) {
        const int reason = errno;
        ::unlink(Encoded(temporary).constData());
        Throw(role, target, "cannot be written: " + ReasonOf(reason) + ".");
    }
}

} // namespace

std::string FullPathOf(const QString& path)
{
    if (path.isEmpty())
        return std::string();
    // Made absolute and cleaned lexically, without following links.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toStdString();
}

QByteArray ReadWholeFile(const QString& path, int64_t maxBytes, FileRole role)
{
    // Non-blocking: opening a pipe must not wait for a writer.
    FileDescriptor fd(::open(Encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid())
        Throw(role, path, "cannot be opened: " + ReasonOf(errno) + ".");
    struct stat info
    {
    };
    if (::fstat(fd.Get(), &info) != 0)
        Throw(role, path, "cannot be read: " + ReasonOf(errno) + ".");
    if (!S_ISREG(info.st_mode))
        Throw(role, path, "cannot be read: " + KindOfSpecialFile(info.st_mode) + ".");
    if (info.st_size > maxBytes)
        Throw(role, path,
              "cannot be read: it is too large (" + std::to_string(info.st_size) +
                  " bytes, where at most " + std::to_string(maxBytes) + " are read).");
    // Read to the end, whatever the size said (a file may grow meanwhile,
    // some system files tell no size), but never beyond one byte more than
    // the cap.
    QByteArray bytes;
    int64_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The first size is the reported size plus one, so a file that keeps its size ends on
            // a zero read without another resize; later sizes double plus 4096, never past
            // maxBytes + 1. With st_size 10000 the buffer is 10001 bytes, and if the file grew,
            // 24098 next.
            const int64_t room = std::min<int64_t>(
                std::max<int64_t>(info.st_size + 1, got * 2 + 4096), maxBytes + 1);
            // Once maxBytes + 1 bytes are in, nothing more is read, and the check after the loop
            // reports the file as too large.
            if (room <= got)
                break;
            try {
                bytes.resize(static_cast<qsizetype>(room));
            } catch (const std::bad_alloc&) {
                Throw(role, path, "cannot be read: there is not enough memory.");
            }
        }
        const ssize_t n =
            ::read(fd.Get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Throw(role, path, "cannot be read: " + ReasonOf(errno) + ".");
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        Throw(role, path,
              "cannot be read: it is too large (more than " + std::to_string(maxBytes) +
                  " bytes).");
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

QByteArray ReadFileStart(const QString& path, int64_t count)
{
    FileDescriptor fd(::open(Encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info
    {
    };
    // Nothing is thrown here: a failed open or fstat, or a non-regular file, gives an empty result
    // and a short file a shorter one; callers compare the size.
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    int64_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, static_cast<size_t>(count - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes, FileRole role)
{
    if (path.isEmpty())
        throw FileAccessError(std::string("The ") + role.Name, "cannot be written",
                              "it has no name.");
    struct stat info
    {
    };
    // stat follows links, so info describes the file a link names; a missing file is created new
    // with mode 0666 under the umask.
    if (::stat(Encoded(path).constData(), &info) != 0) {
        if (errno != ENOENT)
            Throw(role, path, "cannot be written: " + ReasonOf(errno) + ".");
        ReplaceAtomically(path, bytes, role, nullptr);
        return;
    }
    // Character devices and pipes cannot be renamed over, so they are written in place; a block
    // device falls through to the refusal below.
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
        WriteIntoSpecialFile(path, bytes, role);
        return;
    }
    if (!S_ISREG(info.st_mode))
        Throw(role, path, "cannot be written: " + KindOfSpecialFile(info.st_mode) + ".");
    // A link to a file: the file it names is replaced, the link stays.
    const QString target = QFileInfo(path).isSymLink() ? QFileInfo(path).canonicalFilePath() : path;
    ReplaceAtomically(target, bytes, role, &info);
}

} // namespace lumora
