/*
 * Decodes Targa data held in memory and encodes pictures as 24-bit Targa. DecodeTGA reads the
 * 18-byte header, refuses unsupported types and depths, skips the image id and reads the colour
 * map. It checks that the data can hold the announced picture before taking pixel memory. The
 * pixel stream is unpacked whole and checked for leftover data that would mean a wrong depth. It
 * is then stored row by row, bottom row first unless the descriptor says otherwise, and mirrored
 * last for right-to-left files. EncodeTGA writes an uncompressed, top-down 24-bit file with a
 * 46-byte image id.
 */
#include "imageio/targa.h"

#include "common/lumora_error.h"
#include "imageio/byte_reader.h"
#include "imageio/file_bytes.h"
#include "imageio/palette_precision.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace lumora {

namespace {

const char* const kTruncated = "The Targa file is damaged: it ends before its picture does.";

// Types 1 to 3 are uncompressed; adding kRunLengthFlag gives their run-length forms 9 to 11.
enum TargaImageType : uint8_t
{
    kColourMapped = 1,
    kTrueColour = 2,
    kBlackAndWhite = 3,
    kRunLengthFlag = 8,
};

struct TargaHeader
{
    static constexpr size_t kSize = 18;

    uint8_t IdLength = 0;
    uint8_t ColourMapType = 0;
    uint8_t ImageType = 0;
    uint16_t ColourMapFirst = 0;
    uint16_t ColourMapLength = 0;
    uint8_t ColourMapEntrySize = 0;
    uint16_t XOrigin = 0, YOrigin = 0;
    uint16_t Width = 0, Height = 0;
    uint8_t PixelDepth = 0;
    uint8_t Descriptor = 0;

    // Fields are read in file order with no checks; CheckLayout judges them.
    static TargaHeader Read(ByteReader& in)
    {
        TargaHeader h;
        h.IdLength = in.U8();
        h.ColourMapType = in.U8();
        h.ImageType = in.U8();
        h.ColourMapFirst = in.U16();
        h.ColourMapLength = in.U16();
        h.ColourMapEntrySize = in.U8();
        h.XOrigin = in.U16();
        h.YOrigin = in.U16();
        h.Width = in.U16();
        h.Height = in.U16();
        h.PixelDepth = in.U8();
        h.Descriptor = in.U8();
        return h;
    }

    // Writes the same 18 bytes Read takes, each 16-bit field low byte first.
    void Write(QByteArray& out) const
    {
        auto u8 = [&out](uint8_t v) { out.append(static_cast<char>(v)); };
        auto u16 = [&u8](uint16_t v) {
            u8(static_cast<uint8_t>(v & 0xFF));
            u8(static_cast<uint8_t>(v >> 8));
        };
        u8(IdLength);
        u8(ColourMapType);
        u8(ImageType);
        u16(ColourMapFirst);
        u16(ColourMapLength);
        u8(ColourMapEntrySize);
        u16(XOrigin);
        u16(YOrigin);
        u16(Width);
        u16(Height);
        u8(PixelDepth);
        u8(Descriptor);
    }

