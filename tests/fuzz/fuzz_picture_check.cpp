// libFuzzer target: any bytes given to the JPEG reader of picture files and
// to the PNG check give a picture, a pass or a LumoraError, never a crash, a
// read out of bounds or an allocation beyond the tile limits. The first
// byte chooses the reader.
#include "common/lumora_error.h"
#include "imageio/jpeg_codec.h"
#include "imageio/png_check.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                                     static_cast<qsizetype>(size - 1));
    try {
        if (data[0] & 1) {
            lumora::CheckPngFile(bytes, lumora::kTilePicture);
        } else {
            const lumora::Bitmap picture = lumora::DecodeJPEG(bytes, lumora::kTilePicture);
            volatile uint32_t sum = 0;
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x)
                    sum = sum + picture.PixelColour(x, y);
        }
    } catch (const lumora::LumoraError&) {
    }
    return 0;
}
