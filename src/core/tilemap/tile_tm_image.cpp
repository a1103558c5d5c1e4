/*
 * Holds an image tile: a picture that is stretched over the whole band and may set the band height
 * from its proportions. The copy constructor and SetPicture both copy pixels through CopyOf, so
 * tiles never share a picture with each other or with the caller. With KeepProportions set, the
 * band height follows the picture through the constructor and SetTileWidth. Saving and loading
 * write and read the base record, the picture block and the proportions byte, in that order.
 */
#include "tilemap/tile_tm_image.h"

#include "common/lumora_error.h"
#include "common/numeric.h"
#include "imageio/picture_file.h"
#include "imageio/pixel_engine_conversion.h"
#include "rendering/lumo_pixelengine.h"
#include "stream/project_stream_reader.h"
#include "stream/project_stream_writer.h"
#include "tilemap/tile_record_reading.h"

#include <algorithm>

namespace lumora {

namespace {
// Copies pixel by pixel by drawing the source at the origin of an equally sized new engine.
std::unique_ptr<TPixelEngine> CopyOf(const TPixelEngine& picture)
{
    auto copy = std::make_unique<TPixelEngine>(picture.Width(), picture.Height());
    picture.DrawTo(*copy, 0, 0);
    return copy;
}
} // namespace

Tile_tm_Image::Tile_tm_Image(int32_t bandHeight) : Tile_tm(KindCode, bandHeight) {}

Tile_tm_Image::Tile_tm_Image(std::unique_ptr<TPixelEngine> picture, bool keepProportions,
                             int32_t tileWidth)
    : Tile_tm(KindCode, 0), Picture(std::move(picture)), KeepProportions(keepProportions ? 1 : 0)
{
    // With KeepProportions set, the height comes from the picture's proportions; otherwise it is
    // the picture height, or 0 without a picture.
    BandHeight = DialogBandHeight(tileWidth, HasPicture() ? Picture->Height() : 0);
}

Tile_tm_Image::Tile_tm_Image(const Tile_tm_Image& other)
    : Tile_tm(other), Picture(other.Picture ? CopyOf(*other.Picture) : nullptr),
      KeepProportions(other.KeepProportions)
{
}

Tile_tm_Image::~Tile_tm_Image() = default;

bool Tile_tm_Image::HasPicture() const
{
    return Picture && Picture->Width() > 0 && Picture->Height() > 0;
}

void Tile_tm_Image::SetPicture(const TPixelEngine& picture)
{
    Picture = CopyOf(picture);
}

int32_t Tile_tm_Image::ProportionalBandHeight(int32_t tileWidth) const
{
    if (!HasPicture())
        return 0;
    // For example, a 200 x 100 picture on a 120-wide tile gives a ratio of 0.5 and a band of 60
    // rows.
    const double ratio = static_cast<double>(Picture->Height()) / Picture->Width();
    // A very flat picture would give a band of no rows, a very tall one a
    // band beyond any render.
    return static_cast<int32_t>(
        std::clamp<int64_t>(Round(tileWidth * ratio), kMinBandHeight, kMaxBandHeight));
}

int32_t Tile_tm_Image::DialogBandHeight(int32_t tileWidth, int32_t heightField) const
{
    return KeepProportions ? ProportionalBandHeight(tileWidth) : heightField;
}

QRect Tile_tm_Image::PreviewRect(int32_t areaWidth, int32_t areaHeight) const
{
    if (!HasPicture() || areaWidth <= 0 || areaHeight <= 0)
        return {};
    // Takes the smaller scale so the whole picture fits, then centres it. For example, a 400 x 200
    // picture in a 100 x 100 area gives a scale of 0.25 and the rect (0, 25, 100, 50). The clamps
    // keep at least one pixel on each side for a very thin picture.
    const double scale = std::min(static_cast<double>(areaWidth) / Picture->Width(),
                                  static_cast<double>(areaHeight) / Picture->Height());
    const int w = std::clamp<int>(static_cast<int>(Round(Picture->Width() * scale)), 1, areaWidth);
    const int h =
        std::clamp<int>(static_cast<int>(Round(Picture->Height() * scale)), 1, areaHeight);
    return QRect((areaWidth - w) / 2, (areaHeight - h) / 2, w, h);
}

void Tile_tm_Image::Generate(TPixelEngine& band, TileRandomSource&) const
{
    if (!HasPicture()) {
        // A tile without a picture yields a band of colour 0, not an error.
        band.FillColour(0);
        return;
    }
    Picture->StretchDrawTo(band, 0, 0, band.Width(), band.Height());
}

void Tile_tm_Image::SetTileWidth(int32_t width)
{
    // Without KeepProportions, or without a picture, the band height stays as it is.
    if (KeepProportions && HasPicture())
        BandHeight = ProportionalBandHeight(width);
}

void Tile_tm_Image::SaveToStream(ProjectStreamWriter& stream, int32_t imageQuality) const
{
    // Throws before anything is written, so the stream never holds a partial tile record.
    if (!HasPicture())
        throw LumoraError("An image tile without a picture cannot be saved.");
    Tile_tm::SaveToStream(stream, imageQuality);
    stream.WriteJpegBlock(*Picture, imageQuality);
    stream.WriteByte(KeepProportions);
}

void Tile_tm_Image::LoadFromStream(ProjectStreamReader& stream)
{
    LoadBase(stream);
    Picture = stream.ReadJpegBlock();
    // Reads in the same order SaveToStream writes: the base record, the picture block, then the
    // byte.
    KeepProportions = ReadTileByte(stream, 1, "KeepProportions");
}

std::unique_ptr<Tile_tm> Tile_tm_Image::Clone() const
{
    return CloneAs(*this);
}

std::unique_ptr<TPixelEngine> LoadTilePicture(const QString& fileName)
{
    return ToPixelEngine(LoadPictureFile(fileName, kTilePicture));
}

} // namespace lumora
