#pragma once
// Runs the stereogram algorithm over a whole picture: the part of the
// render pipeline between the finished depth map and tile bitmap and the
// finished output. The rows are computed on every core; the result does
// not depend on the number of threads.

#include <functional>
#include <memory>

namespace lumora {

class Algorithmus;
struct RenderOptions;
class TPixelEngine;
class TPixelEngine256;

// Called after each memory row with its number (0 .. H - 1).
using RowProgress = std::function<void(int row)>;
// Asked between rows: true stops the render.
using RenderCancelled = std::function<bool()>;

struct RowRun
{
    // Threads that compute rows, the calling one among them; 0 takes one
    // per core for a large picture and the calling thread alone for a
    // small one.
    int Threads = 0;
    // Both are called on the calling thread only, the progress for every
    // row in order from the bottom up, whichever thread computed it.
    RowProgress Progress;
    RenderCancelled Cancelled;
};

// Computes every row of the prepared algorithm into output. Answers false
// when the run was cancelled; output is then only partly written. Throws
// LumoraError when the buffers do not fit the prepared render.
bool RenderRows(const Algorithmus& algorithm, const TPixelEngine256& depthMap,
                const TPixelEngine& tileBitmap, TPixelEngine& output, const RowRun& run = {});

// The threads a run of `requested` threads (0: one per core) uses for a
// picture of `rows` rows.
int RowThreadCount(int requested, int rows);

// Inverts the depth map in place for a cross-eye render, prepares the
// algorithm and computes every row, bottom row first. The depth map must be
// W x H and the tile bitmap Tw x anything; throws LumoraError otherwise.
std::unique_ptr<TPixelEngine> RenderStereogramRows(const RenderOptions& options,
                                                   TPixelEngine256& depthMap,
                                                   const TPixelEngine& tileBitmap,
                                                   const RowProgress& progress = {},
                                                   int threads = 0);

} // namespace lumora
