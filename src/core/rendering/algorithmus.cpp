#include "rendering/algorithmus.h"

#include "common/lumora_error.h"
#include "common/numeric.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"

#include <algorithm>

namespace lumora {

namespace {

int StartColumn(int direction, int wos, int tos, int os, int customStart, int previous)
{
    switch (direction) {
    case 1:
        return 0;
    case 2:
        return (wos / 2) - (tos / 2);
    case 3:
        return wos - tos;
    case 4:
        return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(customStart) * os, wos));
    default:
        return previous;
    }
}

inline uint32_t ColourAt(const uint8_t* pixel)
{
    return static_cast<uint32_t>(pixel[2]) | (static_cast<uint32_t>(pixel[1]) << 8) |
           (static_cast<uint32_t>(pixel[0]) << 16);
}

// A colour 0x00BBGGRR as the bytes blue, green, red.
inline void WritePixel(uint8_t* pixel, uint32_t c)
{
    pixel[0] = static_cast<uint8_t>(c >> 16);
    pixel[1] = static_cast<uint8_t>(c >> 8);
    pixel[2] = static_cast<uint8_t>(c);
}

} // namespace

int Algorithmus::LevelOfDepth(uint8_t d)
{
    return static_cast<int>(Round((kLevels - 1) * (d / 256.0)));
}

void Algorithmus::PrepareRender(const RenderOptions& options, const TPixelEngine& tileBitmap)
{
    w_ = options.RenderOptions_RenderWidth;
    h_ = options.RenderOptions_RenderHeight;
    os_ = OversamplingFactor(options.RenderOptions_Settings_quality);
    const int dpi = options.RenderOptions_RenderDPI;
    if (w_ < 1 || h_ < 1 || dpi < 1)
        throw LumoraError("The render size and resolution must be at least 1.");
    if (static_cast<int64_t>(w_) * os_ > kMaxPositions)
        throw LumoraError("The render width is too large for the chosen quality.");
    wos_ = w_ * os_;
    d_ = Round(dpi * options.RenderOptions_Settings_AugeScreen);
    e_ = Round(dpi * 2.5);
    eos_ = e_ * os_;
    far_ = Round(dpi * options.RenderOptions_Settings_max3dtiefe);
    near_ = Round(options.RenderOptions_Settings_min3dtiefe) * dpi;
    tos_ = tileBitmap.Width() * os_;
    tileH_ = tileBitmap.Height();
    if (tos_ <= 0 || tileH_ <= 0)
        throw LumoraError("The tile map is empty: add a tile before rendering.");
    // A start outside the row (a tile wider than the render, or a custom
    // start beyond the width) is brought into 0 .. Wos.
    start_ = std::clamp(StartColumn(options.RenderOptions_Settings_renderdirection, wos_, tos_, os_,
                                    options.RenderOptions_Settings_customrenderdirection, start_),
                        0, wos_);
    phase_ = tos_ - (start_ % tos_);
    vshift_ = dpi / 16;

    tileColumnOffset_.resize(static_cast<size_t>(tos_));
    for (int c = 0; c < tos_; ++c)
        tileColumnOffset_[static_cast<size_t>(c)] = (c / os_) * 3;
}

void Algorithmus::BuildSeparationTable()
{
    for (int a = 0; a < kLevels; ++a) {
        const int64_t span = (far_ - near_) * a;
        const int64_t dist = Trunc(far_ - static_cast<double>(span) / kLevels);
        const int64_t denominator = dist + d_;
        separation_[static_cast<size_t>(a)] =
            denominator == 0
                ? 0
                : static_cast<int32_t>(Round(static_cast<double>(eos_ * dist) / denominator));
    }
    for (int d = 0; d < kLevels; ++d) {
        const int32_t s = separation_[static_cast<size_t>(LevelOfDepth(static_cast<uint8_t>(d)))];
        separationOfDepth_[static_cast<size_t>(d)] = s;
        halfSeparationOfDepth_[static_cast<size_t>(d)] = s / 2;
    }
    storage_ = RowStorage{};
    storage_.linkLeft.resize(StorageSize());
    storage_.linkRight.resize(StorageSize());
    storage_.colours.resize(StorageSize());
}

size_t Algorithmus::StorageSize() const
{
    return static_cast<size_t>(wos_) + 2;
}

void Algorithmus::CheckBuffers(const TPixelEngine256& depthMap, const TPixelEngine& tileBitmap,
                               const TPixelEngine& output) const
{
    if (depthMap.Width() < w_ || depthMap.Height() < h_ || output.Width() < w_ ||
        output.Height() < h_ || tileBitmap.Width() * os_ != tos_ || tileBitmap.Height() != tileH_)
        throw LumoraError("The render buffers do not match the render options.");
}

