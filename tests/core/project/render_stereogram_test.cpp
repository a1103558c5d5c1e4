// The render pipeline on a whole project: its steps in order with their
// progress, the same rows as the algorithm run by hand, the cross-eye
// inversion, the replacement of the previous stereogram, the flags, and the
// refusals.
#include "afterburner/tool_ab_border_simple.h"
#include "common/lumora_error.h"
#include "common/random_generator.h"
#include "depthmap/depth_composition.h"
#include "project/render_stereogram.h"
#include "project_test_support.h"
#include "rendering/lumo_pixelengine256.h"
#include "rendering/stereogram_render.h"
#include "tilemap/tile_random_source.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::BuildSmallProject;
using test::CopyOf;
using test::EventLog;
using test::SamePixels;

// Each call makes a fresh generator and tile source from the seed, so equal seeds give equal
// tiles. The result is RenderStereogram's: false when a cancel stopped the run.
bool Render(Project& project, uint32_t seed, RenderProgress* progress = nullptr)
{
    RandomGenerator generator;
    TileRandomSource random(generator, seed);
    return RenderStereogram(project, random, progress);
}

TEST(RenderStereogram, RunsItsStepsInOrderWithTheProgress)
{
    Project project;
    BuildSmallProject(project, 120, 90);
    // The same log serves as the project's observer, the afterburner's interface and the progress,
    // so all of their events fall into one list in order.
    EventLog log(project);
    project.SetObserver(&log);
    project.Afterburner.SetUi(&log);
    Render(project, 7, &log);
    // Begin announces the last row, 89 for a height of 90. Steps 0 to 2 follow, then the rows, the
    // afterburner composition, the end of the progress, the flags and the resize.
    const std::vector<std::string> expected = {
        "begin 89", "step 0",   "step 1", "step 2",
        "rows",     "composed", "end",    "flags rendered modified",
        "resize"};
    EXPECT_EQ(log.events, expected);
    ASSERT_EQ(log.rows.size(), 90u);
    // One report comes for each row, in order, from 0 to 89.
    for (int r = 0; r < 90; ++r)
        EXPECT_EQ(log.rows[static_cast<size_t>(r)], r);
    EXPECT_EQ(log.rows.back(), 89); // the bar ends at H - 1
}

TEST(RenderStereogram, GivesTheRowsOfTheAlgorithmOnTheComposedDepthAndTile)
{
    const struct
    {
        int32_t width, height, tileWidth, quality, direction;
        bool parallel;
    } cases[] = {
        {150, 100, 40, 0, 2, true},
        {97, 61, 57, 2, 1, true},
        {200, 50, 90, 1, 3, false},
        {64, 64, 100, 0, 2, true}, // a tile wider than the picture
    };
    for (const auto& c : cases) {
        Project project;
        BuildSmallProject(project, c.width, c.height);
        project.Options.RenderOptions_Tile_Width = c.tileWidth;
        project.Options.RenderOptions_Settings_quality = c.quality;
        project.Options.RenderOptions_Settings_renderdirection = c.direction;
        project.Options.RenderOptions_Settings_Divergenz = c.parallel;
        Render(project, 11);
        ASSERT_TRUE(project.Afterburner.HasStereogram());

        // The same render by hand: composition, a tile bitmap of the tile
        // width generated with the same seed, the rows.
        TPixelEngine256 depth(c.width, c.height);
        // The same composition the render does: the depth objects drawn into an 8-bit buffer of
        // the picture size.
        Generate_VorlageBitm(project.Depth, &depth, c.width, c.height);
        TPixelEngine tile(c.tileWidth, c.height);
        RandomGenerator generator;
        TileRandomSource random(generator, 11);
        // The tile is generated with the same seed, 11, so it matches the tile the render made.
        project.Tiles.Generate_KachelBitm(project.Options, &tile, random);
        const auto expected = RenderStereogramRows(project.Options, depth, tile);
        EXPECT_TRUE(SamePixels(*project.Afterburner.CleanStereogram(), *expected)) << c.width;
        // With no afterburner objects the composed picture is the stereogram.
        EXPECT_TRUE(SamePixels(*project.Afterburner.Picture(), *expected)) << c.width;
    }
}