    uint8_t BaseType() const { return ImageType & ~kRunLengthFlag; }
    bool RunLength() const { return (ImageType & kRunLengthFlag) != 0; }
    // Without bit 0x20, rows are stored bottom row first.
    bool TopDown() const { return (Descriptor & 0x20) != 0; }
    bool RightToLeft() const { return (Descriptor & 0x10) != 0; }
    // Bytes of one unit of the pixel stream: a pixel, or for 1-bit pictures
    // a byte of eight packed pixels.
    size_t UnitBytes() const { return PixelDepth <= 8 ? 1 : (PixelDepth + 7) / 8; }
    // A 1-bit row is a whole number of bytes, so width 10 gives 2 units.
    size_t RowUnits() const { return PixelDepth == 1 ? (Width + 7u) / 8u : Width; }
};

// Only types 1, 2, 3, 9, 10 and 11 pass. Colour-mapped and black-and-white pictures take 1 or 8
// bits, and true colour takes 15, 16, 24 or 32. A colour-mapped picture must also declare a colour
// map.
void CheckLayout(const TargaHeader& h)
{
    const uint8_t type = h.BaseType();
    const bool known =
        (h.ImageType >= 1 && h.ImageType <= 3) || (h.ImageType >= 9 && h.ImageType <= 11);
    if (!known)
        throw LumoraError("Targa pictures of image type " + std::to_string(h.ImageType) +
                          " are not supported.");
    const int d = h.PixelDepth;
    const bool supported = (type == kColourMapped && (d == 1 || d == 8)) ||
                           (type == kBlackAndWhite && (d == 1 || d == 8)) ||
                           (type == kTrueColour && (d == 15 || d == 16 || d == 24 || d == 32));
    if (!supported)
        throw LumoraError("Targa pictures of image type " + std::to_string(h.ImageType) + " with " +
                          std::to_string(d) + " bits per pixel are not supported.");
    if (type == kColourMapped && h.ColourMapType != 1)
        throw LumoraError("The Targa file is damaged: its colour map is missing.");
}

// Five bits per component, red highest. Bit 15 is ignored and each component is scaled by 8, so
// 0x7FFF gives 248, 248, 248.
Colour FromFiveBits(uint16_t v)
{
    return MakeColour(((v >> 10) & 31) * 8, ((v >> 5) & 31) * 8, (v & 31) * 8);
}

Colour SixBitColour(Colour c)
{
    return MakeColour(KeepSixBits(static_cast<uint8_t>(RedOf(c))),
                      KeepSixBits(static_cast<uint8_t>(GreenOf(c))),
                      KeepSixBits(static_cast<uint8_t>(BlueOf(c))));
}

// Reads (or for pictures that do not use it, skips) the colour map. Entries
// land at their own numbers, so a pixel value is its palette index.
std::vector<Colour> ReadColourMap(const TargaHeader& h, ByteReader& in)
{
    if (h.ColourMapType != 1)
        return {};
    // 15- and 16-bit entries take two bytes, and 24- and 32-bit entries take three or four stored
    // blue first. Other entry sizes are refused only for colour-mapped pictures; otherwise the map
    // is skipped at its size rounded up to bytes.
    size_t entryBytes = 0;
    switch (h.ColourMapEntrySize) {
    case 15:
    case 16:
        entryBytes = 2;
        break;
    case 24:
        entryBytes = 3;
        break;
    case 32:
        entryBytes = 4;
        break;
    default:
        if (h.BaseType() == kColourMapped)
            throw LumoraError("Targa colour maps with " + std::to_string(h.ColourMapEntrySize) +
                              "-bit entries are not supported.");
        entryBytes = (h.ColourMapEntrySize + 7u) / 8u;
    }
    // The map is consumed even when it is not used, so the reader ends up at the pixel data.
    const uint8_t* map = in.Bytes(entryBytes * h.ColourMapLength);
    if (h.BaseType() != kColourMapped)
        return {};
    // Indexes the map does not name stay 0, and entries past index 255 are dropped: first 250 with
    // length 10 fills only 250 to 255.
    std::vector<Colour> palette(256, 0);
    for (size_t i = 0; i < h.ColourMapLength && h.ColourMapFirst + i < 256; ++i) {
        const uint8_t* e = map + i * entryBytes;
        const Colour c = entryBytes == 2 ? FromFiveBits(static_cast<uint16_t>(e[0] | e[1] << 8))
                                         : MakeColour(e[2], e[1], e[0]);
        palette[h.ColourMapFirst + i] = SixBitColour(c);
    }
    return palette;
}

void CheckDataSuffices(const TargaHeader& h, const ByteReader& in, const PictureLimits& limits)
{
    CheckPictureSize(h.Width, h.Height, limits);
    const int64_t units = int64_t(h.RowUnits()) * h.Height;
    const int64_t unitBytes = static_cast<int64_t>(h.UnitBytes());
    // A run-length packet of 1 + unitBytes bytes gives at most 128 units.
    const int64_t least = h.RunLength() ? (units + 127) / 128 * (1 + unitBytes) : units * unitBytes;
    // A 100 by 100 run-length 24-bit picture has 10000 units, so it needs at least 79 * 4 = 316
    // bytes; uncompressed it needs 30000.
    if (int64_t(in.Remaining()) < least)
        throw LumoraError(kTruncated);
}

// Returns all rows back to back in file order, each RowUnits * UnitBytes long.
std::vector<uint8_t> ReadPixelStream(const TargaHeader& h, ByteReader& in)
{
    const size_t unitBytes = h.UnitBytes();
    const size_t total = h.RowUnits() * h.Height * unitBytes;
    if (!h.RunLength()) {
        const uint8_t* p = in.Bytes(total);
        return std::vector<uint8_t>(p, p + total);
    }
    std::vector<uint8_t> stream(total);
    size_t filled = 0;
    while (filled < total) {
        const uint8_t packet = in.U8();
        // The low seven bits plus one count units, so 0x83 in a 24-bit file means 4 units, or 12
        // bytes. Packets may cross rows but not the end of the picture.
        const size_t bytes = ((packet & 0x7F) + 1u) * unitBytes;
        if (bytes > total - filled)
            throw LumoraError("The Targa file is damaged: a run of pixels reaches past the "
                              "end of the picture.");
        // With the top bit set, one unit follows and is repeated; otherwise the units follow
        // literally.
        if (packet & 0x80) {
            const uint8_t* unit = in.Bytes(unitBytes);
            for (size_t i = 0; i < bytes; i += unitBytes)
                std::memcpy(stream.data() + filled + i, unit, unitBytes);
        } else {
            std::memcpy(stream.data() + filled, in.Bytes(bytes), bytes);
        }
        filled += bytes;
    }
    return stream;
}

// What follows the pixels: a TGA 2.0 file ends in a 26-byte footer that
// names its extension and developer areas. Beyond those, more than a row's
// worth of bytes left over means the pixel depth does not fit the data (a
// 24-bit file read as 16-bit would be noise).
void CheckDepthFitsData(const TargaHeader& h, const QByteArray& data, size_t pixelEnd)
{
    constexpr size_t kFooterSize = 26;
    static const char kFooterSignature[18] = "TRUEVISION-XFILE.";
    const auto size = static_cast<size_t>(data.size());
    size_t dataEnd = size;
    if (size >= kFooterSize &&
        std::memcmp(data.constData() + size - 18, kFooterSignature, 18) == 0) {
        dataEnd = size - kFooterSize;
        // The footer's first two four-byte fields are the extension and developer area offsets.
        // One lying between the pixels' end and the footer moves dataEnd down to it, and an offset
        // of 0 falls below pixelEnd and is ignored.
        for (size_t at : {size - kFooterSize, size - kFooterSize + 4}) {
            const auto* p = reinterpret_cast<const uint8_t*>(data.constData() + at);
            const size_t offset = p[0] | p[1] << 8 | p[2] << 16 | size_t(p[3]) << 24;
            if (offset >= pixelEnd && offset < dataEnd)
                dataEnd = offset;
        }
    }
    const size_t rowBytes = h.RowUnits() * h.UnitBytes();
    // Leftover bytes mean a wrong depth only from a full row or 64 bytes, whichever is more: for a
    // 100-wide 24-bit picture, 299 leftover bytes pass and 300 fail.
    if (dataEnd > pixelEnd && dataEnd - pixelEnd >= std::max<size_t>(rowBytes, 64))
        throw LumoraError("The Targa file is damaged: it holds more data than its " +
                          std::to_string(h.PixelDepth) +
                          "-bit pixels fill, so its pixel depth is wrong.");
}

// Black-and-white pictures get an even grey ramp: 1 bit gives 0 and 255, and 8 bits gives 0 to 255
// in steps of one. True-colour pictures get no palette.
Bitmap EmptyPictureFor(const TargaHeader& h, std::vector<Colour> colourMap)
{
    if (h.BaseType() == kColourMapped)
        return Bitmap::Indexed(h.Width, h.Height, h.PixelDepth, std::move(colourMap));
    if (h.BaseType() == kBlackAndWhite) {
        std::vector<Colour> grey;
        const int levels = 1 << h.PixelDepth;
        for (int i = 0; i < levels; ++i) {
            const int v = i * 255 / (levels - 1);
            grey.push_back(MakeColour(v, v, v));
        }
        return Bitmap::Indexed(h.Width, h.Height, h.PixelDepth, std::move(grey));
    }
    return Bitmap::TrueColour(h.Width, h.Height);
}

// A valid index lies from ColourMapFirst up to but not including ColourMapFirst + ColourMapLength,
// so first 16 with length 8 admits 16 to 23.
void CheckIndexesInMap(const TargaHeader& h, const uint8_t* row, int width)
{
    const int first = h.ColourMapFirst;
    const int end = first + h.ColourMapLength;
    for (int x = 0; x < width; ++x)
        if (row[x] < first || row[x] >= end)
            throw LumoraError("The Targa file is damaged: a pixel names a colour outside its "
                              "colour map.");
}

// Expands one stream row into picture row y. True-colour pixels of 16 bits or fewer are widened to
// blue, green, red bytes, and 24- and 32-bit pixels are copied as their first three bytes.
void StoreRow(const TargaHeader& h, const uint8_t* in, Bitmap& picture, int y)
{
    uint8_t* out = picture.Row(y);
    const int width = picture.Width();
    if (h.PixelDepth == 1) {
        for (int x = 0; x < width; ++x)
            out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
    } else if (h.PixelDepth == 8) {
        std::memcpy(out, in, static_cast<size_t>(width));
    } else if (h.PixelDepth <= 16) {
        for (int x = 0; x < width; ++x, in += 2, out += 3) {
            const Colour c = FromFiveBits(static_cast<uint16_t>(in[0] | in[1] << 8));
            out[0] = static_cast<uint8_t>(BlueOf(c));
            out[1] = static_cast<uint8_t>(GreenOf(c));
            out[2] = static_cast<uint8_t>(RedOf(c));
        }
    } else {
        const size_t step = h.UnitBytes(); // 32-bit pixels: the fourth byte is ignored
        for (int x = 0; x < width; ++x, in += step, out += 3)
            std::memcpy(out, in, 3);
    }
    // Indexes are checked on the stored row, after 1-bit pixels have been unpacked.
    if (h.BaseType() == kColourMapped)
        CheckIndexesInMap(h, picture.Row(y), width);
}

} // namespace

