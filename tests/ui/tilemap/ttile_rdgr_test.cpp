// The random-dot gradient dialog and its gradient designer, driven with
// the mouse and the keyboard: selecting, inserting, dragging between the
// neighbours and deleting stops, the 45-stop limit, the presets, the row
// label, "Custom" for a loaded object, and "OK" handing the stops over.
#include "tile_dialog_support.h"

#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/depthmap/depthmap_dialog_support.h"
#include "ui/tilemap/gradient_strip.h"
#include "ui/tilemap/ttile_rdgr.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::ChooseByKeyboard;
using test::Click;
using test::FieldValue;
using test::TileRecord;
using test::TypeInto;
using test::Uniform;

// Marker k sits at y = 4 + position x 200 on the 208-pixel strip.
int MarkerY(double position)
{
    return 4 + static_cast<int>(position * 200);
}

constexpr Colour kSimpleTop = 0x0000C6FF; // (255,198,0)

GradientStrip& StripOf(QDialog& d)
{
    return *static_cast<TTile_RDGr&>(d).Strip();
}

const Tile_tm_RandomDotGradient& WorkingOf(QDialog& d)
{
    return *static_cast<TTile_RDGr&>(d).Working();
}

void PressStrip(QDialog& d, int y)
{
    QTest::mousePress(&StripOf(d), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
}

void DragStripTo(QDialog& d, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(20, y), StripOf(d).mapToGlobal(QPointF(20, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&StripOf(d), &move);
}

void ReleaseStrip(QDialog& d, int y)
{
    QTest::mouseRelease(&StripOf(d), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
}

void ClickStrip(QDialog& d, int y)
{
    PressStrip(d, y);
    ReleaseStrip(d, y);
}

void PressDelete(QDialog& d)
{
    QTest::keyClick(&StripOf(d), Qt::Key_Delete);
}

QString PresetShown(QDialog& d)
{
    return Child<QComboBox>(d, "PresetList")->currentText();
}

QString RowShown(QDialog& d)
{
    return Child<QLabel>(d, "MarkerZeile")->text();
}

int MarkerChannel(QDialog& d, const char* field)
{
    return FieldValue(d, field);
}

std::vector<double> Positions(const Tile_tm_RandomDotGradient& tile)
{
    return {tile.StopPos.begin(), tile.StopPos.begin() + tile.StopCount};
}

class TileRdGrTest : public test::TileWindowTest
{
};

TEST_F(TileRdGrTest, ANewObjectStartsAsSimpleAndTheDesignerEditsItsStops)
{
    CurrentProject().Options.RenderOptions_Tile_Width = 64;
    PressAnswered(Qt::Key_2, Qt::ControlModifier, [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Tile_RDGr");
        EXPECT_EQ(FieldValue(d, "HoeheEdit"), 300);
        EXPECT_EQ(FieldValue(d, "BreiteEdit"), 64);
        EXPECT_EQ(FieldValue(d, "PixeldichteEdit"), 50);
        EXPECT_EQ(FieldValue(d, "HintergrundRot"), 0);
        EXPECT_EQ(PresetShown(d), "Simple");
        // The first stop is selected and its colour shown.
        EXPECT_EQ(MarkerChannel(d, "MarkerRot"), 255);
        EXPECT_EQ(MarkerChannel(d, "MarkerGruen"), 198);
        EXPECT_EQ(MarkerChannel(d, "MarkerBlau"), 0);
        EXPECT_EQ(RowShown(d), "0");

        // A click between the markers inserts a stop there, in the marker
        // colour, and selects it; the list turns to "Custom".
        ClickStrip(d, MarkerY(0.25));
        EXPECT_EQ(Positions(WorkingOf(d)), (std::vector<double>{0, 0.25, 0.5, 1}));
        EXPECT_EQ(static_cast<Colour>(WorkingOf(d).StopColour[1]), kSimpleTop);
        EXPECT_EQ(PresetShown(d), "Custom");
        EXPECT_EQ(RowShown(d), "75");

        // Dragging moves it, but not onto or past its neighbours.
        PressStrip(d, MarkerY(0.25));
        DragStripTo(d, MarkerY(0.4));
        EXPECT_DOUBLE_EQ(WorkingOf(d).StopPos[1], 0.4);
        DragStripTo(d, MarkerY(0.5));
        DragStripTo(d, MarkerY(0.7));
        EXPECT_DOUBLE_EQ(WorkingOf(d).StopPos[1], 0.4);
        ReleaseStrip(d, MarkerY(0.7));
        EXPECT_EQ(RowShown(d), "120");
        // The row follows the band height.
        TypeInto(d, "HoeheEdit", "100");
        EXPECT_EQ(RowShown(d), "40");

        // The marker colour colours the selected stop.
        TypeInto(d, "MarkerBlau", "77");
        EXPECT_EQ((WorkingOf(d).StopColour[1] >> 16) & 0xFF, 77);

        // Delete removes the selected inner stop.
        PressDelete(d);
        EXPECT_EQ(Positions(WorkingOf(d)), (std::vector<double>{0, 0.5, 1}));

        TypeInto(d, "PixeldichteEdit", "100");
        Click(d, "OKButton");
    });
    ASSERT_EQ(Tiles().Count(), 1);
    const auto* tile = dynamic_cast<const Tile_tm_RandomDotGradient*>(Tiles().At(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->BandHeight, 100);
    EXPECT_EQ(tile->Density, 100);
    EXPECT_EQ(Positions(*tile), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(Window().Buttons().size(), 1u);
}

TEST_F(TileRdGrTest, TheFirstAndLastStopsCannotBeMovedOrDeleted)
{
    PressAnswered(Qt::Key_2, Qt::ControlModifier, [](QDialog& d) {
        for (double end : {0.0, 1.0}) {
            SCOPED_TRACE(end);
            PressStrip(d, MarkerY(end));
            DragStripTo(d, MarkerY(0.2));
            DragStripTo(d, MarkerY(0.8));
            ReleaseStrip(d, MarkerY(0.8));
            PressDelete(d);
            EXPECT_EQ(Positions(WorkingOf(d)), (std::vector<double>{0, 0.5, 1}));
            EXPECT_EQ(PresetShown(d), "Simple");
        }
        Click(d, "AbbruchButton");
    });
    EXPECT_TRUE(Tiles().IsEmpty());
}

TEST_F(TileRdGrTest, AFortySixthStopCannotBeAdded)
{
    // Stops crowded into the top fifth, so that the lower part of the strip
    // is free for a click. A project file may hold up to 50 stops: the
    // dialog keeps them all (the last one is the bottom of the band) and
    // adds none.
    const struct
    {
        int Stops;
        int After;
    } cases[] = {{44, 45}, {45, 45}, {50, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stops);
        Tile_tm_RandomDotGradient tile;
        tile.StopCount = static_cast<uint8_t>(c.Stops);
        for (int k = 0; k + 1 < c.Stops; ++k) {
            tile.StopPos[static_cast<size_t>(k)] = 0.2 * k / (c.Stops - 1);
            tile.StopColour[static_cast<size_t>(k)] = 0x00FF00;
        }
        tile.StopPos[static_cast<size_t>(c.Stops - 1)] = 1.0;
        Tiles().Clear();
        ASSERT_TRUE(Tiles().Tile_Add(200, tile));
        PressAnswered(Qt::Key_E, Qt::ControlModifier, [&c](QDialog& d) {
            ClickStrip(d, MarkerY(0.6));
            EXPECT_EQ(WorkingOf(d).StopCount, c.After);
            Click(d, "OKButton");
        });
        const auto* edited = dynamic_cast<const Tile_tm_RandomDotGradient*>(Tiles().At(0));
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->StopCount, c.After);
        EXPECT_EQ(edited->StopPos[static_cast<size_t>(c.After - 1)], 1.0);
    }
}

TEST_F(TileRdGrTest, PresetsReplaceTheStopsAndALoadedObjectShowsCustom)
{
    // The stops of "Simple", loaded: the list still says "Custom".
    ASSERT_TRUE(Tiles().Tile_Add(300, Tile_tm_RandomDotGradient()));
    const std::vector<uint8_t> before = TileRecord(*Tiles().At(0));
    PressAnswered(Qt::Key_E, Qt::ControlModifier, [](QDialog& d) {
        EXPECT_EQ(PresetShown(d), "Custom");
        Click(d, "AbbruchButton");
    });
    EXPECT_EQ(TileRecord(*Tiles().At(0)), before);

    PressAnswered(Qt::Key_E, Qt::ControlModifier, [](QDialog& d) {
        auto& presets = *Child<QComboBox>(d, "PresetList");
        // "Custom" keeps the stops of the preset chosen before it.
        ChooseByKeyboard(presets, 1);
        ChooseByKeyboard(presets, 0);
        EXPECT_EQ(PresetShown(d), "Custom");
        EXPECT_EQ(Positions(WorkingOf(d)), (std::vector<double>{0, 0.5, 1}));

        TypeInto(d, "HintergrundRot", "90");
        ChooseByKeyboard(presets, 3);
        EXPECT_EQ(PresetShown(d), "Rainbow");
        EXPECT_EQ(Positions(WorkingOf(d)), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
        EXPECT_EQ(static_cast<Colour>(WorkingOf(d).StopColour[2]), 0x0000FF00u);
        // The background goes black, stop 1 is selected.
        EXPECT_EQ(FieldValue(d, "HintergrundRot"), 0);
        EXPECT_EQ(MarkerChannel(d, "MarkerRot"), 255);
        EXPECT_EQ(MarkerChannel(d, "MarkerGruen"), 0);
        // A full-density preview of "Waterfall" starts with its first stop.
        ChooseByKeyboard(presets, 5);
        TypeInto(d, "PixeldichteEdit", "100");
        const QImage preview = static_cast<TTile_RDGr&>(d).PreviewPicture();
        EXPECT_TRUE(Uniform(preview.copy(0, 0, preview.width(), 1), qRgb(0, 0, 255)));
        Click(d, "OKButton");
    });
    const auto* tile = dynamic_cast<const Tile_tm_RandomDotGradient*>(Tiles().At(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->StopCount, 5);
    EXPECT_EQ(static_cast<Colour>(tile->StopColour[4]), 0x00FFFFFFu);
    EXPECT_EQ(tile->BackRed, 0);
    EXPECT_EQ(tile->Density, 100);
}

} // namespace
} // namespace lumora
