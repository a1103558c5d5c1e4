// The "Image" palette of the depth-map window: the picture tool's drag
// opens the picture dialog, whose "OK" with a loaded picture makes the
// object as one undo step and whose "Abbruch" makes nothing; a double
// click edits the object.
#include "depthmap/tool_dm_image.h"
#include "imageio/bitmap.h"
#include "imageio/picture_file.h"
#include "plugins/plugin_dialog_model.h"
#include "plugins/plugin_file.h"
#include "ui/depthmap/depth_object_dialogs.h"
#include "ui/depthmap/ttool_plugin.h"
#include "ui/depthmap/tvorlage.h"
#include "ui/vorlage/vorlage_test_support.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace lumora::test {
namespace {

using PictureToolTest = VorlageTest;

// Builds a ModalScript answer that clicks the named push button.
std::function<void(QWidget&)> Press(const char* button)
{
    return [button](QWidget& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    };
}

TEST_F(PictureToolTest, TheDragOpensTheDialogAndOkWithAPictureMakesTheObject)
{
    QTemporaryDir folder;
    // A 16x16 true-colour picture with every byte set to 200, which reads as grey 200.
    Bitmap picture = Bitmap::TrueColour(16, 16);
    for (int y = 0; y < 16; ++y)
        std::fill(picture.Row(y), picture.Row(y) + picture.BytesPerRow(), uint8_t(200));
    const QString file = folder.filePath("grey.bmp");
    SavePictureFile(file, picture, kSaveBmp);
    // The raw pointer is filled before the unique_ptr hands it to the context. Its queued path
    // answers the file dialog that "Laden" opens.
    auto* files = new ScriptedFileDialogs;
    files->OpenAnswers.push_back(file);
    Context().SetDialogs(std::unique_ptr<FileDialogs>(files));

    QToolButton* tool = Window().Palettes()->ToolButton(12);
    ASSERT_NE(tool, nullptr);
    // The picture tool, number 12, has to sit on the widget named Palette3.
    EXPECT_EQ(tool->parentWidget()->objectName(), QString("Palette3"));
    const int steps = Context().History().EntryCount();
    {
        // The first drag's dialog is cancelled, so it must add neither an object nor a history
        // entry.
        ModalScript script({{"Tool_Bild", Press("AbbruchButton")}});
        tool->click();
        Drag({100, 100}, {220, 180});
    }
    EXPECT_EQ(Objects().Count(), 0);
    EXPECT_EQ(Context().History().EntryCount(), steps);
    {
        // "Laden" loads the grey file and "Invers" inverts it, so 255 - 200 = 55 is the grey
        // checked below at (150,150), a point inside the object.
        ModalScript script({{"Tool_Bild", [](QWidget& d) {
                                 Press("LadenButton")(d);
                                 Press("InversButton")(d);
                                 Press("OKButton")(d);
                             }}});
        tool->click();
        Drag({100, 100}, {220, 180});
    }
    ASSERT_EQ(Objects().Count(), 1);
    EXPECT_EQ(Objects().At(0)->Kind, 12);
    // Even though the object is only made after the dialog's "OK", it takes the box of the drag.
    EXPECT_EQ(Bounds(0), (Box{100, 100, 220, 180}));
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(150, 150)), 55);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());

    {
        // The double click at (150,150) falls inside the object's box and reopens its dialog.
        // "Linear" gives back the plain grey 200 as a second history step.
        ModalScript script({{"Tool_Bild", [](QWidget& d) {
                                 Press("LinearButton")(d);
                                 Press("OKButton")(d);
                             }}});
        Mouse(Canvas(), QEvent::MouseButtonDblClick, {150, 150}, Qt::LeftButton, Qt::NoModifier);
        Settle();
    }
    EXPECT_EQ(Context().History().EntryCount(), steps + 2);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(150, 150)), 200);
    // Undoing that edit must bring back the inverted grey 55.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(150, 150)), 55);
}

TEST_F(PictureToolTest, TheBlendToolMakesAnObjectThatDrawsNothing)
{
    QToolButton* tool = Window().Palettes()->ToolButton(18);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->parentWidget()->objectName(), QString("Palette5"));
    // The map is captured before the drag, so the blend object can be shown to leave every pixel
    // unchanged.
    const QImage map = Canvas().Picture();
    const int steps = Context().History().EntryCount();
    {
        ModalScript script({{"Tool_Blend", Press("OKButton")}});
        tool->click();
        Drag({50, 60}, {150, 160});
    }
    ASSERT_EQ(Objects().Count(), 1);
    EXPECT_EQ(Objects().At(0)->Kind, 18);
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    // An object that draws nothing leaves the canvas equal to the picture taken before it was
    // made.
    EXPECT_EQ(Canvas().Picture(), map);
}

TEST_F(PictureToolTest, ThePlugInToolMakesItsObjectAndAFailingScriptIsToldAndMakesNothing)
{
    QToolButton* tool = Window().Palettes()->ToolButton(17);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->parentWidget()->objectName(), QString("Palette5"));
    const int steps = Context().History().EntryCount();
    // The plug-ins the program installs (the test installation's files are
    // placeholders, which the dialog rightly does not list).
    EXPECT_TRUE(Context().ObjectDialogs().PlugIn().Model().Names().isEmpty());
    // Points the dialog at the installed plug-ins; the list has to be non-empty after this.
    Context().ObjectDialogs().SetPlugInFolder(QStringLiteral(LUMORA_SHARE_DIR "/PlugIns"));
    ASSERT_FALSE(Context().ObjectDialogs().PlugIn().Model().Names().isEmpty());
    {
        ModalScript script({{"Tool_PlugIn", Press("OKButton")}});
        tool->click();
        // Drag box (50,60)-(250,160); the later drag starts at (300,60), outside this object.
        Drag({50, 60}, {250, 160});
    }
    ASSERT_EQ(Objects().Count(), 1);
    EXPECT_EQ(Objects().At(0)->Kind, 17);
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());

    // A folder whose only plug-in fails: the message box tells the
    // interpreter's text, and the dialog makes nothing.
    QTemporaryDir folder;
    // A plug-in whose only script line is made to fail, written as the only file of a new folder.
    PlugInFile broken;
    broken.PlugInName = QStringLiteral("Broken");
    broken.Script = {QStringLiteral("GET(#01,oops)")};
    QFile file(folder.filePath("broken.lpi"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodePlugIn(broken));
    file.close();
    Context().ObjectDialogs().SetPlugInFolder(folder.path());
    {
        // The answers are matched in the listed order: close a message, press "OK" in the plug-in
        // dialog, close a second message, then "Abbruch". The checks below then require exactly
        // two messages, with the first one containing the interpreter's "oops".
        ModalScript script({{"Message_Form", CloseWindow()},
                            {"Tool_PlugIn", [](QWidget& d) { Press("OKButton")(d); }},
                            {"Message_Form", CloseWindow()},
                            {"Tool_PlugIn", Press("AbbruchButton")}});
        tool->click();
        Drag({300, 60}, {400, 160});
        ASSERT_EQ(script.Messages().size(), 2);
        EXPECT_TRUE(script.Messages().front().contains("oops", Qt::CaseInsensitive))
            << script.Messages().front().toStdString();
    }
    // The failed run and the final "Abbruch" add no object and no history entry, so the counts
    // from the first plug-in object still hold.
    EXPECT_EQ(Objects().Count(), 1);
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
}

} // namespace
} // namespace lumora::test
