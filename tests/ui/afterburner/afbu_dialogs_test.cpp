// The six afterburner dialogs driven as a user would: each creates its
// object with its defaults and edits the selected one, "Abbruch", "X" and
// Escape change nothing, the border previews follow every change, the
// frame and image border keep "OK" hidden until a picture is there, the
// overlay's width and height stay linked, and the colour dialogs answer
// nothing when cancelled.
#include "afterburner_test_support.h"

#include "afterburner/tool_ab_border_frame.h"
#include "afterburner/tool_ab_border_image.h"
#include "afterburner/tool_ab_depthmap.h"
#include "library_writer.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/afterburner/tafbu_borderframe.h"
#include "ui/afterburner/tafbu_borderimage.h"
#include "ui/afterburner/tafbu_bordersimple.h"
#include "ui/afterburner/tafbu_depthmap.h"
#include "ui/afterburner/tafbu_spot.h"
#include "ui/afterburner/tafbu_text.h"
#include "ui/colour/tcolor_win.h"
#include "ui/colour/tfarbwahl.h"
#include "ui/depthmap/depthmap_dialog_support.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace lumora {
namespace {

using test::AfterburnerWindowTest;
using test::AnswerModal;
using test::Child;
using test::Click;
using test::ClickCloseBox;
using test::ObjectRecord;
using test::TypeInto;

class AfBuDialogsTest : public AfterburnerWindowTest
{
protected:
    // A picture file of soft colour bands with a black centre, for the
    // frame and the image border.
    QString FramePicture()
    {
        // The picture is black with an 8-pixel band of (200, 150, 100) on every edge. The black
        // centre spans x 8 to 51 and y 8 to 31, so (30, 20) is black and (2, 2) is in the band.
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 0));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (x < 8 || x >= 52 || y < 8 || y >= 32)
                    picture.setPixel(x, y, qRgb(200, 150, 100));
        const QString file = program.TempPath("frame.bmp");
        // EXPECT_TRUE rather than ASSERT_TRUE, because this helper returns a QString.
        EXPECT_TRUE(picture.save(file, "BMP"));
        return file;
    }
    // The default object of a kind as "OK" of its untouched dialog adds it.
    std::unique_ptr<Tool_ab> Defaults(int32_t kind)
    {
        std::unique_ptr<Tool_ab> object;
        // Only kinds 1, 4, 5 and 6 are built, the kinds the tool-button test uses. Kind 6 takes
        // its size from the current project's depth map.
        switch (kind) {
        case 1:
            object = std::make_unique<Tool_ab_border_simple>();
            break;
        case 4:
            object = std::make_unique<Tool_ab_text>();
            break;
        case 5:
            object = std::make_unique<Tool_ab_spot>();
            break;
        case 6:
            object = std::make_unique<Tool_ab_depthmap>(Tool_ab_depthmap::ForNewObject(
                CurrentProject().Depth.VorlageWidth, CurrentProject().Depth.VorlageHeight));
            break;
        default:
            break;
        }
        // The name is the window's default for the kind, which the dialog's "OK" gives a new
        // object.
        object->Name = Window().DefaultAfterburnerName(kind);
        return object;
    }
};