TEST(RenderStereogram, CrossEyeRendersWhiteObjectsAsIfTheyWereBlack)
{
    // Cross-eye: white objects over a black background. Parallel: black
    // objects over a white background. The inversion makes them one render.
    Project crossEye;
    // As in the comment above, 255 and 0 give white objects over black; Divergenz false selects
    // cross-eye.
    BuildSmallProject(crossEye, 120, 90, 255, 0);
    crossEye.Options.RenderOptions_Settings_Divergenz = false;
    Render(crossEye, 3);

    Project parallel;
    BuildSmallProject(parallel, 120, 90, 0, 255);
    Render(parallel, 3);
    // Both render with seed 3, so only the scene and the eye setting differ.
    EXPECT_TRUE(SamePixels(*crossEye.Afterburner.CleanStereogram(),
                           *parallel.Afterburner.CleanStereogram()));

    // And the reverse: the white scene rendered for parallel eyes differs.
    Project whiteParallel;
    BuildSmallProject(whiteParallel, 120, 90, 255, 0);
    Render(whiteParallel, 3);
    EXPECT_FALSE(SamePixels(*crossEye.Afterburner.CleanStereogram(),
                            *whiteParallel.Afterburner.CleanStereogram()));
}

TEST(RenderStereogram, ASecondRenderReplacesTheStereogramAndAppliesTheObjectsAgain)
{
    Project project;
    BuildSmallProject(project, 120, 90);
    Render(project, 1);
    // Copied now, because the second render may reuse or replace this buffer.
    const auto first = CopyOf(*project.Afterburner.CleanStereogram());
    Tool_ab_border_simple border;
    border.ColourRed = 255;
    // A red border on the top side only, added after the first render.
    border.SideBottom = border.SideLeft = border.SideRight = 0;
    ASSERT_TRUE(project.AfBu_Add(border));

    project.Options.RenderOptions_RenderWidth = 160;
    // The width grows from 120 to 160, and the seed changes, so the new stereogram differs in size
    // and in pixels.
    Render(project, 2);
    const TPixelEngine& clean = *project.Afterburner.CleanStereogram();
    const TPixelEngine& picture = *project.Afterburner.Picture();
    EXPECT_EQ(clean.Width(), 160);
    EXPECT_EQ(picture.Width(), 160);
    EXPECT_FALSE(SamePixels(clean, *first));
    // The border on the new picture, over its full width; below it the new
    // stereogram.
    EXPECT_EQ(picture.Pixel(159, 9), MakeColour(255, 0, 0));
    EXPECT_EQ(picture.Pixel(80, 10), clean.Pixel(80, 10));
    // The clean stereogram never carries the border; only the picture does.
    EXPECT_NE(clean.Pixel(159, 9), MakeColour(255, 0, 0));
}

TEST(RenderStereogram, ARenderOfTheSameSizeGivesWhatAFreshProjectGives)
{
    // The second render writes into the memory of the first: nothing of
    // the first may show through, in the stereogram or in the picture.
    Project reused;
    BuildSmallProject(reused, 120, 90);
    ASSERT_TRUE(reused.AfBu_Add(Tool_ab_border_simple()));
    Render(reused, 1);
    // The first depth object changes between the two renders, just as the fresh project has it
    // before its single render.
    reused.Depth.At(0)->Depth = 60;
    Render(reused, 2);

    Project fresh;
    BuildSmallProject(fresh, 120, 90);
    ASSERT_TRUE(fresh.AfBu_Add(Tool_ab_border_simple()));
    fresh.Depth.At(0)->Depth = 60;
    Render(fresh, 2);
    // Equal pixels here show that no stale rows of the first render remain in the reused buffers.
    EXPECT_TRUE(
        SamePixels(*reused.Afterburner.CleanStereogram(), *fresh.Afterburner.CleanStereogram()));
    EXPECT_TRUE(SamePixels(*reused.Afterburner.Picture(), *fresh.Afterburner.Picture()));
}

