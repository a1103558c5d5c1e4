// The three stage windows switch by F2, F3 and F4, render by F9, and the
// afterburner asks NeuRendern while the stereogram is out of date.
#include "shell_test_support.h"

#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/depth_composer_view.h"

#include "project/project_file.h"
#include "rendering/lumo_pixelengine.h"
#include "ui/widgets/lumo_ruler.h"

#include <QScrollArea>
#include <QScrollBar>

namespace lumora {
namespace {

using test::ModalScript;
using test::Press;
using test::TestProgram;

// Checks switching between the three stage windows with F2, F3 and F4, rendering with F9, and the
// kNeuRendern question F4 asks while the stereogram is out of date. SetUp fixes the render size at
// 120 by 90 so each render's picture size can be checked. RenderFromTileMap adds a tile, switches
// to Kachel and renders from there. Visible finds the one stage window that is shown. Further
// tests cover the tile-map preview, where the depth map sits in its scroll area, and that every
// window carries the same shortcuts.
const char kNeuRendern[] = "Do you want to render the stereogram again?";

class StageSwitching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Started());
        // 120 by 90 is read back as the stereogram size after each render.
        program.CurrentProject().Options.RenderOptions_RenderWidth = 120;
        program.CurrentProject().Options.RenderOptions_RenderHeight = 90;
    }
    ProgramContext& Context() { return program.Program(); }
    StageWindow& Visible()
    {
        // Exactly one stage window must be visible; the checks report two windows, or none.
        StageWindow* shown = nullptr;
        for (Stage stage : {Stage::DepthMap, Stage::TileMap, Stage::Afterburner}) {
            if (Context().Window(stage).isVisible()) {
                EXPECT_EQ(shown, nullptr) << "two stage windows are visible";
                shown = &Context().Window(stage);
            }
        }
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // F9 in the tile-map window: renders and shows the afterburner.
    void RenderFromTileMap()
    {
        program.AddTile();
        Press(Context().Vorlage(), Qt::Key_F3);
        Press(Context().Kachel(), Qt::Key_F9);
        // In this void helper an ASSERT failure returns only from the helper, and the calling test
        // goes on.
        ASSERT_EQ(&Visible(), &Context().Nachbrenner());
    }

    TestProgram program;
};

TEST_F(StageSwitching, F3AndF2HandOverCaptionAndPlacement)
{
    TVorlage& vorlage = Context().Vorlage();
    // Vorlage's placement is set so the handover to Kachel can be compared.
    vorlage.setGeometry(60, 70, 800, 600);
    Press(vorlage, Qt::Key_F3);
    EXPECT_EQ(&Visible(), &Context().Kachel());
    EXPECT_EQ(Context().Kachel().windowTitle(), "Lumora Release 2 - Untitled");
    // Kachel takes Vorlage's geometry and caption; the hidden Vorlage stays disabled until F2
    // shows it again.
    EXPECT_EQ(Context().Kachel().geometry(), QRect(60, 70, 800, 600));
    EXPECT_FALSE(vorlage.isEnabled());
    Press(Context().Kachel(), Qt::Key_F2);
    EXPECT_EQ(&Visible(), &vorlage);
    EXPECT_TRUE(vorlage.isEnabled());
}

TEST_F(StageSwitching, AfterburnerCannotBeReachedBeforeTheFirstRender)
{
    program.AddTile();
    // Before any render, F4 does nothing from either window, and Kachel's afterburner action is
    // off.
    Press(Context().Vorlage(), Qt::Key_F4);
    EXPECT_EQ(&Visible(), &Context().Vorlage());
    Press(Context().Vorlage(), Qt::Key_F3);
    Press(Context().Kachel(), Qt::Key_F4);
    EXPECT_EQ(&Visible(), &Context().Kachel());
    EXPECT_FALSE(Context().Kachel().AfterburnerAction()->isEnabled());
}