TEST_F(AfBuDialogsTest, EachToolButtonCreatesItsObjectWithTheDefaults)
{
    // Each entry holds a kind code, the panel button, the tool button inside it, and the dialog's
    // object name and caption.
    const struct
    {
        int32_t Kind;
        const char* Panel;
        const char* Button;
        const char* Dialog;
        const char* Caption;
    } kinds[] = {
        {1, "Border_Button", "BorderSimple_Button", "AfBu_BorderSimple", "Border"},
        {4, "Text_Button", "TextTool_Button", "AfBu_Text", "Text"},
        {5, "ViewingAids_Button", "Spot_Button", "AfBu_Spot", "Spot"},
        {6, "ViewingAids_Button", "DepthMap_Button", "AfBu_DepthMap", "DepthMap"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Dialog);
        // The count and the modified flag are taken fresh, so each pass checks only its own
        // addition.
        const int before = State().Count();
        ClearModified();
        QTest::mouseClick(Window().findChild<QAbstractButton*>(kind.Panel), Qt::LeftButton);
        // ClickAnswered runs the lambda on the dialog the tool button opens.
        ClickAnswered(kind.Button, [&kind](QDialog& d) {
            EXPECT_EQ(d.objectName(), kind.Dialog);
            EXPECT_EQ(d.windowTitle(), kind.Caption);
            Click(d, "OKButton");
        });
        ASSERT_EQ(State().Count(), before + 1);
        // The new object is appended and selected: its index is the old count.
        EXPECT_EQ(State().SelectedIndex(), before);
        EXPECT_EQ(ObjectRecord(*State().At(before)), ObjectRecord(*Defaults(kind.Kind)));
        // The first list row carries the new object's default name, while State holds the object
        // at the end.
        EXPECT_EQ(Rows().first(), Window().DefaultAfterburnerName(kind.Kind));
        EXPECT_TRUE(CurrentProject().Modified());
    }
    // The overlay of a new object follows the depth map's proportions.
    const auto* overlay = dynamic_cast<const Tool_ab_depthmap*>(State().At(3));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->OverlayWidth, 100);
    EXPECT_EQ(overlay->OverlayHeight, 75);
}

TEST_F(AfBuDialogsTest, EditingTheSelectedObjectTakesTheDialogsValuesAndRecomposes)
{
    Tool_ab_border_simple border;
    ASSERT_TRUE(CurrentProject().AfBu_Add(border));
    // The object is renamed so the test can show that editing keeps the name.
    ASSERT_TRUE(CurrentProject().RenameAfterburnerObject(0, "Mine"));
    ClearModified();
    // Ctrl+E opens the dialog of the selected object, here the only one.
    PressAnswered(Qt::Key_E, Qt::ControlModifier, [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "AfBu_BorderSimple");
        EXPECT_EQ(Child<QSpinBox>(d, "SizeEdit")->value(), 10);
        TypeInto(d, "SizeEdit", "30");
        // Clicking SideTop turns the top side off, as the check of SideTop against 0 shows.
        Click(d, "SideTop");
        TypeInto(d, "FarbeRot", "255");
        Click(d, "OKButton");
    });
    const auto* edited = dynamic_cast<const Tool_ab_border_simple*>(State().At(0));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->Name, "Mine");
    EXPECT_EQ(edited->BorderSize, 30);
    EXPECT_EQ(edited->SideTop, 0);
    EXPECT_EQ(edited->SideLeft, 1);
    EXPECT_EQ(edited->ColourRed, 255);
    EXPECT_TRUE(CurrentProject().Modified());
    // Without a top side the top row is red only at the left and right.
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(60, 60) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF); // bottom strip
    EXPECT_EQ(shown.pixel(60, 40), State().CleanStereogram()->ToQImage().pixel(60, 40));

    // The text, the spot and the overlay through their dialogs too; a
    // double click in the list opens the dialog.
    Tool_ab_text text;
    ASSERT_TRUE(CurrentProject().AfBu_Add(text));
    QTreeWidget* tree = Window().ObjectTree();
    // The answer is queued before the double click because the dialog it opens is modal and would
    // block the test otherwise.
    AnswerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "AfBu_Text");
        auto* field = Child<QLineEdit>(d, "TextEdit");
        EXPECT_EQ(field->text(), "Text");
        field->setText("Hello");
        Click(d, "Fett");
        Click(d, "Anchor6");
        TypeInto(d, "VerticalEdit", "4");
        Click(d, "OKButton");
    });
    // The double click on the list's top row edits the object State holds at index 1, the text
    // just added.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                       tree->visualItemRect(tree->topLevelItem(0)).center());
    const auto* editedText = dynamic_cast<const Tool_ab_text*>(State().At(1));
    ASSERT_NE(editedText, nullptr);
    EXPECT_EQ(editedText->Text, "Hello");
    EXPECT_EQ(editedText->Bold, 1);
    EXPECT_EQ(editedText->Anchor, 6);
    EXPECT_EQ(editedText->MarginV, 4);

    Tool_ab_spot spot;
    ASSERT_TRUE(CurrentProject().AfBu_Add(spot));
    // Editieren_Button edits the selected object, here the spot just added at index 2.
    ClickAnswered("Editieren_Button", [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "AfBu_Spot");
        TypeInto(d, "WidthEdit", "20");
        Click(d, "Shape2");
        Click(d, "Position2");
        TypeInto(d, "MarginEdit", "3");
        Click(d, "OKButton");
    });
    const auto* editedSpot = dynamic_cast<const Tool_ab_spot*>(State().At(2));
    ASSERT_NE(editedSpot, nullptr);
    EXPECT_EQ(editedSpot->SpotWidth, 20);
    // Shape2 maps to kShapeRectangle and Position2 to kPositionBottom.
    EXPECT_EQ(editedSpot->Shape, Tool_ab_spot::kShapeRectangle);
    EXPECT_EQ(editedSpot->SpotPosition, Tool_ab_spot::kPositionBottom);
    EXPECT_EQ(editedSpot->Margin, 3);
}

