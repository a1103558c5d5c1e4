#include "png_file_writer.h"

#include "common/lumora_error.h"
#include "imageio/file_bytes.h"
#include "rendering/lumo_pixelengine.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

namespace lumora::cli {

namespace {

// Level 1 deflates a stereogram about as small as the default level does:
// its rows repeat the tile every few hundred bytes, which the fastest match
// search finds as well, at a fraction of the time. The rows go in
// unfiltered for the same reason: a filter would only cost time.
constexpr int kDeflateLevel = 1;
// The picture is deflated in bands of about this many bytes, side by side
// on every core; each band starts without the previous band's history,
// which costs a few bytes per band.
constexpr size_t kBandBytes = size_t(1) << 20;
// 96 pixels per inch, the resolution the program's pictures carry.
constexpr uint32_t kPixelsPerMetre = 3780;
constexpr int kRawDeflateWindowBits = -15;
constexpr int kMemoryLevel = 8;

using Bytes = std::vector<uint8_t>;

void PutU32(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// A chunk: length, type, data, and the CRC of type and data.
Bytes Chunk(const char (&type)[5], const uint8_t* data, size_t length)
{
    Bytes chunk;
    chunk.reserve(length + 12);
    PutU32(chunk, static_cast<uint32_t>(length));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data, data + length);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(type), 4);
    if (length > 0) // zlib takes a null buffer for "start again"
        crc = crc32_z(crc, data, length);
    PutU32(chunk, static_cast<uint32_t>(crc));
    return chunk;
}

Bytes Chunk(const char (&type)[5], const Bytes& data)
{
    return Chunk(type, data.data(), data.size());
}

Bytes Header(const TPixelEngine& picture)
{
    Bytes header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutU32(ihdr, static_cast<uint32_t>(picture.Width()));
    PutU32(ihdr, static_cast<uint32_t>(picture.Height()));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    const Bytes ihdrChunk = Chunk("IHDR", ihdr);
    header.insert(header.end(), ihdrChunk.begin(), ihdrChunk.end());
    Bytes phys;
    PutU32(phys, kPixelsPerMetre);
    PutU32(phys, kPixelsPerMetre);
    phys.push_back(1); // per metre
    const Bytes physChunk = Chunk("pHYs", phys);
    header.insert(header.end(), physChunk.begin(), physChunk.end());
    return header;
}

// Picture rows [first, end) from the top, deflated on their own.
struct Band
{
    int first = 0;
    int end = 0;
    bool last = false;
    Bytes deflated;
    uLong adler = 0;
    size_t rawLength = 0;
    bool ok = false;
};

// The band's scanlines: filter byte 0, then red, green, blue per pixel
// (the buffer holds blue, green, red, and memory rows run bottom-up).
Bytes Scanlines(const TPixelEngine& picture, int first, int end)
{
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(picture.Width());
    Bytes raw(rowBytes * static_cast<size_t>(end - first));
    uint8_t* out = raw.data();
    for (int y = first; y < end; ++y) {
        const uint8_t* in = picture.Row(picture.Height() - 1 - y);
        *out++ = 0;
        for (int x = 0; x < picture.Width(); ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return raw;
}

void DeflateBand(const TPixelEngine& picture, Band& band) noexcept
{
    try {
        Bytes raw = Scanlines(picture, band.first, band.end);
        band.rawLength = raw.size();
        band.adler = adler32_z(adler32(0L, Z_NULL, 0), raw.data(), raw.size());
        z_stream z{};
        if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, kRawDeflateWindowBits, kMemoryLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            return;
        // The bound covers the end of the stream; a band that goes on ends
        // with an empty stored block instead, a few bytes more.
        band.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 64);
        z.next_in = raw.data();
        z.avail_in = static_cast<uInt>(raw.size());
        z.next_out = band.deflated.data();
        z.avail_out = static_cast<uInt>(band.deflated.size());
        const int result = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
        band.ok = z.avail_in == 0 && (band.last ? result == Z_STREAM_END : result == Z_OK);
        band.deflated.resize(z.total_out);
        deflateEnd(&z);
    } catch (...) {
        band.ok = false;
    }
}

// Runs bands [0, count) side by side, band 0 on the calling thread.
void DeflateSideBySide(const TPixelEngine& picture, std::vector<Band>& bands, QThreadPool& pool)
{
    for (size_t i = 1; i < bands.size(); ++i)
        pool.start([&picture, &band = bands[i]] { DeflateBand(picture, band); });
    DeflateBand(picture, bands[0]);
    pool.waitForDone();
}

void Append(QByteArray& out, const Bytes& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

std::optional<QByteArray> EncodePng(const TPixelEngine& picture, const WriteCancelled& cancelled)
{
    if (picture.Width() <= 0 || picture.Height() <= 0)
        throw LumoraError("There is no picture to save.");
    // One zlib stream over all IDAT chunks: its header, the bands' deflate
    // data in order, the Adler-32 of all scanlines.
    QByteArray png;
    Append(png, Header(picture));
    Append(png, Chunk("IDAT", Bytes{0x78, 0x01}));
    const int h = picture.Height();
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(picture.Width());
    const int rowsPerBand = static_cast<int>(std::max<size_t>(1, kBandBytes / rowBytes));
    const int threads = std::max(1, QThread::idealThreadCount());
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (int first = 0; first < h;) {
        if (cancelled && cancelled())
            return std::nullopt;
        std::vector<Band> bands;
        for (int i = 0; i < threads && first < h; ++i, first += rowsPerBand) {
            Band band;
            band.first = first;
            band.end = std::min(h, first + rowsPerBand);
            band.last = band.end == h;
            bands.push_back(std::move(band));
        }
        DeflateSideBySide(picture, bands, pool);
        for (const Band& band : bands) {
            if (!band.ok)
                throw LumoraError("The PNG picture cannot be made: there is not enough memory.");
            Append(png, Chunk("IDAT", band.deflated));
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawLength));
        }
    }
    Bytes trailer;
    PutU32(trailer, static_cast<uint32_t>(adler));
    Append(png, Chunk("IDAT", trailer));
    Append(png, Chunk("IEND", nullptr, 0));
    return png;
}

bool WritePngFile(const QString& fileName, const TPixelEngine& picture,
                  const WriteCancelled& cancelled)
{
    const std::optional<QByteArray> png = EncodePng(picture, cancelled);
    if (!png)
        return false;
    WriteFileBytes(fileName, *png);
    return true;
}

} // namespace lumora::cli
