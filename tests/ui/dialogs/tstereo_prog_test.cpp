// The render progress dialog during a real render of a small project: what
// the user sees after each report of the pipeline.
#include "common/random_generator.h"
#include "depthmap/tool_dm_rectangle.h"
#include "dialog_test_support.h"
#include "project/project.h"
#include "project/render_stereogram.h"
#include "tilemap/tile_random_source.h"
#include "tilemap/tile_tm_randomdot.h"
#include "ui/rendering/tstereo_prog.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumora {
namespace {

using test::Child;

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Installs itself as an event filter on the widget; it does not own the widget.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    // Returns the paints counted since the previous call and starts again from zero.
    int Take() { return std::exchange(count_, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        // Returning false lets every event, paint included, go on to the widget; the filter only
        // counts.
        return false;
    }

private:
    int count_ = 0;
};

// What the dialog showed right after one report.
struct Seen
{
    std::string Report;
    bool Visible;
    std::vector<bool> Ticks;
    int Maximum;
    int Position;
    QString Counter;
    std::vector<int> Paints; // since the report before: the three ticks, the bar
};

// Hands every report to the dialog and notes what it shows right after.
class WatchedProgress : public RenderProgress
{
public:
    explicit WatchedProgress(TStereo_Prog& dialog) : dialog_(dialog)
    {
        for (const char* name : {"VorlageErzeugenCheck", "KachelErzeugenCheck",
                                 "RenderingVorbereitenCheck", "RenderProgressBar"})
            painted_.push_back(std::make_unique<PaintCounter>(*Child<QWidget>(dialog_, name)));
    }

    void Begin(int maximum) override
    {
        // The dialog handles each report first, so Note sees its state after the report.
        dialog_.Begin(maximum);
        Note("begin");
    }
    void StepDone(RenderStep step) override
    {
        dialog_.StepDone(step);
        Note("step " + std::to_string(static_cast<int>(step)));
    }
    void SetPosition(int row) override
    {
        dialog_.SetPosition(row);
        Note("row " + std::to_string(row));
    }
    void End() override
    {
        dialog_.End();
        Note("end");
    }

    std::vector<Seen> seen;

private:
    void Note(std::string report)
    {
        // Reads the boxes, the bar and the row label, then takes the paint counts. Taking them
        // resets them, so each entry counts only the paints since the report before.
        const auto* bar = Child<QProgressBar>(dialog_, "RenderProgressBar");
        std::vector<bool> ticks;
        for (const char* name :
             {"VorlageErzeugenCheck", "KachelErzeugenCheck", "RenderingVorbereitenCheck"})
            ticks.push_back(Child<QCheckBox>(dialog_, name)->isChecked());
        std::vector<int> paints;
        for (const auto& counter : painted_)
            paints.push_back(counter->Take());
        seen.push_back({std::move(report), dialog_.isVisible(), ticks, bar->maximum(), bar->value(),
                        Child<QLabel>(dialog_, "RowCounterLabel")->text(), paints});
    }

