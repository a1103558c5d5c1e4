#include "rendering/stereogram_render.h"

#include "common/lumora_error.h"
#include "rendering/algorithmus.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"
#include "rendering/render_options.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

namespace lumora {

namespace {

// Rows are handed out in chunks of about this many positions: enough work
// per chunk that handing it out costs nothing, small enough that the
// threads finish together and the progress moves smoothly.
constexpr int kPositionsPerChunk = 16384;
// Below this many positions a picture is done before a second thread has
// started: one per core is taken only for larger ones.
constexpr int64_t kPositionsForThreads = int64_t(1) << 20;
// How long the calling thread waits for the other threads before it asks
// again whether the render is cancelled.
constexpr std::chrono::milliseconds kReportInterval{20};

// Hands out chunks of rows from the bottom up and counts the rows finished
// from the bottom without a gap, which the calling thread reports in order.
class RowChunks
{
public:
    RowChunks(int rows, int rowsPerChunk)
        : rows_(rows), rowsPerChunk_(rowsPerChunk),
          finished_(static_cast<size_t>((rows + rowsPerChunk - 1) / rowsPerChunk), false)
    {
    }

    int ChunkCount() const { return static_cast<int>(finished_.size()); }

    // The next chunk's rows [first, end), or false when none is left or the
    // run has stopped.
    bool Claim(int& first, int& end)
    {
        if (stopped_.load(std::memory_order_relaxed))
            return false;
        const int chunk = next_.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= ChunkCount())
            return false;
        first = chunk * rowsPerChunk_;
        end = std::min(rows_, first + rowsPerChunk_);
        return true;
    }

    void Finish(int first)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_[static_cast<size_t>(first / rowsPerChunk_)] = true;
            while (gapless_ < ChunkCount() && finished_[static_cast<size_t>(gapless_)])
                ++gapless_;
        }
        changed_.notify_one();
    }

    int FinishedRows()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return FinishedRowsLocked();
    }

    // Waits a moment for more than `known` finished rows; answers the
    // finished rows either way.
    int WaitBeyond(int known)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, kReportInterval,
                          [&] { return FinishedRowsLocked() > known || failure_; });
        return FinishedRowsLocked();
    }

    void Stop() { stopped_.store(true, std::memory_order_relaxed); }

    void Fail(std::exception_ptr failure)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_)
                failure_ = std::move(failure);
        }
        Stop();
        changed_.notify_one();
    }

    bool Failed()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failure_ != nullptr;
    }

    void RethrowFailure()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    int FinishedRowsLocked() const { return std::min(rows_, gapless_ * rowsPerChunk_); }

    const int rows_;
    const int rowsPerChunk_;
    std::atomic<int> next_{0};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> finished_;
    int gapless_ = 0;
    std::exception_ptr failure_;
};

// The buffers one run works on.
struct RowJob
{
    const Algorithmus& algorithm;
    const TPixelEngine256& depthMap;
    const TPixelEngine& tileBitmap;
    TPixelEngine& output;
    RowChunks& chunks;

    // Computes the next chunk; false when none is left.
    bool ComputeChunk(Algorithmus::RowStorage& storage) const
    {
        int first = 0, end = 0;
        if (!chunks.Claim(first, end))
            return false;
        for (int r = first; r < end; ++r)
            algorithm.RenderRowWith(storage, r, depthMap, tileBitmap, output);
        chunks.Finish(first);
        return true;
    }

    // A pool thread's share: chunks until none is left.
    void ComputeChunks() const noexcept
    {
        try {
            Algorithmus::RowStorage storage;
            while (ComputeChunk(storage)) {
            }
        } catch (...) {
            chunks.Fail(std::current_exception());
        }
    }
};

// Stops the other threads on every way out of the run, before the pool
// waits for them.
class StopOnExit
{
public:
    explicit StopOnExit(RowChunks& chunks) : chunks_(chunks) {}
    ~StopOnExit() { chunks_.Stop(); }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

private:
    RowChunks& chunks_;
};

} // namespace

int RowThreadCount(int requested, int rows)
{
    const int threads = requested > 0 ? requested : QThread::idealThreadCount();
    return std::clamp(threads, 1, std::max(1, rows));
}

bool RenderRows(const Algorithmus& algorithm, const TPixelEngine256& depthMap,
                const TPixelEngine& tileBitmap, TPixelEngine& output, const RowRun& run)
{
    algorithm.CheckBuffers(depthMap, tileBitmap, output);
    const int h = algorithm.Height();
    const int rowsPerChunk =
        std::max(1, kPositionsPerChunk / std::max(1, algorithm.PositionsPerRow()));
    RowChunks chunks(h, rowsPerChunk);
    const RowJob job{algorithm, depthMap, tileBitmap, output, chunks};
    const bool small = static_cast<int64_t>(algorithm.PositionsPerRow()) * h < kPositionsForThreads;
    const int threads = run.Threads == 0 && small
                            ? 1
                            : std::min(RowThreadCount(run.Threads, h), chunks.ChunkCount());

    // The pool is declared after the chunks and the job it works on, so its
    // end waits for its threads before those go.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, threads - 1));
    const StopOnExit stopOnExit(chunks);
    for (int i = 1; i < threads; ++i)
        pool.start([&job] { job.ComputeChunks(); });

    Algorithmus::RowStorage storage;
    int reported = 0;
    bool cancelled = false;
    while (reported < h) {
        const bool computed = job.ComputeChunk(storage);
        if (chunks.Failed())
            break;
        const int finished = computed ? chunks.FinishedRows() : chunks.WaitBeyond(reported);
        for (; reported < finished; ++reported)
            if (run.Progress)
                run.Progress(reported);
        if (run.Cancelled && run.Cancelled()) {
            cancelled = true;
            break;
        }
    }
    chunks.Stop();
    pool.waitForDone();
    chunks.RethrowFailure();
    return !cancelled;
}

std::unique_ptr<TPixelEngine> RenderStereogramRows(const RenderOptions& options,
                                                   TPixelEngine256& depthMap,
                                                   const TPixelEngine& tileBitmap,
                                                   const RowProgress& progress, int threads)
{
    const int w = options.RenderOptions_RenderWidth;
    const int h = options.RenderOptions_RenderHeight;
    if (depthMap.Width() != w || depthMap.Height() != h)
        throw LumoraError("The depth map does not have the render size.");
    if (!options.RenderOptions_Settings_Divergenz)
        depthMap.Invert();
    Algorithmus algorithm;
    algorithm.PrepareRender(options, tileBitmap);
    algorithm.BuildSeparationTable();
    auto output = TPixelEngine::ForOverwrite(w, h);
    RowRun run;
    run.Threads = threads;
    run.Progress = progress;
    RenderRows(algorithm, depthMap, tileBitmap, *output, run);
    return output;
}

} // namespace lumora
