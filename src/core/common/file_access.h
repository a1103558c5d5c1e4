#pragma once
// Reading and writing whole files the way every reader and writer of the
// program does: nothing that is not a regular file is read (a pipe, a
// device or a folder would block or never end), nothing larger than the
// caller's cap is read into memory, and saving never replaces what is not a
// regular file. Error texts carry the full path and the system's reason.

#include "common/lumora_error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace lumora {

// What a file is called in the error texts ("picture file", "project file",
// "model file", ...).
struct FileRole
{
    const char* Name;
};

// A failed read or write: what() is the whole sentence with the full path;
// Problem() is the part after the file's name ("cannot be read: it is a
// pipe, not a file."), Reason() its part after the colon ("it is a pipe,
// not a file."), for callers that name the file their own way.
class FileAccessError : public LumoraError
{
public:
    FileAccessError(const std::string& lead, const std::string& verb, const std::string& reason)
        : LumoraError(lead + " " + verb + ": " + reason), problem_(verb + ": " + reason),
          reason_(reason)
    {
    }
    const std::string& Problem() const { return problem_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string problem_;
    std::string reason_;
};

// Reads the whole file. Throws FileAccessError at once when the file cannot be
// opened, is not a regular file (opened without blocking and checked before
// anything is read), holds more than maxBytes or cannot be read.
QByteArray ReadWholeFile(const QString& path, int64_t maxBytes, FileRole role);

// Reads at most count bytes from the start of a regular file; an empty
// result for anything that cannot be opened or is not a regular file. For
// quick looks at a file's signature.
QByteArray ReadFileStart(const QString& path, int64_t count);

// Writes bytes as the whole content of path. A regular file (or a new one)
// is written to a temporary file beside it, which then replaces it, so a
// failed save leaves the previous file as it was. A character device or a
// pipe is written into directly (so output can go to /dev/stdout); a pipe
// without a reader, a folder and anything else are refused. Throws
// FileAccessError with the system's reason and the full path.
void WriteWholeFile(const QString& path, const QByteArray& bytes, FileRole role);

// The path as the user should see it in a message: absolute, cleaned.
std::string FullPathOf(const QString& path);

} // namespace lumora