    TStereo_Prog& dialog_;
    std::vector<std::unique_ptr<PaintCounter>> painted_;
};

void BuildSmallProject(Project& project, int width, int height)
{
    // A render size chosen by the caller, one rectangle of depth 180 and one random-dot tile.
    project.Options.RenderOptions_RenderWidth = width;
    project.Options.RenderOptions_RenderHeight = height;
    project.Options.RenderOptions_Tile_Width = 30;
    auto rectangle =
        std::make_unique<Tool_dm_Rectangle>(project.Depth.NewObjectId(), 100, 100, 300, 200);
    rectangle->Depth = 180;
    project.Depth.Append(std::move(rectangle));
    project.Tiles.Append(std::make_unique<Tile_tm_RandomDot>(20));
}

TEST(TStereo_Prog, TicksItsStepsAndCountsTheRowsOfARender)
{
    Project project;
    constexpr int kHeight = 40;
    BuildSmallProject(project, 80, kHeight);
    TStereo_Prog dialog;
    WatchedProgress progress(dialog);
    RandomGenerator generator;
    TileRandomSource random(generator, 5);
    RenderStereogram(project, random, &progress);

    // One begin, three steps, one report per row and one end: 1 + 3 + 40 + 1 = 45.
    ASSERT_EQ(progress.seen.size(), 1u + 3u + kHeight + 1u);
    const Seen& begin = progress.seen.front();
    EXPECT_EQ(begin.Report, "begin");
    EXPECT_TRUE(begin.Visible);
    EXPECT_EQ(begin.Ticks, (std::vector<bool>{false, false, false}));
    // The bar's maximum is the last row index, 39, so rows 0 to 39 fill it.
    EXPECT_EQ(begin.Maximum, kHeight - 1);
    EXPECT_EQ(begin.Position, 0);
    EXPECT_EQ(dialog.windowTitle(), QString("Rendering"));

    const std::vector<std::vector<bool>> ticksAfterSteps = {
        {true, false, false}, {true, true, false}, {true, true, true}};
    // Step k ticks box k and keeps the earlier ticks.
    for (size_t k = 0; k < 3; ++k) {
        const Seen& step = progress.seen[1 + k];
        EXPECT_EQ(step.Report, "step " + std::to_string(k));
        EXPECT_TRUE(step.Visible);
        EXPECT_EQ(step.Ticks, ticksAfterSteps[k]);
        // Painted before the render goes on: no event loop runs meanwhile.
        EXPECT_GE(step.Paints[k], 1);
    }
    for (int r = 0; r < kHeight; ++r) {
        const Seen& row = progress.seen[static_cast<size_t>(4 + r)];
        EXPECT_EQ(row.Report, "row " + std::to_string(r));
        EXPECT_EQ(row.Position, r);
        // The label shows the row and the last row index; at r = 5 it reads "5 / 39".
        EXPECT_EQ(row.Counter, QString("%1 / %2").arg(r).arg(kHeight - 1));
        EXPECT_TRUE(row.Visible);
        EXPECT_GE(row.Paints[3], 1); // the bar
    }
    const Seen& end = progress.seen.back();
    EXPECT_EQ(end.Report, "end");
    // End hides the dialog.
    EXPECT_FALSE(end.Visible);
    EXPECT_EQ(end.Position, kHeight - 1); // the bar ends at H - 1
    EXPECT_TRUE(project.Rendered());
}

TEST(TStereo_Prog, ASecondRenderStartsUnticked)
{
    Project project;
    BuildSmallProject(project, 60, 30);
    TStereo_Prog dialog;
    WatchedProgress progress(dialog);
    RandomGenerator generator;
    TileRandomSource random(generator, 9);
    RenderStereogram(project, random, &progress);
    // Clears the first render's notes, so the front entry is the second render's begin.
    progress.seen.clear();
    RenderStereogram(project, random, &progress);
    ASSERT_FALSE(progress.seen.empty());
    EXPECT_EQ(progress.seen.front().Ticks, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(progress.seen.front().Position, 0);
    // A height of 30 gives the last row index 29.
    EXPECT_EQ(progress.seen.front().Counter, QString("0 / 29"));
}

TEST(TStereo_Prog, TheUserCannotTickTheSteps)
{
    TStereo_Prog dialog;
    dialog.Begin(10);
    auto* box = Child<QCheckBox>(dialog, "KachelErzeugenCheck");
    // A real click on the box during a render leaves it unticked.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    dialog.End();
    EXPECT_FALSE(dialog.isVisible());
}

// The dialog as the render's progress, with the user pressing a key or
// clicking on it once the rows are under way.
class UserDuringRender : public RenderProgress
{
public:
    UserDuringRender(TStereo_Prog& dialog, std::function<void()> act)
        : dialog_(dialog), act_(std::move(act))
    {
    }
    void Begin(int maximum) override { dialog_.Begin(maximum); }
    void StepDone(RenderStep step) override { dialog_.StepDone(step); }
    void SetPosition(int row) override
    {
        dialog_.SetPosition(row);
        // rows counts the rows reported, so a stopped render shows fewer rows than its height.
        ++rows;
        // Acts once per render, on row 5, while the rows are under way.
        if (row == 5)
            act_();
    }
    void End() override { dialog_.End(); }
    // The render asks the dialog whether to stop.
    bool CancelRequested() override { return dialog_.CancelRequested(); }

    int rows = 0;

private:
    TStereo_Prog& dialog_;
    std::function<void()> act_;
};

TEST(TStereo_Prog, AbbruchAndEscStopTheRenderAndKeepThePreviousStereogram)
{
    Project project;
    BuildSmallProject(project, 400, 300);
    TStereo_Prog dialog;
    RandomGenerator generator;
    TileRandomSource random(generator, 4);
    // The dialog itself serves as the progress for a full render. Its stereogram is the one that a
    // stopped render must keep.
    ASSERT_TRUE(RenderStereogram(project, random, &dialog));
    // Only the address is kept, and it is compared after each stopped render.
    const TPixelEngine* before = project.Afterburner.CleanStereogram();
    project.SetFlags(true, false, true);

    auto* abbruch = Child<QPushButton>(dialog, "AbbruchButton");
    EXPECT_EQ(abbruch->text(), QString("Abbruch"));
    const std::pair<const char*, std::function<void()>> users[] = {
        {"Abbruch", [&] { QTest::mouseClick(abbruch, Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    // Each user action runs at row 5 of a new render on the same dialog.
    for (const auto& [name, act] : users) {
        UserDuringRender user(dialog, act);
        EXPECT_FALSE(RenderStereogram(project, random, &user)) << name;
        // Fewer than the 300 rows were reported, so the render stopped early.
        EXPECT_LT(user.rows, 300) << name;
        EXPECT_FALSE(dialog.isVisible()) << name;
        // The previous stereogram stays in place, and the project counts as out of date but not as
        // modified.
        EXPECT_EQ(project.Afterburner.CleanStereogram(), before) << name;
        EXPECT_TRUE(project.OutOfDate()) << name;
        EXPECT_FALSE(project.Modified()) << name;
    }
    // The next render starts with the button ready again and runs through.
    UserDuringRender user(dialog, [&] { EXPECT_TRUE(abbruch->isEnabled()); });
    EXPECT_TRUE(RenderStereogram(project, random, &user));
    // All 300 rows ran, so the earlier stops left no cancel pending.
    EXPECT_EQ(user.rows, 300);
    EXPECT_FALSE(project.OutOfDate());
}

TEST(TStereo_Prog, ShowsAbbruchBelowTheBarDuringARender)
{
    Project project;
    BuildSmallProject(project, 200, 100);
    TStereo_Prog dialog;
    QImage seen;
    // The grab at row 5 shows the dialog in the middle of the render.
    UserDuringRender user(dialog, [&] { seen = dialog.grab().toImage(); });
    RandomGenerator generator;
    TileRandomSource random(generator, 2);
    ASSERT_TRUE(RenderStereogram(project, random, &user));
    ASSERT_FALSE(seen.isNull());
    const auto* abbruch = Child<QPushButton>(dialog, "AbbruchButton");
    const auto* bar = Child<QProgressBar>(dialog, "RenderProgressBar");
    // QRect::bottom() is the bar's last pixel row, so the button starts below the bar.
    EXPECT_GT(abbruch->geometry().top(), bar->geometry().bottom());
    EXPECT_TRUE(dialog.rect().contains(abbruch->geometry()));
    // The screenshot is saved only when this variable names a folder.
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(seen.save(QDir(folder).filePath("dialog-render-progress.png")));
    }
}

} // namespace
} // namespace lumora
