// The random-dot dialog and the tile-map window's create and edit
// commands: a new object gets the dialog's defaults and what the user
// changed, "Editieren..." loads the selected object and writes it back with
// its effects kept, "Abbruch", "X" and Escape change nothing, and the
// preview follows every change.
#include "tile_dialog_support.h"

#include "help/lumo_help.h"
#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_tm_image.h"
#include "tilemap/tile_tm_randomdot.h"
#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/depthmap/depthmap_dialog_support.h"
#include "ui/help/help_windows.h"
#include "ui/help/thelp.h"
#include "ui/tilemap/gradient_strip.h"
#include "ui/tilemap/ttile_bild.h"
#include "ui/tilemap/ttile_rd.h"
#include "ui/tilemap/ttile_rdgr.h"

#include <QAction>
#include <QColorDialog>
#include <QDirIterator>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::Click;
using test::ClickCloseBox;
using test::FieldValue;
using test::TileRecord;
using test::TypeInto;
using test::Uniform;

// Adds only the Edited() sample to the shared tile-window fixture; the tests reach the tile list,
// window, project and key helpers through that base.
class TileRdTest : public test::TileWindowTest
{
protected:
    // A random-dot object with values different from every default.
    static Tile_tm_RandomDot Edited()
    {
        // Each field also differs from every other field, so the edit test can tell when two
        // fields are swapped when loading or saving.
        Tile_tm_RandomDot tile;
        // Grey mode is chosen so that editing must switch the dialog away from its default
        // multicoloured mode.
        tile.DotMode = Tile_tm_RandomDot::kGreys;
        tile.Density = 70;
        tile.MaxRedPct = 10;
        tile.MaxGreenPct = 20;
        tile.MaxBluePct = 30;
        tile.DotRed = 1;
        tile.DotGreen = 2;
        tile.DotBlue = 3;
        tile.MaxGreyPct = 40;
        tile.BackRed = 11;
        tile.BackGreen = 12;
        tile.BackBlue = 13;
        return tile;
    }
};

