/*
 * Copies a rectangle of one QImage into another, either pixel for pixel from an offset position or
 * scaled by nearest-pixel sampling. Both entry points first cut the destination rectangle to the
 * drawable area and, for plain copies, to the source. They take an independent copy when the
 * source is the target, then hand each destination row to CopyPixels. CopyPixels converts between
 * one-byte grey and three-byte colour pixels as it writes.
 */
#include "rendering/pixel_blit.h"

#include "rendering/pixel_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lumora {

namespace {

int BytesPerPixel(const QImage& picture)
{
    // Only Format_Grayscale8 counts as one byte; every other format is taken as three bytes per
    // pixel.
    return picture.format() == QImage::Format_Grayscale8 ? 1 : 3;
}

// Writes count pixels read from the source columns listed (or from
// consecutive columns starting at first when columns is empty).
void CopyPixels(const uint8_t* from, int fromBytes, uint8_t* to, int toBytes, int count,
                const int* columns)
{
    // Without a column table and with equal pixel sizes, the whole run is one contiguous block.
    if (!columns && fromBytes == toBytes) {
        std::memcpy(to, from, static_cast<size_t>(count) * toBytes);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Without a column table, pixel i comes from offset i, so from must already point at the
        // first source pixel.
        const uint8_t* p = from + static_cast<size_t>(columns ? columns[i] : i) * fromBytes;
        uint8_t* q = to + static_cast<size_t>(i) * toBytes;
        if (fromBytes == toBytes) {
            std::memcpy(q, p, static_cast<size_t>(toBytes));
        } else if (fromBytes == 1) {
            // A grey byte becomes all three colour bytes.
            q[0] = q[1] = q[2] = p[0];
        } else {
            q[0] = p[0]; // a colour pixel taken into a grey picture keeps its blue byte
        }
    }
}

// A copy of the source when it is the target itself, else the source.
QImage Independent(const QImage& source, const QImage& target)
{
    // Reading from a copy keeps an overlapping copy within one picture from reading pixels it has
    // already overwritten. Otherwise a view of the source's memory is read without copying pixels.
    return &source == &target ? source.copy() : PictureView(source);
}

} // namespace

QImage PictureView(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // This QImage wraps the existing pixel buffer read-only and stays usable only while picture
    // keeps that buffer.
    return QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                  picture.format());
}

void CopyPicturePart(const QImage& source, QImage& target, const QRect& drawable, int x, int y,
                     int w, int h, int sourceX, int sourceY)
{
    if (source.isNull() || target.isNull() || w <= 0 || h <= 0)
        return;
    // Destination columns and rows that are inside the part, the source
    // and the drawable area.
    const int64_t shiftX = static_cast<int64_t>(sourceX) - x;
    // Source column = destination column + shiftX, so -shiftX is the destination column fed by
    // source column 0. For example, x=10, sourceX=4 and a 20-pixel source give columns 10..29 at
    // most. The 64-bit sums cannot overflow x+w.
    const int64_t shiftY = static_cast<int64_t>(sourceY) - y;
    const int64_t left = std::max<int64_t>({x, drawable.left(), -shiftX});
    const int64_t right = std::min<int64_t>(
        {static_cast<int64_t>(x) + w - 1, drawable.right(), source.width() - 1 - shiftX});
    const int64_t top = std::max<int64_t>({y, drawable.top(), -shiftY});
    const int64_t bottom = std::min<int64_t>(
        {static_cast<int64_t>(y) + h - 1, drawable.bottom(), source.height() - 1 - shiftY});
    if (left > right || top > bottom)
        return;
    const QImage from = Independent(source, target);
    const int fromBytes = BytesPerPixel(from);
    const int toBytes = BytesPerPixel(target);
    const int count = static_cast<int>(right - left + 1);
    for (int64_t ty = top; ty <= bottom; ++ty) {
        const uint8_t* p =
            from.constScanLine(static_cast<int>(ty + shiftY)) + (left + shiftX) * fromBytes;
        uint8_t* q = target.scanLine(static_cast<int>(ty)) + left * toBytes;
        CopyPixels(p, fromBytes, q, toBytes, count, nullptr);
    }
}

void StretchPicture(const QImage& source, QImage& target, const QRect& drawable, int x, int y,
                    int w, int h)
{
    if (source.isNull() || target.isNull() || w <= 0 || h <= 0)
        return;
    const int64_t left = std::max<int64_t>(x, drawable.left());
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w - 1, drawable.right());
    const int64_t top = std::max<int64_t>(y, drawable.top());
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h - 1, drawable.bottom());
    if (left > right || top > bottom)
        return;
    const QImage from = Independent(source, target);
    // The table covers only the visible columns, but each is sampled from its offset within the
    // full width w, so clipping does not shift the sampling. With w=4 and a source width of 2, the
    // columns are 0,0,1,1.
    std::vector<int> columns(static_cast<size_t>(right - left + 1));
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] =
            NearestSource(static_cast<int>(left - x + static_cast<int64_t>(i)), w, from.width());
    const int fromBytes = BytesPerPixel(from);
    const int toBytes = BytesPerPixel(target);
    // At the source's own width the columns follow one another: each row
    // is then copied whole.
    bool consecutive = true;
    // A single column counts as consecutive.
    for (size_t i = 1; i < columns.size() && consecutive; ++i)
        consecutive = columns[i] == columns[i - 1] + 1;
    // columns is never empty here, because left <= right.
    const size_t firstColumn = static_cast<size_t>(columns.front()) * fromBytes;
    for (int64_t ty = top; ty <= bottom; ++ty) {
        // Rows are sampled the same way as columns.
        const int sy = NearestSource(static_cast<int>(ty - y), h, from.height());
        uint8_t* to = target.scanLine(static_cast<int>(ty)) + left * toBytes;
        if (consecutive)
            CopyPixels(from.constScanLine(sy) + firstColumn, fromBytes, to, toBytes,
                       static_cast<int>(columns.size()), nullptr);
        else
            CopyPixels(from.constScanLine(sy), fromBytes, to, toBytes,
                       static_cast<int>(columns.size()), columns.data());
    }
}

} // namespace lumora
