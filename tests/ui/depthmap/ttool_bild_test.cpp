// The picture dialog driven as a user does: a colour picture file loaded
// becomes grey, Ctrl-drags mark the crop in any direction, a drag on the
// curve draws the tone map, the presets give their tables, the manual grey
// choice changes one entry on OK and none on cancel, and an object edited
// and cancelled keeps its record byte for byte.
#include "depthmap/grey_picture_file.h"
#include "depthmap/tool_dm_image.h"
#include "depthmap_dialog_support.h"
#include "imageio/bitmap.h"
#include "imageio/picture_file.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/depthmap/picture_crop_box.h"
#include "ui/depthmap/tone_curve_box.h"
#include "ui/depthmap/ttool_bild.h"
#include "ui/depthmap/ttool_bild_a.h"
#include "ui/shell/shell_test_support.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::Click;
using test::RecordBytes;

const IntRect kRect{10, 20, 200, 100};

// Sends one left-button event straight to the widget. A press and a move report the left button
// held, and a release reports none held. The event's own button is left for a press or release and
// none for a move. sendEvent delivers the event at once, so the widget's state can be checked on
// the next line with no event loop running.
void Mouse(QWidget& target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      modifiers);
    QApplication::sendEvent(&target, &event);
}

// Presses at the first point, moves through every later point including the last, and releases at
// the last. The path must not be empty; a single point gives a press and a release with no move.
// The modifiers go with every event, so a Ctrl drag keeps Ctrl held throughout.
void DragOn(QWidget& target, const std::vector<QPoint>& path, Qt::KeyboardModifiers modifiers)
{
    Mouse(target, QEvent::MouseButtonPress, path.front(), modifiers);
    for (size_t k = 1; k < path.size(); ++k)
        Mouse(target, QEvent::MouseMove, path[k], modifiers);
    Mouse(target, QEvent::MouseButtonRelease, path.back(), modifiers);
}

class PictureDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT stops the test at once if the temporary folder could not be made, since every
        // test writes its files there.
        ASSERT_TRUE(folder.isValid());
        // The dialog opens files through the scripted dialogs, which answer from their queues.
        // Every message it would show lands in told, so a test can count the messages.
        dialog.SetServices([this]() -> FileDialogs& { return files; },
                           [this](const QString& text) { told << text; });
    }

    // A 40 x 20 colour picture: column x has red 6x, green 255 - 6x, blue
    // 3x; the bottom half is pure white.
    QString ColourPictureFile()
    {
        // Three bytes per pixel, blue first, as the assignments below show. At x = 39 the channels
        // are 117, 21 and 234, so none of the 40 columns wraps past 255.
        Bitmap picture = Bitmap::TrueColour(40, 20);
        for (int y = 0; y < 20; ++y) {
            uint8_t* row = picture.Row(y);
            for (int x = 0; x < 40; ++x) {
                // Rows 10 to 19 are white, so row 19 checks the white half and row 0 the colour
                // half.
                const bool white = y >= 10;
                row[3 * x + 0] = white ? 255 : uint8_t(3 * x);       // blue
                row[3 * x + 1] = white ? 255 : uint8_t(255 - 6 * x); // green
                row[3 * x + 2] = white ? 255 : uint8_t(6 * x);       // red
            }
        }
        const QString name = folder.filePath("colour.bmp");
        SavePictureFile(name, picture, kSaveBmp);
        return name;
    }

    static int ExpectedGrey(int x)
    {
        // Integer luminance with weights 77, 151 and 28, which sum to 256; the division truncates.
        // For x = 0: 151 * 255 / 256 = 150. For x = 17: (77*102 + 151*153 + 28*51) / 256 = 32385 /
        // 256 = 126. White gives 256 * 255 / 256 = 255, which the bottom half must read.
        return (77 * (6 * x) + 151 * (255 - 6 * x) + 28 * (3 * x)) / 256;
    }

    QTemporaryDir folder;
    test::ScriptedFileDialogs files;
    QStringList told;
    TTool_Bild dialog;
};

