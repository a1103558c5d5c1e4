#include "png_file_writer.h"

#include "common/lumora_error.h"
#include "rendering/lumo_pixelengine.h"

#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <string>

#include <png.h>

namespace lumora::cli {

namespace {

// Level 1 deflates a stereogram about as small as the default level does:
// its rows repeat the tile every few hundred bytes, which the fastest
// match search finds as well, at a fraction of the time. The rows go in
// unfiltered for the same reason: a filter would only cost time.
constexpr int kDeflateLevel = 1;
// Rows written between two questions whether the writing is cancelled.
constexpr int kRowsPerBand = 64;
// Larger pieces of deflated data mean fewer, larger writes.
constexpr png_size_t kDeflateBufferBytes = 1 << 16;
// 96 pixels per inch, the resolution the program's pictures carry.
constexpr png_uint_32 kPixelsPerMetre = 3780;

// libpng reports errors through a callback that must not return; it jumps
// back to the setjmp of the function that made the failing call. Those
// functions hold no objects with destructors.
struct ErrorState
{
    std::jmp_buf jump{};
    std::array<char, 200> message{};
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    std::snprintf(state->message.data(), state->message.size(), "%s", message);
    std::longjmp(state->jump, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void WriteToFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<QSaveFile*>(png_get_io_ptr(png));
    if (file->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        png_error(png, "the file cannot be written");
}

void FlushFile(png_structp) {}

struct Encoder
{
    ErrorState state;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Encoder()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, IgnorePngWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Encoder() { png_destroy_write_struct(&png, &info); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

enum class Outcome
{
    Written,
    Cancelled,
    Failed,
};

bool StartImage(Encoder& enc, QSaveFile& file, const TPixelEngine& picture)
{
    if (setjmp(enc.state.jump))
        return false;
    png_structp png = enc.png;
    png_set_write_fn(png, &file, WriteToFile, FlushFile);
    png_set_IHDR(png, enc.info, static_cast<png_uint_32>(picture.Width()),
                 static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, enc.info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
    png_set_compression_level(png, kDeflateLevel);
    png_set_compression_buffer_size(png, kDeflateBufferBytes);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, enc.info);
    // The buffer holds blue, green, red: libpng swaps them as it writes.
    png_set_bgr(png);
    return true;
}

// Picture rows [first, end) from the top; memory rows run bottom-up.
bool WriteBand(Encoder& enc, const TPixelEngine& picture, int first, int end)
{
    if (setjmp(enc.state.jump))
        return false;
    for (int y = first; y < end; ++y)
        png_write_row(enc.png, picture.Row(picture.Height() - 1 - y));
    return true;
}

bool FinishImage(Encoder& enc)
{
    if (setjmp(enc.state.jump))
        return false;
    png_write_end(enc.png, enc.info);
    return true;
}

Outcome Encode(Encoder& enc, QSaveFile& file, const TPixelEngine& picture,
               const WriteCancelled& cancelled)
{
    if (!enc.png || !enc.info || !StartImage(enc, file, picture))
        return Outcome::Failed;
    for (int first = 0; first < picture.Height(); first += kRowsPerBand) {
        if (cancelled && cancelled())
            return Outcome::Cancelled;
        if (!WriteBand(enc, picture, first, std::min(picture.Height(), first + kRowsPerBand)))
            return Outcome::Failed;
    }
    return FinishImage(enc) ? Outcome::Written : Outcome::Failed;
}

[[noreturn]] void FailWriting(const QString& fileName, const std::string& reason)
{
    throw LumoraError("The file \"" + QFileInfo(fileName).fileName().toStdString() +
                      "\" cannot be written: " + reason);
}

} // namespace

bool WritePngFile(const QString& fileName, const TPixelEngine& picture,
                  const WriteCancelled& cancelled)
{
    if (picture.Width() <= 0 || picture.Height() <= 0)
        throw LumoraError("There is no picture to save.");
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        FailWriting(fileName, file.errorString().toStdString());
    Outcome outcome = Outcome::Failed;
    std::string problem;
    {
        Encoder enc;
        outcome = Encode(enc, file, picture, cancelled);
        problem = enc.state.message.data();
    }
    if (outcome == Outcome::Cancelled) {
        file.cancelWriting();
        return false;
    }
    if (outcome == Outcome::Failed) {
        file.cancelWriting();
        FailWriting(fileName, file.error() != QFileDevice::NoError
                                  ? file.errorString().toStdString()
                                  : (problem.empty() ? "the PNG encoder failed" : problem));
    }
    if (!file.commit())
        FailWriting(fileName, file.errorString().toStdString());
    return true;
}

} // namespace lumora::cli