TEST(RenderStereogram, AfterARenderTheStereogramIsUpToDateAndTheProjectModified)
{
    Project project;
    BuildSmallProject(project);
    // Whatever these flags set, a successful render leaves the project rendered, modified and up
    // to date.
    project.SetFlags(false, false, true);
    Render(project, 5);
    EXPECT_TRUE(project.Rendered());
    EXPECT_TRUE(project.Modified());
    EXPECT_FALSE(project.OutOfDate());
}

TEST(RenderStereogram, RefusesWithoutATileObjectAndChangesNothing)
{
    Project project;
    BuildSmallProject(project);
    Render(project, 5);
    // Kept in order to show that the refused render leaves the old stereogram untouched.
    const auto before = CopyOf(*project.Afterburner.CleanStereogram());
    // The tile object is gone, so the render must refuse with a message that mentions "tile".
    project.ResetTiles();
    project.SetFlags(true, false, true);
    EventLog log(project);
    try {
        Render(project, 5, &log);
        FAIL() << "rendered without a tile";
    } catch (const LumoraError& e) {
        EXPECT_NE(std::string(e.what()).find("tile"), std::string::npos) << e.what();
    }
    // Not even "begin" was logged: the refusal comes before the progress starts.
    EXPECT_TRUE(log.events.empty());
    ASSERT_TRUE(project.Afterburner.HasStereogram());
    EXPECT_TRUE(SamePixels(*project.Afterburner.CleanStereogram(), *before));
    // The flags keep the values set above.
    EXPECT_FALSE(project.Modified());
    EXPECT_TRUE(project.OutOfDate());
}

TEST(RenderStereogram, RefusesRenderOptionsOutsideTheDialogRanges)
{
    // Each case breaks one dimension: a zero side, a width of 10001, or a tile width that is zero
    // or negative.
    const struct
    {
        const char* name;
        int32_t width, height, tileWidth;
    } cases[] = {
        {"width 0", 0, 90, 40},
        {"height 0", 120, 0, 40},
        {"width 10001", 10001, 90, 40},
        {"tile width 0", 120, 90, 0},
        {"negative tile width", 120, 90, -5},
    };
    for (const auto& c : cases) {
        Project project;
        BuildSmallProject(project);
        project.Options.RenderOptions_RenderWidth = c.width;
        project.Options.RenderOptions_RenderHeight = c.height;
        project.Options.RenderOptions_Tile_Width = c.tileWidth;
        EXPECT_THROW(Render(project, 1), LumoraError) << c.name;
        // A refused first render leaves the project unrendered.
        EXPECT_FALSE(project.Rendered()) << c.name;
    }
}

// A depth object whose drawing fails, as a damaged picture could.
class FailingObject : public Tool_dm
{
public:
    FailingObject() : Tool_dm(1, 99) {}
    // Drawing this object always throws, so composing the depth map fails.
    void Render(TPixelEngine256&, int32_t, int32_t, int32_t, int32_t) override
    {
        throw LumoraError("cannot draw");
    }
};

TEST(RenderStereogram, AFailedRenderEndsTheProgressAndLeavesTheFlags)
{
    Project project;
    BuildSmallProject(project);
    Render(project, 5);
    // Appended after a successful render, so a stereogram exists before the failing run.
    project.Depth.Append(std::make_unique<FailingObject>());
    project.SetFlags(true, false, true);
    EventLog log(project);
    project.SetObserver(&log);
    EXPECT_THROW(Render(project, 5, &log), LumoraError);
    // The progress still ends after the failure, and no step is reported.
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin 89", "end"}));
    // Unlike a refusal or a cancel, the failure leaves no stereogram behind.
    EXPECT_FALSE(project.Afterburner.HasStereogram());
    EXPECT_TRUE(project.OutOfDate());
    EXPECT_FALSE(project.Modified());
}

