/*
 * Walks a whole PNG file held in memory through libpng before another reader decodes it.
 * CheckPngFile reads the header, checks the declared size against the caller's limits, then
 * decodes every row of every pass into a single row buffer. Any libpng failure longjmps back into
 * ReadHeader or ReadRows, which return false. ThrowDamaged then turns the cut flag or the stored
 * libpng text into a LumoraError.
 */
#include "imageio/png_check.h"

#include "common/lumora_error.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

namespace lumora {

namespace {

// libpng reports errors through a callback that must not return; it jumps
// back to the setjmp of the function that made the failing call, which
// holds no objects with destructors: they live in PngWalk.
struct PngWalk
{
    std::jmp_buf jump{};
    // Holds libpng's last error text; snprintf cuts it to 199 characters.
    std::array<char, 200> message{};
    // Only ReadFromData sets this, so ThrowDamaged can report a file that ends early as cut
    // instead of quoting libpng.
    bool cut = false;
    const QByteArray* data = nullptr;
    // Offset of the next byte ReadFromData hands out; it never exceeds the data size.
    size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> row;
    png_uint_32 width = 0;
    png_uint_32 height = 0;

    PngWalk();
    ~PngWalk() { png_destroy_read_struct(&png, &info, nullptr); }
    PngWalk(const PngWalk&) = delete;
    PngWalk& operator=(const PngWalk&) = delete;
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* walk = static_cast<PngWalk*>(png_get_error_ptr(png));
    // The text is stored in the walk before the jump, since this callback may not return to
    // libpng.
    std::snprintf(walk->message.data(), walk->message.size(), "%s", message);
    std::longjmp(walk->jump, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void ReadFromData(png_structp png, png_bytep out, png_size_t length)
{
    auto* walk = static_cast<PngWalk*>(png_get_io_ptr(png));
    const auto size = static_cast<size_t>(walk->data->size());
    // Comparing with the bytes left, rather than adding length to position, cannot overflow.
    if (length > size - walk->position) {
        walk->cut = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(out, walk->data->constData() + walk->position, length);
    walk->position += length;
}

PngWalk::PngWalk()
{
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnPngError, IgnorePngWarning);
    if (png)
        info = png_create_info_struct(png);
}

bool ReadHeader(PngWalk& walk)
{
    // setjmp returns 0 on the way in and 1 when OnPngError jumps back.
    if (setjmp(walk.jump))
        return false;
    png_set_read_fn(walk.png, &walk, ReadFromData);
    // The caller's limits are checked on the size read here; libpng's own
    // limit only keeps its arithmetic in range.
    png_set_user_limits(walk.png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(walk.png, walk.info);
    walk.width = png_get_image_width(walk.png, walk.info);
    walk.height = png_get_image_height(walk.png, walk.info);
    return true;
}

bool ReadRows(PngWalk& walk)
{
    if (setjmp(walk.jump))
        return false;
    // An interlaced file is read in several passes that each cover all rows, so every row is read
    // once per pass; otherwise passes is 1.
    const int passes = png_set_interlace_handling(walk.png);
    png_read_update_info(walk.png, walk.info);
    walk.row.resize(png_get_rowbytes(walk.png, walk.info));
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < walk.height; ++y)
            png_read_row(walk.png, walk.row.data(), nullptr);
    // Reads the chunks that follow the pixel data, up to the file's end.
    png_read_end(walk.png, nullptr);
    return true;
}

[[noreturn]] void ThrowDamaged(const PngWalk& walk)
{
    if (walk.cut)
        throw LumoraError("The PNG file is damaged: it ends before its picture does.");
    throw LumoraError(std::string("The PNG file is damaged: ") + walk.message.data() + ".");
}

} // namespace

void CheckPngFile(const QByteArray& data, const PictureLimits& limits)
{
    if (!data.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)))
        throw LumoraError("The file is not a PNG picture.");
    PngWalk walk;
    if (!walk.png || !walk.info)
        throw LumoraError("There is not enough memory to read the PNG file.");
    walk.data = &data;
    if (!ReadHeader(walk))
        ThrowDamaged(walk);
    // Placed between the two reads, so a size beyond limits is refused before ReadRows allocates
    // its row.
    CheckPictureSize(walk.width, walk.height, limits);
    if (!ReadRows(walk))
        ThrowDamaged(walk);
}

} // namespace lumora