TEST_F(AfBuDialogsTest, AbbruchTheXAndEscapeChangeNothing)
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
    // The grey picture gives the frame a mask and the image border a picture, so both start from a
    // loaded state.
    auto picture = std::make_unique<TPixelEngine>(30, 20);
    picture->FillColour(0x00808080);
    Tool_ab_border_frame frame;
    frame.SetMaskFromPicture(*picture);
    Tool_ab_border_image image;
    image.SetPicture(*picture);
    const struct
    {
        const Tool_ab& Object;
        std::function<void(QDialog&)> Edit;
    } kinds[] = {
        {Tool_ab_border_simple(), [](QDialog& d) { TypeInto(d, "SizeEdit", "44"); }},
        {frame, [](QDialog& d) { Click(d, "InvertCheck"); }},
        {image, [](QDialog& d) { TypeInto(d, "ToleranzEdit", "9"); }},
        {Tool_ab_text(), [](QDialog& d) { Child<QLineEdit>(d, "TextEdit")->setText("Other"); }},
        {Tool_ab_spot(), [](QDialog& d) { Click(d, "Shape2"); }},
        {Tool_ab_depthmap(), [](QDialog& d) { TypeInto(d, "WidthEdit", "300"); }},
    };
    for (const auto& kind : kinds) {
        // All objects are removed first, so the object under test is always at index 0.
        while (State().Count() > 0)
            ASSERT_TRUE(CurrentProject().DeleteAfterburnerObject());
        ASSERT_TRUE(CurrentProject().AfBu_Add(kind.Object));
        // This byte record is compared after every way of closing the dialog.
        const std::vector<uint8_t> before = ObjectRecord(*State().At(0));
        for (const auto& way : ways) {
            SCOPED_TRACE(std::to_string(kind.Object.Kind) + " " + way.Name);
            ClearModified();
            // The edit path: Ctrl+E, change a value, then close without "OK".
            PressAnswered(Qt::Key_E, Qt::ControlModifier, [&](QDialog& d) {
                kind.Edit(d);
                way.Close(d);
            });
            EXPECT_EQ(ObjectRecord(*State().At(0)), before);
            // The create path: the answer is queued, then CreateObject opens the same dialog for a
            // new object. Closing it without "OK" leaves the count at 1 and the project
            // unmodified.
            AnswerModal([&](QDialog& d) {
                kind.Edit(d);
                way.Close(d);
            });
            Window().CreateObject(kind.Object.Kind);
            EXPECT_EQ(State().Count(), 1);
            EXPECT_FALSE(CurrentProject().Modified());
        }
    }
}

