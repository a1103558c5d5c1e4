// The afterburner window with a frame border, a text and the viewing-aid
// spots over a rendered stereogram, and its dialogs as the user sees them,
// grabbed and checked for their title band. With LUMORA_SCREENSHOT_DIR set
// (scripts/screenshots.sh does, under a virtual X display) the pictures are
// written there as PNG.
#include "afterburner_test_support.h"

#include "afterburner/tool_ab_border_frame.h"
#include "depthmap/example_depth_scene.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"
#include "tilemap/tile_map.h"
#include "tilemap/tile_tm_randomdot.h"
#include "ui/afterburner/tafbu_borderframe.h"
#include "ui/colour/tfarbwahl.h"
#include "ui/depthmap/depthmap_dialog_support.h"
#include "ui/widgets/lumo_title_band.h"

#include <QDir>

namespace lumora {
namespace {

using test::AnswerModal;
using test::BandOf;
using test::DesignRgb;
using test::MakeActive;
using test::PlainBandPoint;
using test::Press;

// Writes only when LUMORA_SCREENSHOT_DIR is set and non-empty; otherwise the grab is only checked.
// A failed save is a non-fatal failure.
void Save(const QImage& picture, const char* fileName)
{
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromUtf8(fileName))));
    }
}

// Activates the dialog, grabs it and requires the pixel at the title band's plain point, mapped
// into dialog coordinates, to have the active band colour. The ASSERT on a null picture leaves
// only this helper.
void TakeDialog(QWidget& dialog, const char* fileName)
{
    SCOPED_TRACE(fileName);
    MakeActive(dialog);
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(BandOf(dialog)->mapTo(&dialog, PlainBandPoint())),
              DesignRgb(LumoTitleBand::kActiveColour));
    Save(picture, fileName);
}

// A frame mask: open (white) inside, a dark frame with a lighter inner edge.
std::unique_ptr<TPixelEngine256> FrameMask()
{
    auto mask = std::make_unique<TPixelEngine256>(200, 150);
    mask->Fill(0);
    // Fills are applied in order, each overwriting the previous one, so the innermost value 255
    // ends on top of 120 and 0.
    mask->FillRect(8, 8, 192, 142, 120);
    mask->FillRect(14, 14, 186, 136, 255);
    return mask;
}

// Replaces the base SetUp rather than extending it: the render is larger, the depth comes from the
// example scene and the tile is a configured random-dot tile instead of program.AddTile. Unlike
// the base, it does not clear the modified flag.
class AfterburnerScreenshots : public test::AfterburnerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Started());
        Project& project = CurrentProject();
        project.Options.RenderOptions_RenderWidth = 560;
        project.Options.RenderOptions_RenderHeight = 380;
        project.Options.RenderOptions_Tile_Width = 80;
        BuildExampleDepthScene(project.Depth);
        // Bright dots on a light background, as a stereogram is shown.
        Tile_tm_RandomDot tile(120);
        tile.Density = 60;
        tile.MaxRedPct = tile.MaxGreenPct = tile.MaxBluePct = 100;
        tile.BackRed = 230;
        tile.BackGreen = 220;
        tile.BackBlue = 170;
        ASSERT_TRUE(project.Tiles.Tile_Add(120, tile));
        // The two key presses, in this order, must leave the afterburner window visible with a
        // clean stereogram; the asserts stop the test before it runs otherwise.
        Press(Context().Vorlage(), Qt::Key_F3);
        Press(Context().Kachel(), Qt::Key_F9);
        ASSERT_TRUE(Window().isVisible());
        ASSERT_NE(State().CleanStereogram(), nullptr);
    }
};

TEST_F(AfterburnerScreenshots, TheWindowWithAFrameATextAndTheSpots)
{
    Tool_ab_border_frame frame;
    frame.SetMask(*FrameMask());
    frame.ColourRed = 40;
    frame.ColourGreen = 50;
    frame.ColourBlue = 90;
    ASSERT_TRUE(CurrentProject().AfBu_Add(frame));
    Tool_ab_text text;
    text.Text = QStringLiteral("Lumora R2");
    text.FontSize = 14;
    text.Bold = 1;
    text.TextColour = 0xFFFFFF;
    text.Anchor = 6;
    text.MarginV = 8;
    text.MarginH = 16;
    ASSERT_TRUE(CurrentProject().AfBu_Add(text));
    Tool_ab_spot spot;
    spot.Margin = 8;
    ASSERT_TRUE(CurrentProject().AfBu_Add(spot));
    Window().resize(900, 620);
    MakeActive(Window());
    const QImage picture = Window().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The objects keep their default names, and rows are listed top first, so the spot added last
    // comes first and the frame added first comes last.
    EXPECT_EQ(Rows(),
              QStringList({Window().DefaultAfterburnerName(5), Window().DefaultAfterburnerName(4),
                           Window().DefaultAfterburnerName(2)}));
    // The composed picture, not the clean stereogram, is shown.
    EXPECT_NE(Shown(), State().CleanStereogram()->ToQImage());
    Save(picture, "afterburner-window.png");
}

TEST_F(AfterburnerScreenshots, TheDialogs)
{
    Tool_ab_border_frame frame;
    frame.SetMask(*FrameMask());
    frame.ColourRed = 40;
    frame.ColourBlue = 90;
    ASSERT_TRUE(CurrentProject().AfBu_Add(frame));
    // Registered before Ctrl+E, because the press only returns once the modal frame dialog opened
    // by it has been answered and closed.
    AnswerModal([](QDialog& d) {
        TakeDialog(d, "dialog-afterburner-frame.png");
        test::Click(d, "AbbruchButton");
    });
    Press(Window(), Qt::Key_E, Qt::ControlModifier);
    const struct
    {
        const char* Action;
        const char* File;
    } dialogs[] = {
        {"SimpleBorder1", "dialog-afterburner-simple-border.png"},
        {"ImageBorder1", "dialog-afterburner-image-border.png"},
        {"Texterstellen1", "dialog-afterburner-text.png"},
        {"Spoterstellen1", "dialog-afterburner-spot.png"},
        {"DepthMaperstellen1", "dialog-afterburner-depthmap.png"},
    };
    // Each command opens its dialog modally; the answer grabs it and cancels it, so no object is
    // added.
    for (const auto& dialog : dialogs) {
        const char* file = dialog.File;
        // The lambda captures only the file-name pointer, which points to a string literal that
        // outlives the call.
        TriggerAnswered(dialog.Action, [file](QDialog& d) {
            TakeDialog(d, file);
            test::Click(d, "AbbruchButton");
        });
    }
    // Answers the colour chooser opened by Execute below.
    AnswerModal([](QDialog& d) {
        TakeDialog(d, "dialog-colour-choice.png");
        test::Click(d, "AbbruchButton");
    });
    // The answer cancels the chooser, so Execute, started with 0x3060C0, must return no value.
    EXPECT_FALSE(Window().Farbwahl().Execute(0x3060C0).has_value());
}

} // namespace
} // namespace lumora
