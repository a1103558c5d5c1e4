// The blend dialog driven as a user does: "Holen 1" and "Holen 2" load
// picture files into their boxes, "Malen" shows their blend in the chosen
// mode, "OK" makes the object with the result and mode, cancel nothing.
#include "depthmap/blend_modes.h"
#include "depthmap/tool_dm_blend.h"
#include "depthmap_dialog_support.h"
#include "imageio/bitmap.h"
#include "imageio/picture_file.h"
#include "rendering/lumo_pixelengine.h"
#include "ui/depthmap/shape_preview.h"
#include "ui/depthmap/ttool_blend.h"
#include "ui/shell/shell_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::Click;
using test::RecordBytes;

// The frame for the new blend object, which keeps its Left.
const IntRect kRect{10, 10, 120, 80};

class BlendDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The open answers feed the two Holen buttons in queue order, and messages collect in
        // told.
        dialog.SetServices([this]() -> FileDialogs& { return files; },
                           [this](const QString& text) { told << text; });
    }

    // A 12 x 8 picture of one grey.
    QString GreyFile(const char* name, uint8_t grey)
    {
        Bitmap picture = Bitmap::TrueColour(12, 8);
        for (int y = 0; y < 8; ++y)
            std::fill(picture.Row(y), picture.Row(y) + picture.BytesPerRow(), grey);
        const QString file = folder.filePath(QString::fromLatin1(name));
        SavePictureFile(file, picture, kSaveBmp);
        return file;
    }

    // Loads both pictures, chooses the mode, paints and answers the
    // result's grey at (3, 3).
    int BlendOf(uint8_t foreground, uint8_t background, int mode)
    {
        // The assignment replaces the queue. The first answer goes to Holen 1, the foreground, and
        // the second to Holen 2, the background.
        files.OpenAnswers = {GreyFile("fg.bmp", foreground), GreyFile("bg.bmp", background)};
        // Stays -1 if no result is shown, so the comparison fails with a value that no grey can
        // have.
        int grey = -1;
        AnswerModal([&](QDialog& d) {
            Click(d, "Holen1Button");
            Click(d, "Holen2Button");
            EXPECT_FALSE(Child<ShapePreview>(d, "ForegroundBox")->Picture().isNull());
            EXPECT_FALSE(Child<ShapePreview>(d, "BackgroundBox")->Picture().isNull());
            // The index in the list is the blend mode number that BlendModeName is also given.
            test::ChooseByKeyboard(*Child<QComboBox>(d, "ModeList"), mode);
            Click(d, "MalenButton");
            const QImage shown = Child<ShapePreview>(d, "ResultBox")->Picture();
            EXPECT_FALSE(shown.isNull());
            if (!shown.isNull())
                grey = qGray(shown.pixel(3, 3));
            // The dialog is cancelled, so each call leaves no object and the same dialog can serve
            // the next case.
            Click(d, "AbbruchButton");
        });
        EXPECT_EQ(dialog.ExecuteNew(kRect), nullptr);
        return grey;
    }

    QTemporaryDir folder;
    test::ScriptedFileDialogs files;
    QStringList told;
    TTool_Blend dialog;
};

