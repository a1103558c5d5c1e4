// The rows of a render computed on several threads: the same bytes as on
// one thread (and as the plain form) for every quality, direction and size,
// the progress in order on the calling thread, and cancelling between rows.
#include "algorithmus_reference.h"
#include "common/lumora_error.h"
#include "rendering/algorithmus.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"
#include "rendering/stereogram_render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <thread>

namespace lumora {
namespace {

struct RandomScene
{
    RenderOptions options;
    std::unique_ptr<TPixelEngine256> depth;
    std::unique_ptr<TPixelEngine> tile;
};

// A random render: size, resolution, geometry, quality, direction, a depth
// map of flat patches and noise, and a noise tile.
RandomScene MakeRandomScene(std::mt19937& random, int quality, int direction, int maxWidth,
                            int maxHeight)
{
    // pick draws from the shared generator with both ends included, so the order of the calls
    // fixes the whole scene for a given seed; adding or moving a pick changes every scene after
    // it.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    RenderOptions o;
    o.RenderOptions_RenderWidth = pick(1, maxWidth);
    o.RenderOptions_RenderHeight = pick(1, maxHeight);
    o.RenderOptions_RenderDPI = pick(2, 150);
    o.RenderOptions_Settings_quality = quality;
    o.RenderOptions_Settings_renderdirection = direction;
    // The custom direction can reach 20 past maxWidth, so values beyond the picture's width are
    // drawn too.
    o.RenderOptions_Settings_customrenderdirection = pick(0, maxWidth + 20);
    o.RenderOptions_Settings_AugeScreen = pick(1, 40);
    o.RenderOptions_Settings_max3dtiefe = pick(1, 40);
    o.RenderOptions_Settings_min3dtiefe = pick(1, 40);
    const int w = o.RenderOptions_RenderWidth, h = o.RenderOptions_RenderHeight;
    // The tile's size is drawn apart from the picture's, so it can be wider or narrower than the
    // render.
    const int tileWidth = pick(1, 120), tileHeight = pick(1, 40);
    RandomScene scene{o, std::make_unique<TPixelEngine256>(w, h),
                      std::make_unique<TPixelEngine>(tileWidth, tileHeight)};
    // Each row starts on a level. About one pixel in 16 switches to a new level, which makes the
    // flat patches. About one in 10 takes a single random value, which is the noise. The level
    // itself stays.
    for (int r = 0; r < h; ++r) {
        int level = pick(0, 255);
        for (int x = 0; x < w; ++x) {
            if (pick(0, 15) == 0)
                level = pick(0, 255);
            scene.depth->Row(r)[x] = static_cast<uint8_t>(pick(0, 9) == 0 ? pick(0, 255) : level);
        }
    }
    // The tile is filled with three bytes per pixel, the layout the comparison with the plain form
    // also counts (3 * Width).
    for (int r = 0; r < tileHeight; ++r)
        for (int x = 0; x < 3 * tileWidth; ++x)
            scene.tile->Row(r)[x] = static_cast<uint8_t>(pick(0, 255));
    return scene;
}

// Whole strides are compared, so any bytes after the last pixel of a row must match too. The sizes
// are checked first so that Row and Stride of both refer to the same shape.
bool SameRows(const TPixelEngine& a, const TPixelEngine& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int r = 0; r < a.Height(); ++r)
        if (std::memcmp(a.Row(r), b.Row(r), static_cast<size_t>(a.Stride())) != 0)
            return false;
    return true;
}

std::unique_ptr<TPixelEngine> RenderOn(const RandomScene& scene, const Algorithmus& algorithm,
                                       int threads)
{
    // EXPECT_TRUE is used instead of ASSERT_TRUE because gtest's ASSERT macros only work in
    // functions returning void. A failed render is reported and its picture still compared.
    auto output = TPixelEngine::ForOverwrite(scene.options.RenderOptions_RenderWidth,
                                             scene.options.RenderOptions_RenderHeight);
    RowRun run;
    run.Threads = threads;
    EXPECT_TRUE(RenderRows(algorithm, *scene.depth, *scene.tile, *output, run));
    return output;
}

struct QualityAndDirection
{
    int quality;
    int direction;
};

class ThreadedRows : public ::testing::TestWithParam<QualityAndDirection>
{
};

TEST_P(ThreadedRows, GiveTheBytesOfOneThreadAndOfThePlainForm)
{
    const QualityAndDirection c = GetParam();
    // The seed comes from the case, for example quality 3 direction 2 gives 1032, so every case
    // gets its own scenes and repeats them on each run.
    std::mt19937 random(static_cast<unsigned>(1000 + 10 * c.quality + c.direction));
    for (int trial = 0; trial < 6; ++trial) {
        // Tall and narrow pictures make many chunks of few rows, wide ones
        // chunks of a single row.
        const bool wide = trial % 2 == 1;
        // Narrow trials are at most 200 x 300, wide ones at most 1500 x 40.
        const RandomScene scene =
            MakeRandomScene(random, c.quality, c.direction, wide ? 1500 : 200, wide ? 40 : 300);
        // One prepared algorithm, readied by PrepareRender and then BuildSeparationTable as in
        // every test here, serves all thread counts. Any difference then comes from the splitting
        // of the rows alone.
        Algorithmus algorithm;
        algorithm.PrepareRender(scene.options, *scene.tile);
        algorithm.BuildSeparationTable();
        // The one-thread render is the baseline for both the threaded renders and the plain form.
        const auto single = RenderOn(scene, algorithm, 1);
        for (const int threads : {2, 3, 7})
            EXPECT_TRUE(SameRows(*RenderOn(scene, algorithm, threads), *single))
                << "trial " << trial << ", " << threads << " threads";

        // The reference writes each row on its own into plain, in row order.
        testing::ReferenceAlgorithm reference(scene.options, *scene.tile);
        TPixelEngine plain(scene.options.RenderOptions_RenderWidth,
                           scene.options.RenderOptions_RenderHeight);
        for (int r = 0; r < plain.Height(); ++r)
            reference.Row(r, *scene.depth, *scene.tile, plain);
        // Only 3 * Width bytes are compared here, not the stride, because plain and the render's
        // output come from different constructors. ASSERT ends the test at the first differing
        // row.
        for (int r = 0; r < plain.Height(); ++r)
            ASSERT_EQ(0, std::memcmp(single->Row(r), plain.Row(r),
                                     static_cast<size_t>(3 * plain.Width())))
                << "trial " << trial << " row " << r;
    }
}

std::vector<QualityAndDirection> EveryQualityAndDirection()
{
    std::vector<QualityAndDirection> cases;
    // Qualities 0 to 6 and directions 1 to 4 give 28 cases.
    for (int quality = 0; quality <= 6; ++quality)
        for (int direction = 1; direction <= 4; ++direction)
            cases.push_back({quality, direction});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryQuality, ThreadedRows,
                         ::testing::ValuesIn(EveryQualityAndDirection()),
                         [](const ::testing::TestParamInfo<QualityAndDirection>& info) {
                             // The name reads, for example, Quality3Direction2, so a failing case
                             // can be told from its name.
                             return "Quality" + std::to_string(info.param.quality) + "Direction" +
                                    std::to_string(info.param.direction);
                         });

RandomScene TallScene()
{
    std::mt19937 random(77);
    // The random draw still decides geometry, DPI and tile. Size and depth are then forced to 400
    // x 400 with a flat depth of 90, and the depth map is remade to match the new size.
    RandomScene scene = MakeRandomScene(random, 2, 2, 400, 400);
    scene.options.RenderOptions_RenderWidth = 400;
    scene.options.RenderOptions_RenderHeight = 400;
    scene.depth = std::make_unique<TPixelEngine256>(400, 400);
    scene.depth->Fill(90);
    return scene;
}

TEST(ThreadedRowsProgress, ReportsEveryRowInOrderOnTheCallingThread)
{
    const RandomScene scene = TallScene();
    Algorithmus algorithm;
    algorithm.PrepareRender(scene.options, *scene.tile);
    algorithm.BuildSeparationTable();
    TPixelEngine output(400, 400);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> rows;
    bool elsewhere = false;
    RowRun run;
    run.Threads = 4;
    // rows is not guarded against other threads. The lambda relies on running on the calling
    // thread, which elsewhere records.
    run.Progress = [&](int row) {
        rows.push_back(row);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    };
    ASSERT_TRUE(RenderRows(algorithm, *scene.depth, *scene.tile, output, run));
    EXPECT_FALSE(elsewhere);
    // Every one of the 400 rows is reported exactly once, in the order 0 to 399.
    ASSERT_EQ(rows.size(), 400u);
    for (int r = 0; r < 400; ++r)
        EXPECT_EQ(rows[static_cast<size_t>(r)], r);
}

TEST(ThreadedRowsProgress, ACancelStopsTheRowsAndIsAnswered)
{
    const RandomScene scene = TallScene();
    Algorithmus algorithm;
    algorithm.PrepareRender(scene.options, *scene.tile);
    algorithm.BuildSeparationTable();
    for (const int threads : {1, 2, 4}) {
        TPixelEngine output(400, 400);
        int reported = 0;
        RowRun run;
        run.Threads = threads;
        run.Progress = [&](int) { ++reported; };
        // Cancelled turns true once 50 rows have been reported, so any rows after that come only
        // from chunks already under way.
        run.Cancelled = [&] { return reported >= 50; };
        // A false result is the answer to the cancel.
        EXPECT_FALSE(RenderRows(algorithm, *scene.depth, *scene.tile, output, run)) << threads;
        EXPECT_GE(reported, 50) << threads;
        // Alone, the calling thread stops with the chunk it was on; other
        // threads may have finished the picture meanwhile.
        if (threads == 1)
            EXPECT_LT(reported, 100);
    }
}

TEST(ThreadedRowsProgress, BuffersThatDoNotFitAreRefusedBeforeAnyRow)
{
    const RandomScene scene = TallScene();
    Algorithmus algorithm;
    algorithm.PrepareRender(scene.options, *scene.tile);
    algorithm.BuildSeparationTable();
    // The output is one row shorter than the 400 x 400 depth map. The render must throw before
    // reporting any row.
    TPixelEngine shortOutput(400, 399);
    int reported = 0;
    RowRun run;
    run.Progress = [&](int) { ++reported; };
    EXPECT_THROW(RenderRows(algorithm, *scene.depth, *scene.tile, shortOutput, run), LumoraError);
    EXPECT_EQ(reported, 0);
}

TEST(ThreadedRowsProgress, ThreadCountFollowsTheRequestAndTheRows)
{
    // RowThreadCount(request, rows): a request is capped by the number of rows (8 for 2 rows gives
    // 2). Zero still gives at least one thread, and a negative request on one row gives 1.
    EXPECT_EQ(RowThreadCount(3, 100), 3);
    EXPECT_EQ(RowThreadCount(8, 2), 2);
    EXPECT_GE(RowThreadCount(0, 100), 1);
    EXPECT_EQ(RowThreadCount(-1, 1), 1);
}

} // namespace
} // namespace lumora
