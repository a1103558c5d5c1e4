// A tile map built through the window (the three dialogs and the Tile FX
// panel) renders with F9 to the same stereogram as the same tile objects
// built in code and rendered by the render pipeline. The tiles are chosen
// so that their bands do not depend on the random generator: the random
// dots cover every pixel or none.
#include "tile_dialog_support.h"

#include "afterburner/afterburner_state.h"
#include "depthmap/example_depth_scene.h"
#include "project/project.h"
#include "project/render_stereogram.h"
#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_tm_image.h"
#include "tilemap/tile_tm_randomdot.h"
#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/tilemap/tile_fx_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::ChooseByKeyboard;
using test::Click;
using test::Press;
using test::TypeInto;

constexpr int kRainbow = 3;

class TileRenderTest : public test::TileWindowTest
{
protected:
    void SetUp() override
    {
        TileWindowTest::SetUp();
        ApplyOptions(CurrentProject());
        BuildExampleDepthScene(CurrentProject().Depth);
    }
    static void ApplyOptions(Project& project)
    {
        project.Options.RenderOptions_RenderWidth = 240;
        project.Options.RenderOptions_RenderHeight = 180;
        project.Options.RenderOptions_Tile_Width = 60;
    }
    // A picture with structure in both directions.
    QString WritePicture()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 6, y * 8, ((x / 5 + y / 5) % 2) * 200));
        const QString path = program.TempPath("tile.bmp");
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }
};

TEST_F(TileRenderTest, ATileMapBuiltThroughTheWindowRendersLikeTheSameObjectsBuiltInCode)
{
    const QString picturePath = WritePicture();

    // Through the window.
    PressAnswered(Qt::Key_1, Qt::ControlModifier, [](QDialog& d) {
        TypeInto(d, "HoeheEdit", "25");
        TypeInto(d, "PixeldichteEdit", "0");
        TypeInto(d, "HintergrundRot", "40");
        TypeInto(d, "HintergrundGruen", "80");
        TypeInto(d, "HintergrundBlau", "120");
        Click(d, "OKButton");
    });
    PressAnswered(Qt::Key_2, Qt::ControlModifier, [](QDialog& d) {
        TypeInto(d, "HoeheEdit", "70");
        TypeInto(d, "PixeldichteEdit", "100");
        ChooseByKeyboard(*Child<QComboBox>(d, "PresetList"), kRainbow);
        Click(d, "OKButton");
    });
    program.Dialogs->OpenAnswers = {picturePath};
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [](QDialog& d) {
        Click(d, "BildLadenButton");
        Click(d, "OKButton");
    });
    ASSERT_EQ(Tiles().Count(), 3);
    // The gradient band mirrored and inverted through the Tile FX panel.
    QTest::mouseClick(Window().Buttons()[1], Qt::LeftButton);
    ASSERT_EQ(Tiles().SelectedIndex(), 1);
    for (const char* box : {"Invert", "Vertical"}) {
        auto* check = Window().FxPanel()->findChild<QCheckBox*>(box);
        ASSERT_NE(check, nullptr) << box;
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(8, check->height() / 2));
    }
    Press(Window(), Qt::Key_F9);
    ASSERT_TRUE(CurrentProject().Rendered());
    const TPixelEngine* throughWindow = CurrentProject().Afterburner.CleanStereogram();
    ASSERT_NE(throughWindow, nullptr);

    // In code.
    Project built;
    ApplyOptions(built);
    BuildExampleDepthScene(built.Depth);
    Tile_tm_RandomDot dots;
    dots.Density = 0;
    dots.BackRed = 40;
    dots.BackGreen = 80;
    dots.BackBlue = 120;
    ASSERT_TRUE(built.Tiles.Tile_Add(25, dots));
    Tile_tm_RandomDotGradient gradient;
    gradient.ApplyPreset(kRainbow);
    gradient.Density = 100;
    ASSERT_TRUE(built.Tiles.Tile_Add(70, gradient));
    TileEffects effects;
    effects.FxInvert = 1;
    effects.FxMirrorV = 1;
    ASSERT_TRUE(built.Tiles.SetKachelAttributes(effects));
    const Tile_tm_Image image(LoadTilePicture(picturePath), true, 60);
    ASSERT_EQ(image.BandHeight, 45);
    ASSERT_TRUE(built.Tiles.Tile_Add(image.BandHeight, image));
    RandomGenerator generator;
    TileRandomSource random(generator, 5);
    RenderStereogram(built, random);
    const TPixelEngine* inCode = built.Afterburner.CleanStereogram();
    ASSERT_NE(inCode, nullptr);

    ASSERT_EQ(throughWindow->Width(), 240);
    ASSERT_EQ(throughWindow->Height(), 180);
    EXPECT_EQ(throughWindow->ToQImage(), inCode->ToQImage());
    // The stereogram is no plain repetition of one colour.
    EXPECT_NE(inCode->Pixel(0, 10), inCode->Pixel(0, 60));
}

} // namespace
} // namespace lumora