TEST_F(TileRdTest, ANewObjectShowsTheDefaultsAndOkAddsItWithTheChanges)
{
    // The width default is taken from the project's tile width, so a value other than any built-in
    // one is set here; 77 must come back in BreiteEdit.
    CurrentProject().Options.RenderOptions_Tile_Width = 77;
    // Runs before the dialog opens, so the Modified and OutOfDate checks at the end concern only
    // what this dialog did.
    ClearFlags();
    // Ctrl+1 is the random-dot create command; the lambda acts on the modal dialog while it is
    // open.
    PressAnswered(Qt::Key_1, Qt::ControlModifier, [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Tile_RD");
        const struct
        {
            const char* Field;
            int Value;
        } defaults[] = {{"HoeheEdit", 100},     {"BreiteEdit", 77},    {"PixeldichteEdit", 50},
                        {"RotEdit", 50},        {"GruenEdit", 50},     {"BlauEdit", 50},
                        {"HelligkeitEdit", 50}, {"PunktRot", 255},     {"PunktGruen", 255},
                        {"PunktBlau", 255},     {"HintergrundRot", 0}, {"HintergrundGruen", 0},
                        {"HintergrundBlau", 0}};
        // The streamed field name tells which row of the table failed.
        for (const auto& field : defaults)
            EXPECT_EQ(FieldValue(d, field.Field), field.Value) << field.Field;
        EXPECT_TRUE(Child<QRadioButton>(d, "MehrfarbigButton")->isChecked());
        EXPECT_TRUE(Child<QWidget>(d, "MehrfarbigPanel")->isVisible());
        // Only the panel of the checked mode is visible: multicoloured here, one colour after the
        // click below.
        EXPECT_FALSE(Child<QWidget>(d, "EinfarbigPanel")->isVisible());

        TypeInto(d, "HoeheEdit", "40");
        Click(d, "EinfarbigButton");
        EXPECT_TRUE(Child<QWidget>(d, "EinfarbigPanel")->isVisible());
        TypeInto(d, "PunktGruen", "9");
        TypeInto(d, "HintergrundBlau", "200");
        TypeInto(d, "PixeldichteEdit", "80");
        Click(d, "OKButton");
    });
    ASSERT_EQ(Tiles().Count(), 1);
    const auto* tile = dynamic_cast<const Tile_tm_RandomDot*>(Tiles().At(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->BandHeight, 40);
    EXPECT_EQ(tile->DotMode, Tile_tm_RandomDot::kOneColour);
    // Only the green dot channel was typed, so red and blue keep the default 255.
    EXPECT_EQ(tile->DotRed, 255);
    EXPECT_EQ(tile->DotGreen, 9);
    EXPECT_EQ(tile->DotBlue, 255);
    EXPECT_EQ(tile->BackBlue, 200);
    EXPECT_EQ(tile->Density, 80);
    // The red and grey maxima sit on panels that were hidden at OK time, yet they are stored with
    // their defaults of 50.
    EXPECT_EQ(tile->MaxRedPct, 50);
    EXPECT_EQ(tile->MaxGreyPct, 50);
    // A new object starts with default effects.
    EXPECT_EQ(tile->Effects(), TileEffects{});
    EXPECT_EQ(Tiles().SelectedIndex(), 0);
    ASSERT_EQ(Window().Buttons().size(), 1u);
    // The new button's height is the band height typed into HoeheEdit, 40, not the default 100.
    EXPECT_EQ(Window().Buttons()[0]->height(), 40);
    EXPECT_TRUE(Window().Buttons()[0]->isChecked());
    EXPECT_TRUE(CurrentProject().Modified());
    EXPECT_TRUE(CurrentProject().OutOfDate());
}

TEST_F(TileRdTest, ThePreviewFollowsEveryChange)
{
    // Each step leaves the preview one colour that says the step reached it.
    struct Step
    {
        const char* What;
        std::function<void(QDialog&)> Act;
        QRgb Colour;
    };
    // The steps build on each other: at density 0 only the black background shows; red 200 and
    // green 50 make it (200,0,0) and then (200,50,0); density 100 in one-colour mode covers it
    // with the white default dot; blue 7 gives (255,255,7); greys and multicoloured with every
    // maximum at 0 give black dots; the slider at 0 brings back the (200,50,0) background.
    const std::vector<Step> steps = {
        {"no dots", [](QDialog& d) { TypeInto(d, "PixeldichteEdit", "0"); }, qRgb(0, 0, 0)},
        {"background red", [](QDialog& d) { TypeInto(d, "HintergrundRot", "200"); },
         qRgb(200, 0, 0)},
        {"background green", [](QDialog& d) { TypeInto(d, "HintergrundGruen", "50"); },
         qRgb(200, 50, 0)},
        {"one colour, every pixel a dot",
         [](QDialog& d) {
             Click(d, "EinfarbigButton");
             TypeInto(d, "PixeldichteEdit", "100");
         },
         qRgb(255, 255, 255)},
        {"dot blue", [](QDialog& d) { TypeInto(d, "PunktBlau", "7"); }, qRgb(255, 255, 7)},
        {"greys at 0 %",
         [](QDialog& d) {
             Click(d, "GraustufenButton");
             TypeInto(d, "HelligkeitEdit", "0");
         },
         qRgb(0, 0, 0)},
        {"multicoloured at 0 %",
         [](QDialog& d) {
             Click(d, "MehrfarbigButton");
             for (const char* field : {"RotEdit", "GruenEdit", "BlauEdit"})
                 TypeInto(d, field, "0");
         },
         qRgb(0, 0, 0)},
        {"slider back to no dots",
         [](QDialog& d) { Child<QSlider>(d, "PixeldichteSlider")->setValue(0); }, qRgb(200, 50, 0)},
    };
    PressAnswered(Qt::Key_1, Qt::ControlModifier, [&steps](QDialog& d) {
        // The cast holds because Ctrl+1 opens the Tile_RD dialog, which another test checks.
        auto& dialog = static_cast<TTile_RD&>(d);
        EXPECT_EQ(dialog.PreviewPicture().size(),
                  QSize(TileDialog::kPreviewWidth, TileDialog::kPreviewHeight));
        for (const Step& step : steps) {
            step.Act(d);
            EXPECT_TRUE(Uniform(dialog.PreviewPicture(), step.Colour)) << step.What;
        }
        Click(d, "AbbruchButton");
    });
    // The dialog was closed with "Abbruch", so nothing may be added, whatever the preview showed.
    EXPECT_TRUE(Tiles().IsEmpty());
}

TEST_F(TileRdTest, EditLoadsTheSelectedObjectAndOkWritesItBackKeepingItsEffects)
{
    // A tile of height 30 comes first, so the edited object sits at index 1 and the edit must
    // follow the selection rather than take the first tile.
    program.AddTile(30);
    ASSERT_TRUE(Tiles().Tile_Add(45, Edited()));
    TileEffects effects;
    effects.FxBrightness = -20;
    effects.FxMirrorV = 1;
    // The checks after OK expect these effects on the tile at index 1, so this call has to reach
    // the object just added.
    ASSERT_TRUE(Tiles().SetKachelAttributes(effects));
    ClearFlags();
    // Ctrl+E is the edit command for the selected object.
    PressAnswered(Qt::Key_E, Qt::ControlModifier, [](QDialog& d) {
        const struct
        {
            const char* Field;
            int Value;
        } loaded[] = {{"HoeheEdit", 45},      {"PixeldichteEdit", 70},  {"RotEdit", 10},
                      {"GruenEdit", 20},      {"BlauEdit", 30},         {"HelligkeitEdit", 40},
                      {"PunktRot", 1},        {"PunktGruen", 2},        {"PunktBlau", 3},
                      {"HintergrundRot", 11}, {"HintergrundGruen", 12}, {"HintergrundBlau", 13}};
        for (const auto& field : loaded)
            EXPECT_EQ(FieldValue(d, field.Field), field.Value) << field.Field;
        // The loaded grey mode must check its button and show its panel.
        EXPECT_TRUE(Child<QRadioButton>(d, "GraustufenButton")->isChecked());
        EXPECT_TRUE(Child<QWidget>(d, "GraustufenPanel")->isVisible());
        TypeInto(d, "HelligkeitEdit", "90");
        TypeInto(d, "HoeheEdit", "65");
        Click(d, "OKButton");
    });
    ASSERT_EQ(Tiles().Count(), 2);
    const auto* tile = dynamic_cast<const Tile_tm_RandomDot*>(Tiles().At(1));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->MaxGreyPct, 90);
    EXPECT_EQ(tile->BandHeight, 65);
    // Density was not touched, so its value comes from the loaded object (70), not from the
    // dialog's default (50).
    EXPECT_EQ(tile->Density, 70);
    // The dialog has no effect fields, yet OK must keep the effects set before it.
    EXPECT_EQ(tile->Effects(), effects);
    EXPECT_EQ(Tiles().SelectedIndex(), 1);
    // The button of the edited band takes the new height, 65.
    EXPECT_EQ(Window().Buttons()[1]->height(), 65);
    EXPECT_TRUE(CurrentProject().Modified());
    EXPECT_TRUE(CurrentProject().OutOfDate());
}