TEST_F(StageSwitching, RenderShowsTheStereogramInTheAfterburner)
{
    RenderFromTileMap();
    Project& project = program.CurrentProject();
    EXPECT_TRUE(project.Rendered());
    EXPECT_FALSE(project.OutOfDate());
    // Rendering marks the project modified, so Save becomes available.
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(Context().Nachbrenner().PictureArea()->Picture().size(), QSize(120, 90));
    EXPECT_TRUE(Context().Vorlage().AfterburnerAction()->isEnabled());
    EXPECT_TRUE(Context().Vorlage().SaveAction()->isEnabled());
    // F9 in the afterburner renders again and stays.
    program.CurrentProject().Options.RenderOptions_RenderWidth = 100;
    Press(Context().Nachbrenner(), Qt::Key_F9);
    EXPECT_EQ(&Visible(), &Context().Nachbrenner());
    // The new width of 100 with the unchanged height of 90.
    EXPECT_EQ(Context().Nachbrenner().PictureArea()->Picture().size(), QSize(100, 90));
}

TEST_F(StageSwitching, F9FromTheDepthMapSwitchesToTheAfterburner)
{
    program.AddTile();
    Press(Context().Vorlage(), Qt::Key_F9);
    EXPECT_EQ(&Visible(), &Context().Nachbrenner());
}

TEST_F(StageSwitching, F4AfterAChangeAsksAndYesRenders)
{
    RenderFromTileMap();
    Press(Context().Nachbrenner(), Qt::Key_F2);
    // DepthEdited puts the stereogram out of date; the width of 80 shows whether Yes really
    // rendered again.
    program.CurrentProject().DepthEdited();
    program.CurrentProject().Options.RenderOptions_RenderWidth = 80;
    ModalScript script({test::Yes()});
    Press(Context().Vorlage(), Qt::Key_F4);
    EXPECT_EQ(script.Messages(), QStringList{kNeuRendern});
    EXPECT_EQ(&Visible(), &Context().Nachbrenner());
    EXPECT_FALSE(program.CurrentProject().OutOfDate());
    EXPECT_EQ(Context().Nachbrenner().PictureArea()->Picture().width(), 80);
}

TEST_F(StageSwitching, F4NoSwitchesAndASecondF4DoesNotAsk)
{
    RenderFromTileMap();
    Press(Context().Nachbrenner(), Qt::Key_F2);
    // TilesEdited puts the stereogram out of date, just as a depth edit does.
    program.CurrentProject().TilesEdited();
    {
        ModalScript script({test::No()});
        Press(Context().Vorlage(), Qt::Key_F4);
    }
    EXPECT_EQ(&Visible(), &Context().Nachbrenner());
    // No switches without rendering yet clears the out-of-date state, which is why the second F4
    // asks nothing.
    EXPECT_FALSE(program.CurrentProject().OutOfDate());
    // The old stereogram stays.
    EXPECT_EQ(Context().Nachbrenner().PictureArea()->Picture().width(), 120);
    Press(Context().Nachbrenner(), Qt::Key_F2);
    {
        // An empty script expects no message box.
        ModalScript none({});
        Press(Context().Vorlage(), Qt::Key_F4);
    }
    EXPECT_EQ(&Visible(), &Context().Nachbrenner());
}

TEST_F(StageSwitching, F4CancelStays)
{
    RenderFromTileMap();
    Press(Context().Nachbrenner(), Qt::Key_F3);
    program.CurrentProject().DepthEdited();
    // Cancel leaves Kachel shown and the stereogram still out of date.
    ModalScript script({test::Cancel()});
    Press(Context().Kachel(), Qt::Key_F4);
    EXPECT_EQ(&Visible(), &Context().Kachel());
    EXPECT_TRUE(program.CurrentProject().OutOfDate());
}

TEST_F(StageSwitching, TileMapShowsThePreviewOfItsBands)
{
    // With tiles of 60 and 40, the preview is expected to be 100 high, the sum of the two
    // arguments.
    program.AddTile(60);
    program.AddTile(40);
    Press(Context().Vorlage(), Qt::Key_F3);
    const QImage preview = Context().Kachel().PreviewPicture();
    EXPECT_EQ(preview.height(), 100);
    EXPECT_GE(preview.width(), program.CurrentProject().Options.RenderOptions_Tile_Width);
    // Random dots: not one flat colour.
    const QRgb first = preview.pixel(0, 0);
    bool varies = false;
    // Only the first 90 columns of row 10 are scanned, and one differing pixel is enough.
    for (int x = 0; x < 90 && !varies; ++x)
        varies = preview.pixel(x, 10) != first;
    EXPECT_TRUE(varies);
}

