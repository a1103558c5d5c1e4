/*
 * Wraps the common whole-file read and write with the role "picture file" and puts the quoted base
 * name of the file into the error texts.
 */
#include "imageio/file_bytes.h"

#include "common/file_access.h"

#include <QFileInfo>

namespace lumora {

namespace {

std::string Quoted(const QString& fileName)
{
    // Only the name part is shown: "/a/b/depth.png" gives "depth.png" in quotes.
    return "\"" + QFileInfo(fileName).fileName().toStdString() + "\"";
}

} // namespace

[[noreturn]] void ThrowUnreadablePicture(const QString& fileName, const char* reason)
{
    throw LumoraError("The picture file " + Quoted(fileName) + " cannot be read. " + reason);
}

QByteArray ReadFileBytes(const QString& fileName, int64_t maxBytes)
{
    try {
        return ReadWholeFile(fileName, maxBytes, FileRole{"picture file"});
    } catch (const FileAccessError& error) {
        // The text of the FileAccessError follows the quoted name.
        throw LumoraError("The picture file " + Quoted(fileName) + " " + error.Problem());
    }
}

void WriteFileBytes(const QString& fileName, const QByteArray& bytes)
{
    WriteWholeFile(fileName, bytes, FileRole{"picture file"});
}

} // namespace lumora