TEST_F(TileRdTest, AbbruchTheXAndEscapeChangeNothingInAnyOfTheThreeDialogs)
{
    const struct
    {
        const char* Name;
        std::function<void(QDialog&)> Close;
    } ways[] = {
        {"Abbruch", [](QDialog& d) { Click(d, "AbbruchButton"); }},
        {"X", [](QDialog& d) { ClickCloseBox(d); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    // A 30 by 20 picture in one colour, so the image tile has content of its own.
    auto picture = std::make_unique<TPixelEngine>(30, 20);
    picture->FillColour(0x00336699);
    const Tile_tm_Image image(std::move(picture), true, 60);
    // Each kind's object, its create key and an edit of every sort the
    // dialog offers.
    const struct
    {
        const char* Kind;
        // These reference members are bound to temporaries in the braced initialisation below,
        // which keeps those temporaries alive as long as the array.
        const Tile_tm& Object;
        int CreateKey;
        std::function<void(QDialog&)> Edit;
    } kinds[] = {
        {"random dot", Edited(), Qt::Key_1,
         [](QDialog& d) {
             TypeInto(d, "PixeldichteEdit", "3");
             TypeInto(d, "HoeheEdit", "9");
             Click(d, "EinfarbigButton");
         }},
        {"gradient", Tile_tm_RandomDotGradient(), Qt::Key_2,
         [](QDialog& d) {
             // A click on the gradient strip, the gradient dialog's own kind of edit.
             QTest::mouseClick(static_cast<TTile_RDGr&>(d).Strip(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(20, 60));
             TypeInto(d, "HintergrundRot", "80");
             TypeInto(d, "HoeheEdit", "9");
         }},
        {"image", image, Qt::Key_3,
         [](QDialog& d) {
             Click(d, "ProportionenCheck");
             TypeInto(d, "HoeheEdit", "9");
         }},
    };
    // Each kind starts from a list holding only its object, so index 0 is always the tile under
    // test.
    for (const auto& kind : kinds) {
        Tiles().Clear();
        ASSERT_TRUE(Tiles().Tile_Add(45, kind.Object)) << kind.Kind;
        // The byte record taken before any dialog is compared after each of the three closings.
        const std::vector<uint8_t> before = TileRecord(*Tiles().At(0));
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(kind.Kind) + ", " + way.Name);
            // Cleared for each way, so a flag set by one closing cannot hide behind an earlier
            // one.
            ClearFlags();
            PressAnswered(Qt::Key_E, Qt::ControlModifier, [&](QDialog& d) {
                kind.Edit(d);
                way.Close(d);
            });
            EXPECT_EQ(TileRecord(*Tiles().At(0)), before);
            // Opening the create dialog and closing it the same way must add no object, so the
            // count stays 1.
            PressAnswered(kind.CreateKey, Qt::ControlModifier,
                          [&way](QDialog& d) { way.Close(d); });
            EXPECT_EQ(Tiles().Count(), 1);
            EXPECT_FALSE(CurrentProject().Modified());
            EXPECT_FALSE(CurrentProject().OutOfDate());
        }
    }
}

TEST_F(TileRdTest, TheColourSwatchOpensTheColourChooser)
{
    PressAnswered(Qt::Key_1, Qt::ControlModifier, [](QDialog& d) {
        // At density 0 the preview shows the background alone, so its single colour is the
        // background colour.
        TypeInto(d, "PixeldichteEdit", "0");
        // The answer is queued before the click that opens the chooser.
        AnswerModal([](QDialog& chooser) {
            auto* colours = qobject_cast<QColorDialog*>(&chooser);
            ASSERT_NE(colours, nullptr);
            // The chooser opens at the current background colour, black by default.
            EXPECT_EQ(colours->currentColor(), QColor(0, 0, 0));
            colours->setCurrentColor(QColor(10, 20, 30));
            colours->accept();
        });
        Click(d, "HintergrundFarbe");
        EXPECT_EQ(FieldValue(d, "HintergrundRot"), 10);
        EXPECT_EQ(FieldValue(d, "HintergrundGruen"), 20);
        EXPECT_EQ(FieldValue(d, "HintergrundBlau"), 30);
        // The preview is redrawn from the chosen colour, not only the fields.
        EXPECT_TRUE(Uniform(static_cast<TTile_RD&>(d).PreviewPicture(), qRgb(10, 20, 30)));
        // Cancelling the chooser keeps the colour.
        AnswerModal([](QDialog& chooser) { chooser.reject(); });
        Click(d, "HintergrundFarbe");
        EXPECT_EQ(FieldValue(d, "HintergrundRot"), 10);
        Click(d, "OKButton");
    });
    const auto* tile = dynamic_cast<const Tile_tm_RandomDot*>(Tiles().At(0));
    ASSERT_NE(tile, nullptr);
    // OK stores the colour taken from the chooser.
    EXPECT_EQ(tile->BackGreen, 20);
}

TEST_F(TileRdTest, EachCreateCommandAndPaletteButtonOpensItsKindsDialog)
{
    const struct
    {
        int Key;
        const char* Button;
        const char* Dialog;
    } commands[] = {
        {Qt::Key_1, "RandomDot_Button", "Tile_RD"},
        {Qt::Key_2, "RandomDotGradient_Button", "Tile_RDGr"},
        {Qt::Key_3, "Bild_Button", "Tile_Bild"},
    };
    for (const auto& command : commands) {
        QString opened;
        auto answer = [&opened](QDialog& d) {
            opened = d.objectName();
            Click(d, "AbbruchButton");
        };
        PressAnswered(command.Key, Qt::ControlModifier, answer);
        EXPECT_EQ(opened, command.Dialog) << command.Button;
        // Cleared so the button check cannot pass on the name left by the key command.
        opened.clear();
        ClickAnswered(command.Button, answer);
        EXPECT_EQ(opened, command.Dialog) << command.Button;
    }
    EXPECT_TRUE(Tiles().IsEmpty());
}

TEST_F(TileRdTest, EditIsOfferedWithASelectionAndADoubleClickEditsTheBandUnderIt)
{
    auto* editButton = Window().findChild<QPushButton*>("Editieren_Button");
    auto* editAction = Window().findChild<QAction*>("Editieren1");
    ASSERT_NE(editButton, nullptr);
    ASSERT_NE(editAction, nullptr);
    // With an empty list there is nothing to edit, so both the button and the menu command are
    // disabled.
    EXPECT_FALSE(editButton->isEnabled());
    EXPECT_FALSE(editAction->isEnabled());

    program.AddTile(30);
    EXPECT_TRUE(editButton->isEnabled());
    EXPECT_TRUE(editAction->isEnabled());
    ASSERT_TRUE(Tiles().Tile_Add(45, Edited()));
    Tiles().Select(0);

    int shownHeight = -1;
    AnswerModal([&shownHeight](QDialog& d) {
        shownHeight = FieldValue(d, "HoeheEdit");
        Click(d, "AbbruchButton");
    });
    // Band 0 is 30 rows tall, so y 50 falls in band 1 (rows 30 to 74): the dialog shows its height
    // 45 and the selection moves to index 1, though index 0 was selected.
    QTest::mouseDClick(Window().PreviewLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 50));
    EXPECT_EQ(shownHeight, 45);
    EXPECT_EQ(Tiles().SelectedIndex(), 1);

    shownHeight = -1;
    Tiles().Select(0);
    ClickAnswered("Editieren_Button", [&shownHeight](QDialog& d) {
        shownHeight = FieldValue(d, "HoeheEdit");
        Click(d, "AbbruchButton");
    });
    // The button edits the selected tile, index 0 with height 30.
    EXPECT_EQ(shownHeight, 30);
}

TEST_F(TileRdTest, TheQuestionMarkOfEachDialogShowsItsInstalledPage)
{
    const QString installed = QStringLiteral(LUMORA_SHARE_DIR "/help/english");
    QDirIterator files(installed, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target =
            program.Installation().Path("help/english/" + QDir(installed).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite an existing file, so a stale copy is removed first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
    THelp& help = Context().Help().Help();
    const struct
    {
        int Key;
        const char* Page;
    } dialogs[] = {
        {Qt::Key_1, TTile_RD::kHelpPage},
        {Qt::Key_2, TTile_RDGr::kHelpPage},
        {Qt::Key_3, TTile_Bild::kHelpPage},
    };
    for (const auto& dialog : dialogs) {
        bool shown = false;
        PressAnswered(dialog.Key, Qt::ControlModifier, [&](QDialog& d) {
            test::ClickHelpBox(d);
            // Read inside the lambda, because the help window is closed before the dialog is.
            shown = help.isVisible();
            EXPECT_EQ(QFileInfo(help.Page().CurrentPath()).fileName(),
                      QString::fromLatin1(dialog.Page));
            EXPECT_TRUE(help.Page().PageFound()) << dialog.Page;
            // Closing it makes each dialog's check start from a hidden help window.
            help.close();
            Click(d, "AbbruchButton");
        });
        EXPECT_TRUE(shown) << dialog.Page;
    }
}

} // namespace
} // namespace lumora