TEST_F(AfBuDialogsTest, TheSimpleBorderPreviewFollowsEveryChange)
{
    AnswerModal([](QDialog& d) {
        // The static_cast reaches PreviewPicture. It holds because the dialog answered here is the
        // simple border's.
        auto& dialog = static_cast<TAfBu_BorderSimple&>(d);
        const QImage first = dialog.PreviewPicture();
        ASSERT_FALSE(first.isNull());
        // 120 x 90 fits 240 x 180 at twice its size: a 10-pixel border is
        // 20 preview pixels thick.
        EXPECT_EQ(first.size(), QSize(240, 180));
        // (120, 19) is the last row of the 20-pixel top border, black by default.
        EXPECT_EQ(first.pixel(120, 19) & 0xFFFFFF, 0u);
        TypeInto(d, "FarbeGruen", "255");
        EXPECT_EQ(dialog.PreviewPicture().pixel(120, 19) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
        // Size 5 makes the border 10 preview pixels thick, so row 19 leaves the border and row 9
        // stays green.
        TypeInto(d, "SizeEdit", "5");
        EXPECT_NE(dialog.PreviewPicture().pixel(120, 19) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
        EXPECT_EQ(dialog.PreviewPicture().pixel(120, 9) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
        Click(d, "AbbruchButton");
    });
    // The answer queued above cancels this creation, so no object is added.
    Window().CreateObject(Tool_ab_border_simple::KindCode);
    EXPECT_EQ(State().Count(), 0);
}

TEST_F(AfBuDialogsTest, TheFrameBorderShowsOkOnlyOnceAFrameIsLoaded)
{
    const QString file = FramePicture();
    // OpenAnswers supplies the file for the open dialog that LadenButton shows.
    program.Dialogs->OpenAnswers = {file};
    TriggerAnswered("FrameBorder1", [](QDialog& d) {
        auto& dialog = static_cast<TAfBu_BorderFrame&>(d);
        EXPECT_FALSE(Child<QPushButton>(d, "OKButton")->isVisible());
        // Return does not add a frame without its mask.
        QTest::keyClick(&d, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible());
        Click(d, "LadenButton");
        EXPECT_TRUE(Child<QPushButton>(d, "OKButton")->isVisible());
        // The black centre of the frame picture lets the stereogram through
        // and the light edge shows the frame colour (black).
        const QImage preview = dialog.PreviewPicture();
        ASSERT_FALSE(preview.isNull());
        TypeInto(d, "FarbeRot", "255");
        // Changing the frame colour must change the preview.
        EXPECT_NE(dialog.PreviewPicture(), preview);
        Click(d, "OKButton");
    });
    ASSERT_EQ(State().Count(), 1);
    const auto* frame = dynamic_cast<const Tool_ab_border_frame*>(State().At(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->HasMask());
    EXPECT_EQ(frame->ColourRed, 255);
    EXPECT_EQ(CurrentProject().Modified(), true);
}

TEST_F(AfBuDialogsTest, BibliothekTakesThePictureFromTheFrameOrTheBorderLibrary)
{
    const struct
    {
        const char* Folder;
        const char* Command;
        const char* Caption;
    } libraries[] = {
        {"library/frames", "FrameBorder1", "Frame Library"},
        {"library/borders", "ImageBorder1", "Image Border Library"},
    };
    for (const auto& library : libraries) {
        SCOPED_TRACE(library.Caption);
        // Each pass writes a library with a single 50 x 30 picture, mostly white, into its own
        // folder as Lumora.llb.
        LibrarySource source;
        source.Texts = {"Tests", "tests@example.org", "(c) Tests", "A picture for tests"};
        QImage picture(50, 30, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        picture.setPixel(0, 0, qRgb(10, 20, 30));
        source.Pictures.push_back({"White", "A white picture", picture});
        program.Installation().Write(QString::fromLatin1(library.Folder) + "/Lumora.llb",
                                     EncodePictureLibrary(source));
        const QString caption = QString::fromLatin1(library.Caption);
        // The library window's answer is queued inside the dialog's answer, before
        // BibliothekButton opens it modally.
        TriggerAnswered(library.Command, [caption](QDialog& d) {
            AnswerModal([caption](QDialog& window) {
                EXPECT_EQ(window.objectName(), "Library_Form");
                EXPECT_EQ(window.windowTitle(), caption);
                Click(window, "OKButton");
            });
            Click(d, "BibliothekButton");
            EXPECT_TRUE(Child<QPushButton>(d, "OKButton")->isVisible());
            Click(d, "OKButton");
        });
    }
    // The frame comes first and the image border second, in the order of the table.
    ASSERT_EQ(State().Count(), 2);
    const auto* frame = dynamic_cast<const Tool_ab_border_frame*>(State().At(0));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->HasMask());
    EXPECT_EQ(frame->Mask->Width(), 50);
    EXPECT_EQ(frame->Mask->Height(), 30);
    const auto* border = dynamic_cast<const Tool_ab_border_image*>(State().At(1));
    ASSERT_NE(border, nullptr);
    ASSERT_TRUE(border->HasPicture());
    EXPECT_EQ(border->Picture->Width(), 50);
}

TEST_F(AfBuDialogsTest, BibliothekWithoutAFrameLibraryTellsTheUser)
{
    // No library is written, so Bibliothek shows a message. ModalScript answers it with Ok and
    // keeps its text for the checks below.
    test::ModalScript script({test::Ok()});
    TriggerAnswered("FrameBorder1", [](QDialog& d) {
        Click(d, "BibliothekButton");
        // Without a picture, "OK" stays hidden.
        EXPECT_FALSE(Child<QPushButton>(d, "OKButton")->isVisible());
        Click(d, "AbbruchButton");
    });
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].contains("frames"));
}

TEST_F(AfBuDialogsTest, TheImageBorderPicksItsKeyColourFromThePicture)
{
    const QString file = FramePicture();
    program.Dialogs->OpenAnswers = {file};
    TriggerAnswered("ImageBorder1", [](QDialog& d) {
        auto& dialog = static_cast<TAfBu_BorderImage&>(d);
        EXPECT_FALSE(Child<QPushButton>(d, "OKButton")->isVisible());
        // Before loading, the preview label shows text; once the picture is loaded, the label's
        // text is empty.
        EXPECT_FALSE(dialog.PicturePreview()->text().isEmpty());
        Click(d, "LadenButton");
        EXPECT_TRUE(Child<QPushButton>(d, "OKButton")->isVisible());
        EXPECT_TRUE(dialog.PicturePreview()->text().isEmpty());
        // The preview's centre is the picture's black centre; its corner the
        // light edge.
        QLabel* preview = dialog.PicturePreview();
        // A click at the centre picks the picture's black centre. Going 70 left and 45 up from the
        // centre reaches the light edge (200, 150, 100).
        QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, preview->rect().center());
        EXPECT_EQ(Child<QSpinBox>(d, "KeyRot")->value(), 0);
        QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier,
                          preview->rect().center() - QPoint(70, 45));
        EXPECT_EQ(Child<QSpinBox>(d, "KeyRot")->value(), 200);
        EXPECT_EQ(Child<QSpinBox>(d, "KeyGruen")->value(), 150);
        EXPECT_EQ(Child<QSpinBox>(d, "KeyBlau")->value(), 100);
        Click(d, "OKButton");
    });
    ASSERT_EQ(State().Count(), 1);
    const auto* border = dynamic_cast<const Tool_ab_border_image*>(State().At(0));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->KeyRed, 200);
    // The light edge is the key colour: only the black centre is laid over.
    const QImage shown = Shown();
    // (2, 2) shows the clean stereogram, while (60, 45) is covered by the border's black centre.
    EXPECT_EQ(shown.pixel(2, 2), State().CleanStereogram()->ToQImage().pixel(2, 2));
    EXPECT_EQ(shown.pixel(60, 45) & 0xFFFFFF, 0u);
}