Bitmap DecodeTGA(const QByteArray& data, const PictureLimits& limits)
{
    ByteReader in(reinterpret_cast<const uint8_t*>(data.constData()),
                  static_cast<size_t>(data.size()), kTruncated);
    const TargaHeader header = TargaHeader::Read(in);
    CheckLayout(header);
    in.Skip(header.IdLength);
    std::vector<Colour> colourMap = ReadColourMap(header, in);
    // Placed after the colour map, so Remaining counts only the pixel data and what follows it.
    CheckDataSuffices(header, in, limits);

    const std::vector<uint8_t> stream = ReadPixelStream(header, in);
    // in.Position() marks the end of the pixel data only once the whole stream has been read.
    CheckDepthFitsData(header, data, in.Position());
    Bitmap picture = EmptyPictureFor(header, std::move(colourMap));
    const size_t rowBytes = header.RowUnits() * header.UnitBytes();
    for (int r = 0; r < picture.Height(); ++r) {
        // Stream row 0 lands on the picture's bottom row unless the file is top-down.
        const int y = header.TopDown() ? r : picture.Height() - 1 - r;
        StoreRow(header, stream.data() + static_cast<size_t>(r) * rowBytes, picture, y);
    }
    return header.RightToLeft() ? picture.MirroredHorizontally() : picture;
}

