#pragma once
// The renderer's PNG output: deflated with zlib's fastest level in bands
// side by side on every core, straight from the colour buffer's rows, into
// a temporary file beside the target that replaces it only when it is
// complete.

#include <QString>
#include <functional>

namespace lumora {
class TPixelEngine;
}

namespace lumora::cli {

// Asked between groups of bands; true stops the writing.
using WriteCancelled = std::function<bool()>;

// Writes picture as an 8-bit RGB PNG to fileName. Answers false when
// cancelled: the previous file of that name (if any) is kept and no part of
// the new one is left behind. Throws LumoraError naming the file when it
// cannot be written; the previous file is kept then too.
bool WritePngFile(const QString& fileName, const TPixelEngine& picture,
                  const WriteCancelled& cancelled = {});

} // namespace lumora::cli