TEST_F(AfBuDialogsTest, TheOverlaySizeStaysLinkedToTheDepthMapsProportions)
{
    TriggerAnswered("DepthMaperstellen1", [](QDialog& d) {
        // The link starts on. A width of 200 gives a height of 150 (4:3), and a height of 30 gives
        // a width of 40.
        EXPECT_TRUE(Child<QCheckBox>(d, "LinkButton")->isChecked());
        TypeInto(d, "WidthEdit", "200");
        EXPECT_EQ(Child<QSpinBox>(d, "HeightEdit")->value(), 150);
        TypeInto(d, "HeightEdit", "30");
        EXPECT_EQ(Child<QSpinBox>(d, "WidthEdit")->value(), 40);
        Click(d, "LinkButton");
        // With the link off, the width changes alone and the height keeps 30.
        TypeInto(d, "WidthEdit", "120");
        EXPECT_EQ(Child<QSpinBox>(d, "HeightEdit")->value(), 30);
        // Turning the link on applies the width rule at once.
        Click(d, "LinkButton");
        // The link turned back on sets the height from the width 120, which gives 90.
        EXPECT_EQ(Child<QSpinBox>(d, "HeightEdit")->value(), 90);
        Click(d, "OKButton");
    });
    const auto* overlay = dynamic_cast<const Tool_ab_depthmap*>(State().At(0));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->OverlayWidth, 120);
    EXPECT_EQ(overlay->OverlayHeight, 90);
    EXPECT_EQ(overlay->KeepAspect, 1);
}

