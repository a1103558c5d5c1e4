#pragma once
// The renderer's PNG output: deflated with zlib's fastest level in bands
// side by side on every core, straight from the colour buffer's rows, and
// saved the way every picture file is (a temporary file that replaces the
// target only when it is complete; a device or pipe written directly).

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace lumora {
class TPixelEngine;
}

namespace lumora::cli {

// Asked between groups of bands; true stops the writing.
using WriteCancelled = std::function<bool()>;

// The PNG file's bytes (8-bit RGB), or nothing when cancelled. Throws
// LumoraError for an empty picture or when memory runs out.
std::optional<QByteArray> EncodePng(const TPixelEngine& picture,
                                    const WriteCancelled& cancelled = {});

// Writes picture as an 8-bit RGB PNG to fileName. Answers false when
// cancelled: the previous file of that name (if any) is kept and no part of
// the new one is left behind. Throws LumoraError naming the file when it
// cannot be written; the previous file is kept then too.
bool WritePngFile(const QString& fileName, const TPixelEngine& picture,
                  const WriteCancelled& cancelled = {});

} // namespace lumora::cli
