/*
 * Loads and saves the afterburner's picture through the shared picture-file code, converting
 * between the pixel buffer and that code's picture form in each direction.
 */
#include "afterburner/afterburner_picture_file.h"

#include "imageio/picture_file.h"
#include "imageio/pixel_engine_conversion.h"
#include "rendering/lumo_pixelengine.h"

namespace lumora {

std::unique_ptr<TPixelEngine> LoadAfterburnerPicture(const QString& fileName)
{
    return ToPixelEngine(LoadPictureFile(fileName, kFramePicture));
}

void SaveAfterburnerPicture(const QString& fileName, const TPixelEngine& picture, int filterIndex)
{
    SavePictureFile(fileName, FromPixelEngine(picture), filterIndex);
}

} // namespace lumora