void ReadTGA(const QString& FileName, Bitmap& Picture)
{
    Picture = Bitmap();
    Picture = DecodeFile(FileName, [](const QByteArray& data) { return DecodeTGA(data); });
}

QByteArray EncodeTGA(const Bitmap& Picture)
{
    if (Picture.IsEmpty())
        throw LumoraError("There is no picture to save.");
    const Bitmap colour = Picture.ToTrueColour();
    TargaHeader h;
    h.IdLength = 46;
    h.ImageType = kTrueColour;
    // ColourMapType stays 0, so no map is written; this entry size is only declared.
    h.ColourMapEntrySize = 24;
    h.Width = static_cast<uint16_t>(colour.Width());
    h.Height = static_cast<uint16_t>(colour.Height());
    h.PixelDepth = 24;
    // The file is marked top-down, so the bitmap's rows are written from row 0.
    h.Descriptor = 0x20;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(TargaHeader::kSize + 46 +
                                       size_t(colour.BytesPerRow()) * size_t(colour.Height())));
    h.Write(out);
    // The 46-byte id that IdLength announces follows the header directly.
    out.append(kTargaImageId, 46);
    for (int y = 0; y < colour.Height(); ++y)
        out.append(reinterpret_cast<const char*>(colour.Row(y)), colour.BytesPerRow());
    return out;
}

void WriteTGA(const QString& FileName, const Bitmap& Picture)
{
    WriteFileBytes(FileName, EncodeTGA(Picture));
}

} // namespace lumora