TEST_F(AfBuDialogsTest, TheColourButtonsOpenTheColourChoiceWhichAnswersNothingOnCancel)
{
    // Spoterstellen1 opens the spot dialog for a new spot.
    TriggerAnswered("Spoterstellen1", [](QDialog& d) {
        // A basic colour of the palette.
        AnswerModal([](QDialog& choice) {
            EXPECT_EQ(choice.objectName(), "Farbwahl");
            EXPECT_EQ(Child<QSpinBox>(choice, "WahlRot")->value(), 0);
            Click(choice, "Grundfarbe9");
            Click(choice, "OKButton");
        });
        Click(d, "InnerFarbe");
        EXPECT_EQ(Child<QSpinBox>(d, "InnerRot")->value(), 255);
        EXPECT_EQ(Child<QSpinBox>(d, "InnerGruen")->value(), 0);
        // Any colour through the chooser behind the colour's swatch.
        AnswerModal([](QDialog& choice) {
            // The chooser's answer is queued inside the choice's answer, before WahlFarbe opens
            // it. The chooser starts on white and is set to (10, 20, 30).
            AnswerModal([](QDialog& chooser) {
                EXPECT_EQ(chooser.objectName(), "Color_win");
                auto* colours = qobject_cast<QColorDialog*>(&chooser);
                ASSERT_NE(colours, nullptr);
                EXPECT_EQ(colours->currentColor(), QColor(255, 255, 255));
                colours->setCurrentColor(QColor(10, 20, 30));
                Click(chooser, "OKButton");
            });
            Click(choice, "WahlFarbe");
            EXPECT_EQ(Child<QSpinBox>(choice, "WahlBlau")->value(), 30);
            Click(choice, "OKButton");
        });
        Click(d, "BorderFarbe");
        EXPECT_EQ(Child<QSpinBox>(d, "BorderRot")->value(), 10);
        // Cancelled, nothing changes.
        AnswerModal([](QDialog& choice) {
            Click(choice, "Grundfarbe1");
            Click(choice, "AbbruchButton");
        });
        Click(d, "BorderFarbe");
        EXPECT_EQ(Child<QSpinBox>(d, "BorderRot")->value(), 10);
        Click(d, "OKButton");
    });
    const auto* spot = dynamic_cast<const Tool_ab_spot*>(State().At(0));
    ASSERT_NE(spot, nullptr);
    // The colours are packed with red in the lowest byte. Red 255 gives 0x0000FF, and (10, 20, 30)
    // gives 0x1E140A.
    EXPECT_EQ(spot->FillColour, 0x0000FF);
    EXPECT_EQ(spot->OutlineColour, 0x1E140A);

    // Both colour dialogs on their own: a colour in, nothing out on cancel.
    TColor_win colorWin;
    // Escape and the close box make Execute return an empty optional. "OK" returns the colour
    // passed in unchanged.
    AnswerModal([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_FALSE(colorWin.Execute(0x102030).has_value());
    AnswerModal([](QDialog& d) { Click(d, "OKButton"); });
    EXPECT_EQ(colorWin.Execute(0x102030), std::optional<Colour>(0x102030));
    TFarbwahl farbwahl;
    AnswerModal([](QDialog& d) { ClickCloseBox(d); });
    EXPECT_FALSE(farbwahl.Execute(0x102030).has_value());
    AnswerModal([](QDialog& d) { Click(d, "OKButton"); });
    EXPECT_EQ(farbwahl.Execute(0x102030), std::optional<Colour>(0x102030));
}

} // namespace
} // namespace lumora
