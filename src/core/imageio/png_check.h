#pragma once
// A PNG file walked through libpng before Qt decodes it: Qt lets libpng
// print its own complaint about a damaged file to the standard error
// stream, and tells only that reading failed. Here libpng's texts become
// the program's message, a file that ends early is called cut, and the
// declared size is checked against the caller's limits before any pixel
// memory is taken.

#include "imageio/bitmap.h"

#include <QByteArray>

namespace lumora {

// Throws LumoraError for a file that is no PNG, is damaged or cut, or
// declares a size beyond limits. Decodes row by row into one row of memory.
void CheckPngFile(const QByteArray& data, const PictureLimits& limits);

} // namespace lumora