TEST_F(PictureDialogTest, ALoadedColourPictureBecomesGreyAndOkMakesTheObject)
{
    // Each Laden click takes one answer off the queue, so one answer is queued for each load.
    files.OpenAnswers.push_back(ColourPictureFile());
    // The handler is set up before ExecuteNew opens the dialog, and it runs while the dialog is
    // shown modal.
    AnswerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString("Bild"));
        EXPECT_FALSE(Child<QPushButton>(d, "OKButton")->isEnabled()); // nothing loaded yet
        Click(d, "LadenButton");
        EXPECT_TRUE(Child<QPushButton>(d, "OKButton")->isEnabled());
        // Shown is the area the picture takes in the box, and it is not empty once a picture is
        // loaded.
        EXPECT_FALSE(Child<PictureCropBox>(d, "PictureBox")->Shown().IsEmpty());
        Click(d, "OKButton");
    });
    // ExecuteNew gives the new object after OK and null after a cancel.
    const auto image = dialog.ExecuteNew(kRect);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(files.OpenCalls, 1);
    ASSERT_NE(image->Source, nullptr);
    ASSERT_EQ(image->Source->Width(), 40);
    ASSERT_EQ(image->Source->Height(), 20);
    // Columns from both ends and one from the middle, each checked in colour row 0 and in white
    // row 19.
    for (int x : {0, 1, 17, 39}) {
        EXPECT_EQ(image->Source->Pixel(x, 0), ExpectedGrey(x)) << x;
        EXPECT_EQ(image->Source->Pixel(x, 19), 255) << x;
    }
    // With no curve drag, preset or crop, the object keeps the identity tone map and zero margins.
    EXPECT_EQ(image->ToneMap, IdentityToneMap());
    EXPECT_TRUE(image->Margins().IsZero());
    EXPECT_EQ(image->Left, kRect.Left);
    EXPECT_EQ(image->Width, kRect.Width);
    ASSERT_NE(image->Picture, nullptr);
    // Picture is made at the frame size, not at the 40 x 20 source size. Its bottom-right corner
    // comes from the white half, so that pixel is 255.
    EXPECT_EQ(image->Picture->Width(), kRect.Width);
    EXPECT_EQ(image->Picture->Pixel(199, 99), 255);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(PictureDialogTest, AFileThatIsNoPictureIsToldAndNothingIsMade)
{
    // The file has the picture extension but holds text, so loading it must fail.
    const QString bad = folder.filePath("bad.bmp");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    files.OpenAnswers.push_back(bad);
    AnswerModal([](QDialog& d) {
        Click(d, "LadenButton");
        // After the failed load OK stays disabled, and only cancel can close the dialog.
        EXPECT_FALSE(Child<QPushButton>(d, "OKButton")->isEnabled());
        Click(d, "AbbruchButton");
    });
    EXPECT_EQ(dialog.ExecuteNew(kRect), nullptr);
    ASSERT_EQ(told.size(), 1);
    // The one message names the file, which is checked by its file name.
    EXPECT_TRUE(told.front().contains("bad.bmp")) << told.front().toStdString();
}

TEST_F(PictureDialogTest, CtrlDragsMarkTheCropInAnyDirectionClampedToThePicture)
{
    files.OpenAnswers.push_back(ColourPictureFile());
    AnswerModal([](QDialog& d) {
        Click(d, "LadenButton");
        auto* box = Child<PictureCropBox>(d, "PictureBox");
        const Box shown = box->Shown();
        const int w = shown.Right - shown.Left;
        const int h = shown.Bottom - shown.Top;
        // The box shows the 40 x 20 picture at 2:1. The 2 pixels allow for rounding of the shown
        // height.
        ASSERT_GT(w, 2 * h - 2); // the 2:1 picture in its proportions
        // a and b sit at a quarter and three quarters of the shown width and height, so the
        // rectangle between them leaves a margin of 0.25 on each side.
        const QPoint a(shown.Left + w / 4, shown.Top + h / 4);
        const QPoint b(shown.Left + 3 * w / 4, shown.Top + 3 * h / 4);
        // From bottom-right to top-left: the same rectangle.
        DragOn(*box, {b, (a + b) / 2, a}, Qt::ControlModifier);
        const CropMargins m = box->Margins();
        EXPECT_NEAR(m.Left, 0.25, 0.02);
        EXPECT_NEAR(m.Right, 0.25, 0.02);
        // The vertical tolerances are wider because the shown height is about half the width, so
        // one pixel of rounding is twice the fraction.
        EXPECT_NEAR(m.Top, 0.25, 0.05);
        EXPECT_NEAR(m.Bottom, 0.25, 0.05);
        // Beyond the picture: held to its edges.
        DragOn(*box, {a, QPoint(box->width() + 50, -40)}, Qt::ControlModifier);
        // The second drag replaces the first crop. It starts at a, so left stays 0.25 and bottom
        // becomes 1 - 0.25 = 0.75. The end point lies right of the box and above it, so it is held
        // to the right and top edges, and both of those margins are 0.
        EXPECT_NEAR(box->Margins().Left, 0.25, 0.02);
        EXPECT_EQ(box->Margins().Right, 0.0);
        EXPECT_EQ(box->Margins().Top, 0.0);
        EXPECT_NEAR(box->Margins().Bottom, 0.75, 0.05);
        // A drag without Ctrl reads the grey and leaves the crop.
        const CropMargins kept = box->Margins();
        DragOn(*box, {QPoint(shown.Left + 1, shown.Top + 1), b}, Qt::NoModifier);
        EXPECT_EQ(box->Margins(), kept);
        // The field shows the grey under the press point, column 0 of row 0, which is 150. It does
        // not show the white under b, where the drag ends.
        EXPECT_EQ(Child<QLineEdit>(d, "GrauEdit")->text(), QString::number(ExpectedGrey(0)));
        Click(d, "OKButton");
    });
    const auto image = dialog.ExecuteNew(kRect);
    ASSERT_NE(image, nullptr);
    // The box's margins reach the object as its crop fields.
    EXPECT_NEAR(image->CropLeft, 0.25, 0.02);
    EXPECT_EQ(image->CropRight, 0.0);
    EXPECT_NEAR(image->CropBottom, 0.75, 0.05);
}

