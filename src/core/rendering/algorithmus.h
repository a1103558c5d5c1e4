#pragma once
// The stereogram algorithm: constraint linking of the two eyes' positions
// per row, colouring outward from a start column, oversampling and
// averaging down. PrepareRender, BuildSeparationTable, then RenderRow for
// every memory row from the bottom up.

#include "rendering/render_options.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumora {

class TPixelEngine;
class TPixelEngine256;

class Algorithmus
{
public:
    static constexpr int kLevels = 256;

    // Derives the render's values from the options and the tile bitmap.
    // Throws LumoraError for a tile bitmap without pixels or a render width
    // beyond what the per-row storage is meant for.
    void PrepareRender(const RenderOptions& options, const TPixelEngine& tileBitmap);
    void BuildSeparationTable();
    // Computes memory row r of the output from memory row r of the depth
    // map (both W wide) and the tile bitmap given to PrepareRender.
    void RenderRow(int r, const TPixelEngine256& depthMap, const TPixelEngine& tileBitmap,
                   TPixelEngine& output);

    // The working storage of one row. Rows share nothing else, so threads
    // compute rows side by side, each with storage of its own.
    struct RowStorage
    {
        std::vector<int32_t> linkLeft;
        std::vector<int32_t> linkRight;
        std::vector<uint32_t> colours;
    };
    // Throws LumoraError unless the buffers fit the prepared render.
    void CheckBuffers(const TPixelEngine256& depthMap, const TPixelEngine& tileBitmap,
                      const TPixelEngine& output) const;
    // RenderRow with the caller's storage, for buffers CheckBuffers passed;
    // sizes the storage on its first use.
    void RenderRowWith(RowStorage& storage, int r, const TPixelEngine256& depthMap,
                       const TPixelEngine& tileBitmap, TPixelEngine& output) const;
    int Height() const { return h_; }

    // The derived values, for the pipeline and for tests.
    int Oversampling() const { return os_; }
    int PositionsPerRow() const { return wos_; }
    int64_t EyeDistance() const { return d_; }
    int64_t EyeSeparation() const { return e_; }
    int64_t FarDistance() const { return far_; }
    int64_t NearDistance() const { return near_; }
    int Start() const { return start_; }
    int Phase() const { return phase_; }
    int VerticalShift() const { return vshift_; }
    int32_t Separation(int level) const { return separation_[static_cast<size_t>(level)]; }

    // The link relation of the last row RenderRow computed (entry x = x: no
    // partner).
    const int32_t* LinkLeft() const { return storage_.linkLeft.data(); }
    const int32_t* LinkRight() const { return storage_.linkRight.data(); }

    // The depth level a depth byte is looked up at.
    static int LevelOfDepth(uint8_t d);
    // Averages groups of os colours (0x00BBGGRR) into w pixels (blue,
    // green, red), each channel sum divided by os with truncation.
    static void AverageDown(const uint32_t* colours, int os, int w, uint8_t* outputRow);

    // The largest row the dialogs allow: 10000 pixels at factor 10.
    static constexpr int kMaxPositions = 100000;

private:
    size_t StorageSize() const;
    void LinkRow(const uint8_t* depthRow, int32_t* linkLeft, int32_t* linkRight) const;
    // With WritesOutput (factor 1) the passes also write each position's
    // pixel into outputRow.
    template <bool WritesOutput>
    void ColourRightward(const TPixelEngine& tile, int r, const int32_t* linkLeft,
                         uint32_t* colours, uint8_t* outputRow) const;
    template <bool WritesOutput>
    void ColourLeftward(const TPixelEngine& tile, int r, const int32_t* linkRight,
                        uint32_t* colours, uint8_t* outputRow) const;
    const uint8_t* TileRowFor(const TPixelEngine& tile, int r, int k) const;

    int w_ = 0;
    int h_ = 0;
    int os_ = 1;
    int wos_ = 0;
    int tos_ = 0;
    int tileH_ = 0;
    int64_t d_ = 0;
    int64_t e_ = 0;
    int64_t eos_ = 0;
    int64_t far_ = 0;
    int64_t near_ = 0;
    int start_ = 0;
    int phase_ = 0;
    int vshift_ = 0;
    std::array<int32_t, kLevels> separation_{};
    std::array<int32_t, kLevels> separationOfDepth_{}; // by depth byte
    std::array<int32_t, kLevels> halfSeparationOfDepth_{};
    std::vector<int32_t> tileColumnOffset_; // byte offset of tile column, by x mod Tos
    // RenderRow's storage, sized once for the largest row of the render.
    RowStorage storage_;
};

} // namespace lumora