void Algorithmus::RenderRow(int r, const TPixelEngine256& depthMap, const TPixelEngine& tileBitmap,
                            TPixelEngine& output)
{
    if (r < 0 || r >= h_ || depthMap.Height() <= r || output.Height() <= r)
        throw LumoraError("The render buffers do not match the render options.");
    CheckBuffers(depthMap, tileBitmap, output);
    RenderRowWith(storage_, r, depthMap, tileBitmap, output);
}

void Algorithmus::RenderRowWith(RowStorage& storage, int r, const TPixelEngine256& depthMap,
                                const TPixelEngine& tileBitmap, TPixelEngine& output) const
{
    const size_t size = StorageSize();
    if (storage.linkLeft.size() < size) {
        storage.linkLeft.resize(size);
        storage.linkRight.resize(size);
        storage.colours.resize(size);
    }
    LinkRow(depthMap.Row(r), storage.linkLeft.data(), storage.linkRight.data());
    // At factor 1 the colouring passes write the output row themselves:
    // there is nothing to average.
    if (os_ == 1) {
        ColourRightward<true>(tileBitmap, r, storage.linkLeft.data(), storage.colours.data(),
                              output.Row(r));
        ColourLeftward<true>(tileBitmap, r, storage.linkRight.data(), storage.colours.data(),
                             output.Row(r));
        return;
    }
    ColourRightward<false>(tileBitmap, r, storage.linkLeft.data(), storage.colours.data(), nullptr);
    ColourLeftward<false>(tileBitmap, r, storage.linkRight.data(), storage.colours.data(), nullptr);
    AverageDown(storage.colours.data(), os_, w_, output.Row(r));
}

// The row loops take the members they use as locals and arguments: the
// link and colour arrays are int32 and uint32, which may alias the int
// members, and the compiler would reload those after every store.
namespace {

// The link pass over one row. A factor known at compile time (1) drops the
// loop over a pixel's positions.
template <int Os>
void LinkPositions(const uint8_t* depthRow, int w, int runtimeOs, int wos,
                   const int32_t* separationOfDepth, const int32_t* halfSeparationOfDepth,
                   int32_t* const linkLeft, int32_t* const linkRight)
{
    const int os = Os > 0 ? Os : runtimeOs;
    for (int x = 0; x < wos; ++x) {
        linkLeft[x] = x;
        linkRight[x] = x;
    }
    // One depth byte per pixel gives the separation of its os positions.
    for (int p = 0, x = 0; p < w; ++p) {
        const uint8_t d = depthRow[p];
        const int32_t s = separationOfDepth[d];
        int32_t left = x - halfSeparationOfDepth[d];
        int32_t right = left + s;
        for (const int end = x + os; x < end; ++x, ++left, ++right) {
            if (left < 0 || right >= wos)
                continue;
            bool visible = true;
            const int32_t partnerOfRight = linkLeft[right];
            if (partnerOfRight != right) {
                if (partnerOfRight < left) {
                    // The old link spans farther: the nearer point hides it.
                    linkRight[partnerOfRight] = partnerOfRight;
                    linkLeft[right] = right;
                } else {
                    visible = false;
                }
            }
            const int32_t partnerOfLeft = linkRight[left];
            if (partnerOfLeft != left) {
                if (partnerOfLeft > right) {
                    linkLeft[partnerOfLeft] = partnerOfLeft;
                    linkRight[left] = left;
                } else {
                    visible = false;
                }
            }
            if (visible) {
                linkLeft[right] = left;
                linkRight[left] = right;
            }
        }
    }
}

} // namespace

// The link step keeps its branches: in a real depth map nearly every
// position links freely, so they are well predicted, and a form without
// branches (selected values, stores sent to a spare entry) measured slower.
void Algorithmus::LinkRow(const uint8_t* depthRow, int32_t* const linkLeft,
                          int32_t* const linkRight) const
{
    if (os_ == 1)
        LinkPositions<1>(depthRow, w_, os_, wos_, separationOfDepth_.data(),
                         halfSeparationOfDepth_.data(), linkLeft, linkRight);
    else
        LinkPositions<0>(depthRow, w_, os_, wos_, separationOfDepth_.data(),
                         halfSeparationOfDepth_.data(), linkLeft, linkRight);
}

