/*
 * Lists the picture libraries of a folder: every *.llb entry, hidden and system ones included,
 * sorted by name without regard to case, is kept only when its header holds the version this
 * program reads.
 */
#include "app/library_listing.h"

#include "app/picture_library.h"
#include "common/file_access.h"

#include <QDir>

namespace lumora {

bool CheckLibVersion(const QString& path)
{
    // Only regular files are looked into: a pipe named like a library
    // would block the listing.
    const QByteArray head = ReadFileStart(path, PictureLibrary::kVersionOffset + 4);
    // ReadFileStart gives fewer bytes for a short file and none for a non-regular one, so both
    // fail here.
    if (head.size() != PictureLibrary::kVersionOffset + 4)
        return false;
    uint32_t version = 0;
    for (int i = 3; i >= 0; --i)
        version = (version << 8) | static_cast<uint8_t>(head[PictureLibrary::kVersionOffset + i]);
    return version == static_cast<uint32_t>(PictureLibrary::kVersion);
}

std::vector<LibraryListEntry> GetLibs(const QString& folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.llb")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    std::vector<LibraryListEntry> libraries;
    for (const QString& fileName : dir.entryList()) {
        const QString path = dir.filePath(fileName);
        // The name shown drops the last four characters, the ".llb" extension.
        if (CheckLibVersion(path))
            libraries.push_back({fileName.chopped(4), path});
    }
    return libraries;
}

} // namespace lumora
