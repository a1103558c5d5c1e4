#pragma once
// Whole-file reading and atomic writing for the picture readers and
// writers, with the file name in every error text.

#include "common/lumora_error.h"
#include "imageio/bitmap.h"

#include <QByteArray>
#include <QString>

namespace lumora {

// Throws LumoraError when the file cannot be opened or read, is not a
// regular file, or is larger than maxBytes.
QByteArray ReadFileBytes(const QString& fileName, int64_t maxBytes = kAnyPicture.MaxFileBytes());

// Writes to a temporary file beside the target and renames it over the
// target, so a failed save leaves the previous file as it was; a device or
// a pipe is written into directly (see WriteWholeFile).
void WriteFileBytes(const QString& fileName, const QByteArray& bytes);

[[noreturn]] void ThrowUnreadablePicture(const QString& fileName, const char* reason);

// Runs decode on the bytes of fileName; a LumoraError from it is re-raised
// with the file name in front of its text.
template <typename Decode>
auto DecodeFile(const QString& fileName, Decode decode,
                int64_t maxBytes = kAnyPicture.MaxFileBytes()) -> decltype(decode(QByteArray()))
{
    const QByteArray bytes = ReadFileBytes(fileName, maxBytes);
    try {
        return decode(bytes);
    } catch (const LumoraError& error) {
        ThrowUnreadablePicture(fileName, error.what());
    }
}

} // namespace lumora