const uint8_t* Algorithmus::TileRowFor(const TPixelEngine& tile, int r, int k) const
{
    const int64_t row = (static_cast<int64_t>(r) + static_cast<int64_t>(k) * vshift_) % tileH_;
    return tile.Row(static_cast<int>(row));
}

template <bool WritesOutput>
void Algorithmus::ColourRightward(const TPixelEngine& tile, int r, const int32_t* const linkLeft,
                                  uint32_t* const colours, uint8_t* const outputRow) const
{
    const int32_t* const columnOffset = tileColumnOffset_.data();
    const int start = start_;
    const int wos = wos_;
    const int tos = tos_;
    int last = -10;
    int column = 0; // (x - start) mod Tos, the tile column before division by os
    int k = 0;      // (x - start) div Tos
    const uint8_t* tileRow = TileRowFor(tile, r, k);
    for (int x = start; x < wos; ++x) {
        const int32_t partner = linkLeft[x];
        uint32_t c;
        if (partner != x && partner >= start) {
            c = colours[partner];
            last = x;
        } else if (x - 1 == last) {
            c = colours[x - 1];
        } else {
            c = ColourAt(tileRow + columnOffset[column]);
        }
        colours[x] = c;
        if constexpr (WritesOutput)
            WritePixel(outputRow + 3 * x, c);
        if (++column == tos) {
            column = 0;
            tileRow = TileRowFor(tile, r, ++k);
        }
    }
}

template <bool WritesOutput>
void Algorithmus::ColourLeftward(const TPixelEngine& tile, int r, const int32_t* const linkRight,
                                 uint32_t* const colours, uint8_t* const outputRow) const
{
    const int32_t* const columnOffset = tileColumnOffset_.data();
    const int tos = tos_;
    int last = -10;
    // With distance d = start - x: the repetition is d div Tos + 1, and the
    // tile column (x - start) mod Tos is Tos - (d mod Tos), or 0.
    int q = 1 % tos;
    int k = 1 / tos + 1;
    const uint8_t* tileRow = TileRowFor(tile, r, k);
    for (int x = start_ - 1; x >= 0; --x) {
        const int32_t partner = linkRight[x];
        uint32_t c;
        if (partner != x) {
            c = colours[partner];
            last = x;
        } else if (x + 1 == last) {
            c = colours[x + 1];
        } else {
            const int column = q == 0 ? 0 : tos - q;
            c = ColourAt(tileRow + columnOffset[column]);
        }
        colours[x] = c;
        if constexpr (WritesOutput)
            WritePixel(outputRow + 3 * x, c);
        if (++q == tos) {
            q = 0;
            tileRow = TileRowFor(tile, r, ++k);
        }
    }
}

namespace {

// Red and blue are summed side by side in 16-bit lanes of one word: at most
// 10 x 255 per lane, so no lane spills into the next. A factor known at
// compile time turns the divisions into multiplications.
template <int Os>
void AverageGroups(const uint32_t* colours, int runtimeOs, int w, uint8_t* outputRow)
{
    const auto os = static_cast<uint32_t>(Os > 0 ? Os : runtimeOs);
    for (int p = 0; p < w; ++p) {
        uint32_t redBlue = 0, green = 0;
        for (uint32_t j = 0; j < os; ++j) {
            const uint32_t c = *colours++;
            redBlue += c & 0x00FF00FFu;
            green += (c >> 8) & 0xFFu;
        }
        outputRow[3 * p] = static_cast<uint8_t>((redBlue >> 16) / os);
        outputRow[3 * p + 1] = static_cast<uint8_t>(green / os);
        outputRow[3 * p + 2] = static_cast<uint8_t>((redBlue & 0xFFFFu) / os);
    }
}

} // namespace

void Algorithmus::AverageDown(const uint32_t* colours, int os, int w, uint8_t* outputRow)
{
    switch (os) {
    case 1:
        for (int p = 0; p < w; ++p) {
            const uint32_t c = colours[p];
            outputRow[3 * p] = static_cast<uint8_t>(c >> 16);
            outputRow[3 * p + 1] = static_cast<uint8_t>(c >> 8);
            outputRow[3 * p + 2] = static_cast<uint8_t>(c);
        }
        return;
    case 2:
        return AverageGroups<2>(colours, os, w, outputRow);
    case 4:
        return AverageGroups<4>(colours, os, w, outputRow);
    case 6:
        return AverageGroups<6>(colours, os, w, outputRow);
    case 10:
        return AverageGroups<10>(colours, os, w, outputRow);
    default:
        return AverageGroups<0>(colours, os, w, outputRow);
    }
}

} // namespace lumora