TEST_F(PictureDialogTest, ADragOnTheCurveSetsTheToneMapBetweenThePointerPositions)
{
    files.OpenAnswers.push_back(ColourPictureFile());
    AnswerModal([](QDialog& d) {
        Click(d, "LadenButton");
        auto* curve = Child<ToneCurveBox>(d, "CurveBox");
        // By the checks below, the curve's x is the table entry and 255 - y is its value. (10,
        // 255) gives entry 10 the value 0, (20, 155) gives entry 20 the value 100, and entry 15
        // between them gets 50. The last point lies beyond the box and is held to entry 255 with
        // the value 255.
        DragOn(*curve, {QPoint(10, 255), QPoint(20, 155), QPoint(300, -20)}, Qt::NoModifier);
        const ToneMapTable& map = curve->Map();
        EXPECT_EQ(map[10], 0);
        EXPECT_EQ(map[15], 50);
        EXPECT_EQ(map[20], 100);
        EXPECT_EQ(map[255], 255);
        EXPECT_EQ(map[9], 9); // before the drag: untouched
        Click(d, "OKButton");
    });
    const auto image = dialog.ExecuteNew(kRect);
    ASSERT_NE(image, nullptr);
    // The object keeps the table that was dragged.
    EXPECT_EQ(image->ToneMap[15], 50);
    EXPECT_EQ(image->ToneMap[20], 100);
}

TEST_F(PictureDialogTest, EachPresetGivesItsTable)
{
    // Button names in preset order, indexed by preset number.
    const char* buttons[kToneMapPresetCount] = {"LinearButton",  "InversButton",
                                                "SKurveButton",  "SKurveInversButton",
                                                "LichterButton", "LichterInversButton"};
    // Runs from the last preset to the first, so each button is pressed on a dialog whose previous
    // run chose a different table.
    for (int preset = kToneMapPresetCount - 1; preset >= 0; --preset) {
        SCOPED_TRACE(buttons[preset]);
        // The same dialog serves every run and each run loads again, so a new file answer is
        // queued each time.
        files.OpenAnswers.push_back(ColourPictureFile());
        AnswerModal([&](QDialog& d) {
            Click(d, "LadenButton");
            Click(d, buttons[preset]);
            Click(d, "OKButton");
        });
        const auto image = dialog.ExecuteNew(kRect);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->ToneMap, ToneMapFromPreset(preset));
    }
    // Preset 1, the inverse, maps 0 to 255. This ties the order of the buttons to the tables in a
    // way that comparing a table with itself cannot.
    EXPECT_EQ(ToneMapFromPreset(1)[0], 255);
}