TEST_F(BlendDialogTest, MalenShowsTheBlendOfTheTwoLoadedPicturesInTheChosenMode)
{
    const struct
    {
        int Mode;
        uint8_t Foreground;
        uint8_t Background;
        int Expected;
    } cases[] = {
        {13, 90, 90, 90},   // "Abdunkeln" of equal inputs: the input
        {13, 40, 200, 40},  // the darker
        {14, 40, 200, 200}, // "Aufhellen": the lighter
        {10, 255, 30, 255}, // "Farbig Abwedeln" with a foreground of 255
        {0, 100, 100, 200}, // "Addition"
        {15, 0, 254, 127},  // "Transparenz": Round(0.498 * 255)
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE names the mode in any failure message.
        SCOPED_TRACE(BlendModeName(c.Mode).toStdString());
        EXPECT_EQ(BlendOf(c.Foreground, c.Background, c.Mode), c.Expected);
    }
    // None of the loads across all cases failed.
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(BlendDialogTest, NewShowsAdditionAndOkMakesTheObjectWithTheResult)
{
    files.OpenAnswers = {GreyFile("fg.bmp", 10), GreyFile("bg.bmp", 20)};
    AnswerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString("Blend"));
        auto* modes = Child<QComboBox>(d, "ModeList");
        // There are 16 modes, numbered 0 to 15, and Addition at 0 is shown first.
        EXPECT_EQ(modes->count(), 16);
        EXPECT_EQ(modes->currentText(), QString("Addition"));
        EXPECT_FALSE(Child<QCheckBox>(d, "TransparentCheck")->isChecked());
        Click(d, "Holen1Button");
        Click(d, "Holen2Button");
        test::ChooseByKeyboard(*modes, 1); // "Subtraktion"
        // The click ticks the box, and the object takes it as DrawTransparent.
        Click(d, "TransparentCheck");
        Click(d, "OKButton");
    });
    const auto blend = dialog.ExecuteNew(kRect);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->BlendMode, 1);
    EXPECT_TRUE(blend->DrawTransparent);
    ASSERT_NE(blend->Result, nullptr);
    // The result keeps the 12-pixel width of the loaded pictures, not the 120 of the frame.
    EXPECT_EQ(blend->Result->Width(), 12);
    // The subtraction of the greys 10 and 20 gives 10.
    EXPECT_EQ(qGray(blend->Result->ToQImage().pixel(2, 2)), 10);
    EXPECT_EQ(blend->Left, kRect.Left);
}

TEST_F(BlendDialogTest, AFileThatIsNoPictureIsToldAndTheBoxStaysEmpty)
{
    const QString bad = folder.filePath("bad.bmp");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text starts with "BM", the BMP signature, so the load must fail somewhere past the first
    // two bytes.
    file.write("BM nonsense");
    file.close();
    // There is only one answer because Holen 2 is never clicked.
    files.OpenAnswers = {bad};
    AnswerModal([](QDialog& d) {
        Click(d, "Holen1Button");
        EXPECT_TRUE(Child<ShapePreview>(d, "ForegroundBox")->Picture().isNull());
        Click(d, "MalenButton"); // nothing to blend: no result, no failure
        EXPECT_TRUE(Child<ShapePreview>(d, "ResultBox")->Picture().isNull());
        Click(d, "AbbruchButton");
    });
    EXPECT_EQ(dialog.ExecuteNew(kRect), nullptr);
    // The failed load is told exactly once.
    EXPECT_EQ(told.size(), 1);
}

TEST_F(BlendDialogTest, OnAnObjectCancelChangesNothingAndOkKeepsTheShownMode)
{
    Tool_dm_Blend blend(4, 1, 2, 50, 40);
    blend.BlendMode = 13;
    blend.Name = QStringLiteral("Mix");
    const auto before = RecordBytes(blend);
    for (const char* way : {"AbbruchButton", "X"}) {
        AnswerModal([way](QDialog& d) {
            // The list opens on the object's mode, so index 13 is mode 13.
            EXPECT_EQ(Child<QComboBox>(d, "ModeList")->currentIndex(), 13);
            test::ChooseByKeyboard(*Child<QComboBox>(d, "ModeList"), 2);
            if (std::string(way) == "X")
                test::ClickCloseBox(d);
            else
                Click(d, way);
        });
        EXPECT_FALSE(dialog.Execute(blend));
        // BlendMode is checked on its own because the record bytes below do not hold it.
        EXPECT_EQ(blend.BlendMode, 13);
        EXPECT_EQ(RecordBytes(blend), before);
    }
    AnswerModal([](QDialog& d) {
        test::ChooseByKeyboard(*Child<QComboBox>(d, "ModeList"), 2);
        Click(d, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(blend));
    // OK stores the mode shown in the list.
    EXPECT_EQ(blend.BlendMode, 2);
    EXPECT_EQ(RecordBytes(blend), before); // the record is the base part only
}

} // namespace
} // namespace lumora