TEST_F(StageSwitching, DepthMapShowsTheComposedDepthMapCentred)
{
    program.CurrentProject().Depth.BackgroundDepth = 200;
    // BackgroundDepth is set directly, and F5 is pressed before the canvas is read; the canvas
    // then shows grey 200.
    Press(Context().Vorlage(), Qt::Key_F5);
    DepthComposerView& area = *Context().Vorlage().ComposerView();
    DepthCanvas& canvas = *Context().Vorlage().Canvas();
    EXPECT_EQ(qGray(canvas.Picture().pixel(10, 10)), 200);
    Context().Vorlage().resize(1200, 900);
    // processEvents lets the resize and layout take effect before positions are read.
    QApplication::processEvents();
    // Smaller than the view: centred, the rulers start at the picture.
    const QPoint origin = canvas.mapTo(area.ScrollArea()->viewport(), QPoint(0, 0));
    EXPECT_GT(origin.x(), 0);
    EXPECT_GT(origin.y(), 0);
}

TEST_F(StageSwitching, LargerDepthMapStartsAtTheTopLeft)
{
    Project large;
    large.Depth.VorlageWidth = 3000;
    large.Depth.VorlageHeight = 2000;
    const QString path = program.TempPath("Large.l2p");
    // 3000 by 2000 is larger than the view, so the scroll area has room to scroll.
    SaveProject(large, path, 80);
    DepthComposerView& area = *Context().Vorlage().ComposerView();
    // The horizontal position starts from zero before the open.
    area.ScrollArea()->horizontalScrollBar()->setValue(0);
    ASSERT_TRUE(Context().OpenCommand(path, Context().Vorlage()));
    QApplication::processEvents();
    EXPECT_EQ(Context().Vorlage().Canvas()->Picture().size(), QSize(3000, 2000));
    EXPECT_EQ(area.ScrollArea()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(area.ScrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_GT(area.ScrollArea()->horizontalScrollBar()->maximum(), 0);
    // The rulers follow the scroll position.
    const int before = area.TopRuler()->Start();
    area.ScrollArea()->horizontalScrollBar()->setValue(250);
    // Scrolling 250 to the right moves the top ruler's start back by 250.
    EXPECT_EQ(area.TopRuler()->Start(), before - 250);
}

TEST_F(StageSwitching, EveryWindowHasTheShortcuts)
{
    const QKeySequence keys[] = {
        QKeySequence(Qt::Key_F2),
        QKeySequence(Qt::Key_F3),
        QKeySequence(Qt::Key_F4),
        QKeySequence(Qt::Key_F9),
        QKeySequence(Qt::CTRL | Qt::Key_F9),
        QKeySequence(Qt::CTRL | Qt::Key_N),
        QKeySequence(Qt::CTRL | Qt::Key_O),
        QKeySequence(Qt::CTRL | Qt::Key_S),
        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S),
        QKeySequence(Qt::CTRL | Qt::Key_Q),
    };
    for (Stage stage : {Stage::DepthMap, Stage::TileMap, Stage::Afterburner}) {
        // Only the primary shortcut of each action is collected.
        QList<QKeySequence> shortcuts;
        for (const QAction* action : Context().Window(stage).findChildren<QAction*>())
            shortcuts << action->shortcut();
        for (const QKeySequence& key : keys)
            EXPECT_TRUE(shortcuts.contains(key)) << key.toString().toStdString();
    }
}

// Ctrl+Q in each window asks about the rendered project and ends the program.
TEST(StageQuit, CtrlQEndsTheProgramFromEveryWindow)
{
    // A fresh program is started for each window, since Ctrl+Q ends it.
    for (Stage stage : {Stage::DepthMap, Stage::TileMap, Stage::Afterburner}) {
        TestProgram program;
        ASSERT_TRUE(program.Started());
        ProgramContext& context = program.Program();
        program.CurrentProject().Options.RenderOptions_RenderWidth = 60;
        program.CurrentProject().Options.RenderOptions_RenderHeight = 40;
        program.AddTile();
        Press(context.Vorlage(), Qt::Key_F9);
        const int keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4};
        // Indexing keys by the Stage value relies on the stages being 0, 1 and 2 in the listed
        // order, so F2, F3 or F4 leads from Nachbrenner to the window under test.
        Press(context.Nachbrenner(), keys[static_cast<int>(stage)]);
        ASSERT_TRUE(context.Window(stage).isVisible());
        // No answers the question about the rendered, modified project.
        ModalScript script({test::No()});
        Press(context.Window(stage), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(context.Ended());
    }
}

} // namespace
} // namespace lumora