// The progress's cancel, pressed after a given step or after a given
// number of rows.
class CancellingLog : public EventLog
{
public:
    CancellingLog(Project& project, int stepsBeforeCancel, int rowsBeforeCancel)
        : EventLog(project), steps_(stepsBeforeCancel), rows_(rowsBeforeCancel)
    {
    }
    // Cancels once more steps than steps_ have been logged, or, after all three steps, once rows_
    // rows have been logged. For example, steps_ = 1 cancels as soon as "step 1" is logged,
    // because the count is then 2. With steps_ = 3 only the rows can cancel.
    bool CancelRequested() override
    {
        int steps = 0;
        for (const std::string& e : events)
            steps += e.rfind("step", 0) == 0 ? 1 : 0;
        const bool cancel =
            steps > steps_ || (steps == 3 && static_cast<int>(rows.size()) >= rows_);
        // Repeated queries log "cancel" only once while no other event follows it.
        if (cancel && (events.empty() || events.back() != "cancel"))
            events.push_back("cancel");
        return cancel;
    }

private:
    int steps_;
    int rows_;
};

TEST(RenderStereogram, ACancelledRenderKeepsTheStereogramThePictureAndTheFlags)
{
    const struct
    {
        const char* name;
        int steps, rows;
    } cases[] = {
        {"after the depth map", 0, 0},
        {"after the tile bitmap", 1, 0},
        {"after the preparation", 2, 0},
        {"among the rows", 3, 30},
    };
    for (const auto& c : cases) {
        Project project;
        BuildSmallProject(project, 120, 90);
        Tool_ab_border_simple border;
        border.ColourRed = 255;
        ASSERT_TRUE(project.AfBu_Add(border));
        // The first render, with the border, sets up the stereogram, the picture and the pointers
        // kept below.
        ASSERT_TRUE(Render(project, 1));
        project.SetFlags(true, false, true); // saved since, and edited
        // The pointers are kept so the test can check that the same buffers survive, not just
        // equal pixels.
        const TPixelEngine* cleanBefore = project.Afterburner.CleanStereogram();
        const TPixelEngine* pictureBefore = project.Afterburner.Picture();
        const auto clean = CopyOf(*cleanBefore);
        const auto picture = CopyOf(*pictureBefore);

        // A changed quality and seed, so a completed second render would differ from the first.
        project.Options.RenderOptions_Settings_quality = 2;
        CancellingLog log(project, c.steps, c.rows);
        project.SetObserver(&log);
        EXPECT_FALSE(Render(project, 2, &log)) << c.name;
        project.SetObserver(nullptr);
        ASSERT_GE(log.events.size(), 2u) << c.name;
        // The cancel is the last thing asked before the progress ends.
        EXPECT_EQ(log.events[log.events.size() - 2], "cancel") << c.name;
        EXPECT_EQ(log.events.back(), "end") << c.name;
        if (c.steps == 3) {
            // Rows 0 to 29 came before the cancel, so the run stopped before the 90th row.
            EXPECT_GE(log.rows.size(), 30u) << c.name;
            EXPECT_LT(log.rows.size(), 90u) << c.name;
        }
        EXPECT_EQ(project.Afterburner.CleanStereogram(), cleanBefore) << c.name;
        EXPECT_EQ(project.Afterburner.Picture(), pictureBefore) << c.name;
        EXPECT_TRUE(SamePixels(*cleanBefore, *clean)) << c.name;
        EXPECT_TRUE(SamePixels(*pictureBefore, *picture)) << c.name;
        EXPECT_TRUE(project.Rendered()) << c.name;
        EXPECT_TRUE(project.OutOfDate()) << c.name;
        EXPECT_FALSE(project.Modified()) << c.name;

        // Rendered again without a cancel, the new stereogram replaces it.
        EXPECT_TRUE(Render(project, 2));
        EXPECT_FALSE(project.OutOfDate()) << c.name;
        EXPECT_FALSE(SamePixels(*project.Afterburner.CleanStereogram(), *clean)) << c.name;
    }
}

TEST(RenderStereogram, ACancelledFirstRenderLeavesTheProjectUnrendered)
{
    Project project;
    BuildSmallProject(project, 120, 90);
    // Cancelled after all three steps and 10 rows of the very first render.
    CancellingLog log(project, 3, 10);
    project.SetObserver(&log);
    EXPECT_FALSE(Render(project, 3, &log));
    project.SetObserver(nullptr);
    EXPECT_FALSE(project.Afterburner.HasStereogram());
    EXPECT_FALSE(project.Rendered());
    EXPECT_EQ(log.events.back(), "end");
}

} // namespace
} // namespace lumora