TEST_F(PictureDialogTest, TheManualGreyChoiceChangesOneEntryOnOkAndNoneOnCancel)
{
    files.OpenAnswers.push_back(ColourPictureFile());
    AnswerModal([](QDialog& d) {
        Click(d, "LadenButton");
        auto* box = Child<PictureCropBox>(d, "PictureBox");
        const Box shown = box->Shown();
        // The white half: the manual choice starts at 255.
        Mouse(*box, QEvent::MouseButtonPress, QPoint(shown.Left + 2, shown.Bottom - 2),
              Qt::NoModifier);
        Mouse(*box, QEvent::MouseButtonRelease, QPoint(shown.Left + 2, shown.Bottom - 2),
              Qt::NoModifier);
        // This handler is queued before the Manuell click and answers the manual dialog that the
        // click opens.
        AnswerModal([](QDialog& manual) {
            EXPECT_EQ(manual.windowTitle(), QString("Manuelle Farbwahl"));
            EXPECT_EQ(Child<QSpinBox>(manual, "OriginalEdit")->value(), 255);
            EXPECT_EQ(Child<QSpinBox>(manual, "ErgebnisEdit")->value(), 255);
            test::TypeInto(manual, "ErgebnisEdit", "40");
            Click(manual, "OKButton");
        });
        Click(d, "ManuellButton");
        // The second manual dialog changes both values and is cancelled, so entry 100 must keep
        // the value 100.
        AnswerModal([](QDialog& manual) {
            test::TypeInto(manual, "OriginalEdit", "100");
            test::TypeInto(manual, "ErgebnisEdit", "7");
            Click(manual, "AbbruchButton");
        });
        Click(d, "ManuellButton");
        Click(d, "OKButton");
    });
    const auto image = dialog.ExecuteNew(kRect);
    ASSERT_NE(image, nullptr);
    // Only entry 255 differs from the identity.
    ToneMapTable expected = IdentityToneMap();
    expected[255] = 40;
    EXPECT_EQ(image->ToneMap, expected);
}

TEST_F(PictureDialogTest, OnAnObjectItShowsItsPictureAndCancelLeavesItByteForByte)
{
    TPixelEngine256 source(30, 30);
    // A 30 x 30 source filled with grey 90, which Execute must leave as it is.
    source.Fill(90);
    Tool_dm_Image image(3, 5, 6, 120, 80, &source);
    image.ToneMap = ToneMapFromPreset(ToneMapPreset::SCurve);
    image.CropLeft = 0.1;
    image.SetSize(120, 80, true);
    // The record's bytes before any dialog opens, compared after each cancel.
    const auto before = RecordBytes(image);
    // "X" and "Escape" are handled below as the close box and the Esc key. Any other string is
    // taken as a button name.
    for (const char* way : {"AbbruchButton", "X", "Escape"}) {
        SCOPED_TRACE(way);
        AnswerModal([way](QDialog& d) {
            // The dialog opens showing the object's tone map and crop.
            EXPECT_EQ(Child<ToneCurveBox>(d, "CurveBox")->Map(),
                      ToneMapFromPreset(ToneMapPreset::SCurve));
            EXPECT_EQ(Child<PictureCropBox>(d, "PictureBox")->Margins().Left, 0.1);
            // A change is made every time, so the cancel has something to throw away.
            Click(d, "InversButton");
            if (std::string(way) == "X")
                test::ClickCloseBox(d);
            else if (std::string(way) == "Escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                Click(d, way);
        });
        EXPECT_FALSE(dialog.Execute(image));
        EXPECT_EQ(RecordBytes(image), before);
    }
    // OK with no change also leaves the record as it was.
    AnswerModal([](QDialog& d) { Click(d, "OKButton"); });
    EXPECT_TRUE(dialog.Execute(image));
    EXPECT_EQ(RecordBytes(image), before);
    AnswerModal([](QDialog& d) {
        Click(d, "InversButton");
        Click(d, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(image));
    // After Invers and OK only the tone map changes, and the source grey stays 90.
    EXPECT_EQ(image.ToneMap, ToneMapFromPreset(ToneMapPreset::Inverse));
    EXPECT_EQ(image.Source->Pixel(3, 3), 90);
}

TEST_F(PictureDialogTest, SaveWritesThePictureAsShown)
{
    files.OpenAnswers.push_back(ColourPictureFile());
    const QString saved = folder.filePath("saved.bmp");
    // The save dialog answers with this file name and the BMP format.
    files.SaveAnswers.push_back(SaveFileChoice{saved, kSaveBmp});
    AnswerModal([](QDialog& d) {
        Click(d, "LadenButton");
        Click(d, "InversButton");
        Click(d, "SpeichernButton");
        // The dialog is cancelled after saving, so the file is written at the Speichern click, not
        // on OK.
        Click(d, "AbbruchButton");
    });
    EXPECT_EQ(dialog.ExecuteNew(kRect), nullptr);
    const auto grey = LoadGreyPicture(saved);
    ASSERT_NE(grey, nullptr);
    // The saved picture has the 40-pixel source width, not the frame's 200.
    EXPECT_EQ(grey->Width(), 40);
    // With the inverse map, white at (0, 19) becomes 0. At (5, 0) the value is 255 - 143 = 112,
    // where 143 = (77*30 + 151*225 + 28*15) / 256.
    EXPECT_EQ(grey->Pixel(0, 19), 0);
    EXPECT_EQ(grey->Pixel(5, 0), 255 - ExpectedGrey(5));
}

} // namespace
} // namespace lumora
