// The frame every dialog shares: the title band painted in the active and
// the inactive colour with the caption centred, "X" as "Abbruch", "?" and
// F1 asking for the dialog's page, and the dialog dragged by any point
// that is not a control.
#include "depthmap_dialog_support.h"
#include "ui/depthmap/tdepthslider_form.h"
#include "ui/depthmap/tgreypicker.h"
#include "ui/depthmap/trename_dm_obj.h"
#include "ui/depthmap/ttool_bild.h"
#include "ui/depthmap/ttool_bild_a.h"
#include "ui/depthmap/ttool_blend.h"
#include "ui/depthmap/ttool_ellipse.h"
#include "ui/depthmap/ttool_grkoel.h"
#include "ui/depthmap/ttool_grkore.h"
#include "ui/depthmap/ttool_grtrel.h"
#include "ui/depthmap/ttool_grtrre.h"
#include "ui/depthmap/ttool_line.h"
#include "ui/depthmap/ttool_plugin.h"
#include "ui/depthmap/ttool_polygon.h"
#include "ui/depthmap/ttool_radwelle.h"
#include "ui/depthmap/ttool_rectangle.h"
#include "ui/depthmap/ttool_text.h"
#include "ui/depthmap/ttool_welle.h"

#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumora {
namespace {

using test::AnswerModal;
using test::BandOf;
using test::Child;
using test::ClickCloseBox;
using test::ClickHelpBox;
using test::DesignRgb;
using test::MakeActive;
using test::PlainBandPoint;

// One row for each dialog, used by every table-driven test below.
struct DialogCase
{
    // Only used in SCOPED_TRACE to tell which dialog failed.
    const char* Name;
    // Expected window title, compared as UTF-8; the strings are kept exactly as the dialogs set
    // them.
    const char* Caption;
    // Expected help page; TDepthSlider_Form and TGreyPicker share the same page.
    const char* HelpPage;
    // Factory, so each test loop gets a fresh dialog that is destroyed at the end of its
    // iteration.
    std::function<std::unique_ptr<LumoDialog>()> Make;
};

// The table is built once, on the first call, and holds 18 dialogs. The same instance is returned
// on every later call.
const std::vector<DialogCase>& AllDialogs()
{
    static const std::vector<DialogCase> cases{
        {"TTool_Rectangle", "Rechteck", "dm_tool_rectangle.l2h",
         [] { return std::make_unique<TTool_Rectangle>(); }},
        {"TTool_Ellipse", "Ellipse", "dm_tool_ellipse.l2h",
         [] { return std::make_unique<TTool_Ellipse>(); }},
        {"TTool_Line", "Linie", "dm_tool_line.l2h", [] { return std::make_unique<TTool_Line>(); }},
        {"TTool_Polygon", "n-Eck", "dm_tool_polygon.l2h",
         [] { return std::make_unique<TTool_Polygon>(); }},
        {"TTool_Text", "Text", "dm_tool_text.l2h", [] { return std::make_unique<TTool_Text>(); }},
        {"TRename_dm_obj", "Rename Object", "Rename_dm_object.l2h",
         [] { return std::make_unique<TRename_dm_obj>(); }},
        {"TDepthSlider_Form", "Tiefe", "depth_picker_fast.l2h",
         [] { return std::make_unique<TDepthSlider_Form>(); }},
        {"TTool_GrTrRe", "Gardient Treppe  Rechteck", "dm_tool_gradient_rectangle.l2h",
         [] { return std::make_unique<TTool_GrTrRe>(); }},
        {"TTool_GrTrEl", "Gardient Treppe  Ellipse", "dm_tool_gradient_ellipse.l2h",
         [] { return std::make_unique<TTool_GrTrEl>(); }},
        {"TTool_GrKoRe", "Gardient Konus Rechteck", "dm_tool_gradient_radial_rectangle.l2h",
         [] { return std::make_unique<TTool_GrKoRe>(); }},
        {"TTool_GrKoEl", "Gardient Konus Ellipse", "dm_tool_gradient_radial_ellipse.l2h",
         [] { return std::make_unique<TTool_GrKoEl>(); }},
        {"TTool_Welle", "Welle", "dm_tool_wave.l2h",
         [] { return std::make_unique<TTool_Welle>(); }},
        {"TTool_RadWelle", "Radiale Welle", "dm_tool_radial_wave.l2h",
         [] { return std::make_unique<TTool_RadWelle>(); }},
        {"TTool_Bild", "Bild", "dm_tool_image.l2h", [] { return std::make_unique<TTool_Bild>(); }},
        {"TTool_Bild_a", "Manuelle Farbwahl", "dm_tool_image_a.l2h",
         [] { return std::make_unique<TTool_Bild_a>(); }},
        {"TTool_Blend", "Blend", "dm_tool_blend.l2h",
         [] { return std::make_unique<TTool_Blend>(); }},
        {"TTool_PlugIn", "PlugIn", "dm_tool_plugin.l2h",
         [] { return std::make_unique<TTool_PlugIn>(); }},
        {"TGreyPicker", "Hintergrund Tiefe", "depth_picker_fast.l2h",
         [] { return std::make_unique<TGreyPicker>(); }},
    };
    return cases;
}

// The caption's pixels: those of the band that are neither band colour
// nor a box, as the column span they cover.
std::pair<int, int> CaptionColumns(const QImage& picture, const LumoTitleBand& band)
{
    // The picture is a grab of the whole dialog, so band coordinates are moved into the window's
    // coordinates first.
    const QPoint origin = band.mapTo(band.window(), QPoint(0, 0));
    const QRgb background = band.BandColour().rgb();
    // Left edge of the union of the help box and the close box. The scan stops 2 pixels short of
    // it so the boxes' edges are not taken for caption pixels.
    const int boxesLeft = band.HelpBoxRect().united(band.CloseBoxRect()).left();
    int first = -1;
    int last = -1;
    // Every column of every row is scanned. first keeps the leftmost differing column and last the
    // rightmost; if no pixel differs, both stay -1, which callers check with ASSERT_GE.
    for (int x = 0; x < boxesLeft - 2; ++x)
        for (int y = 0; y < band.height(); ++y)
            if (picture.pixel(origin.x() + x, origin.y() + y) != background) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

TEST(LumoDialog, EveryDialogDrawsItsBandInTheActiveColourWithoutAPlatformFrame)
{
    for (const DialogCase& c : AllDialogs()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.Make();
        // The frameless flag shows the dialog draws its own band instead of using the platform's
        // title bar.
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(dialog->HelpPage(), QString::fromUtf8(c.HelpPage));
        MakeActive(*dialog);
        ASSERT_TRUE(dialog->isActiveWindow());
        const LumoTitleBand* band = BandOf(*dialog);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->height(), 25);
        EXPECT_EQ(band->width(), dialog->width() - 2); // the 1-pixel edge on either side
        const QImage picture = dialog->grab().toImage();
        const QPoint plain = band->mapTo(dialog.get(), PlainBandPoint());
        // A point of the band with no caption or box, and the top middle row (y=1), both have to
        // show the active colour.
        EXPECT_EQ(picture.pixel(plain), DesignRgb(12814175));
        EXPECT_EQ(picture.pixel(band->mapTo(dialog.get(), QPoint(band->width() / 2, 1))),
                  DesignRgb(12814175));
        // The caption stands in the middle of the band.
        const auto [first, last] = CaptionColumns(picture, *band);
        ASSERT_GE(first, 0);
        // The caption's midpoint must be within 3 pixels of the band's centre. For example, in a
        // band 300 wide a span from 120 to 176 has midpoint 148 against a centre of 150, a
        // difference of 2, so it passes.
        EXPECT_LE(std::abs((first + last) / 2 - band->width() / 2), 3) << first << " " << last;
        dialog->hide();
    }
}

TEST(LumoDialog, TheBandTurnsGreyWhenAnotherWindowIsActiveAndBlueAgainWhenItComesBack)
{
    TTool_Ellipse dialog;
    QWidget other;
    other.resize(100, 100);
    MakeActive(dialog);
    // Activating a second window takes activation away from the dialog, which the ASSERT confirms
    // before any pixel is read.
    MakeActive(other);
    ASSERT_FALSE(dialog.isActiveWindow());
    const QPoint plain = BandOf(dialog)->mapTo(&dialog, PlainBandPoint());
    EXPECT_EQ(dialog.grab().toImage().pixel(plain), DesignRgb(11447466));
    // The captions turn from white to light grey with it.
    EXPECT_EQ(BandOf(dialog)->BandColour().rgb(), DesignRgb(11447466));
    // Activating the dialog again has to bring back the active colour at the same point.
    MakeActive(dialog);
    EXPECT_EQ(dialog.grab().toImage().pixel(plain), DesignRgb(12814175));
}

TEST(LumoDialog, ACaptionSetByTheLanguageFileIsDrawnInTheBand)
{
    TTool_Ellipse dialog;
    MakeActive(dialog);
    const auto before = CaptionColumns(dialog.grab().toImage(), *BandOf(dialog));
    dialog.setWindowTitle(QStringLiteral("A much longer caption than before"));
    // Lets the band repaint after the title change before the second grab.
    QApplication::processEvents();
    const auto after = CaptionColumns(dialog.grab().toImage(), *BandOf(dialog));
    // The longer title must widen the caption's column span by more than 50 pixels, which shows
    // the band draws the current window title.
    EXPECT_GT(after.second - after.first, before.second - before.first + 50);
}

TEST(LumoDialog, TheQuestionMarkAndF1AskForTheDialogsPageAndLeaveItOpen)
{
    for (const DialogCase& c : AllDialogs()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.Make();
        QStringList asked;
        // Collects each page the dialog asks for, so two requests give two entries.
        dialog->SetHelpRequest([&asked](const QString& page) { asked << page; });
        MakeActive(*dialog);
        ClickHelpBox(*dialog);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        // The help box and F1 must each ask once for the same page, in that order.
        EXPECT_EQ(asked, QStringList({c.HelpPage, c.HelpPage}));
        EXPECT_TRUE(dialog->isVisible());
        dialog->hide();
    }
}

// No SetHelpRequest is made here, so the help box has nowhere to send the page.
TEST(LumoDialog, WithoutAnOpenerTheQuestionMarkDoesNothing)
{
    TTool_Rectangle dialog;
    bool answered = false;
    // Runs while exec() blocks. Clicking "Abbruch" ends exec, and answered proves the callback
    // really ran.
    AnswerModal([&answered](QDialog& d) {
        ClickHelpBox(d);
        EXPECT_TRUE(d.isVisible());
        answered = true;
        test::Click(d, "AbbruchButton");
    });
    dialog.exec();
    EXPECT_TRUE(answered);
}

TEST(LumoDialog, TheXClosesAModalDialogAsAbbruch)
{
    for (const DialogCase& c : AllDialogs()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.Make();
        // Only modal dialogs can answer through exec(); the non-modal one would never return a
        // result here.
        if (!dialog->isModal())
            continue; // the depth slider window, tested on its own
        AnswerModal([](QDialog& d) { ClickCloseBox(d); });
        // The close box has to end exec with Rejected, the same result as "Abbruch".
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST(LumoDialog, APressReleasedBesideTheXDoesNotClose)
{
    TTool_Ellipse dialog;
    MakeActive(dialog);
    LumoTitleBand* band = BandOf(dialog);
    QTest::mousePress(band, Qt::LeftButton, Qt::NoModifier, band->CloseBoxRect().center());
    // The press lands on the close box but the release is at the middle of the band (band width /
    // 2, y 12), outside the box, so the dialog has to stay open.
    QTest::mouseRelease(band, Qt::LeftButton, Qt::NoModifier, QPoint(band->width() / 2, 12));
    EXPECT_TRUE(dialog.isVisible());
}

// Drags from a point of the widget by the offset and answers how far the
// dialog moved.
QPoint Drag(QWidget& dialog, QWidget& from, const QPoint& at, const QPoint& by)
{
    // Returns the change in the dialog's position, so (0,0) means the drag did not move it.
    const QPoint before = dialog.pos();
    QTest::mousePress(&from, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(&from, at + by);
    QTest::mouseRelease(&from, Qt::LeftButton, Qt::NoModifier, at + by);
    // Lets any pending move of the window take effect before its position is read.
    QApplication::processEvents();
    return dialog.pos() - before;
}

TEST(LumoDialog, IsDraggedByTheBandByALabelAndByTheSpaceBetweenControls)
{
    TTool_Rectangle dialog;
    dialog.move(100, 80);
    MakeActive(dialog);
    // The offset moves must add up: from (100,80), adding (40,25), then (-30,12), then (15,-10),
    // gives (125,107), which the last check expects.
    EXPECT_EQ(Drag(dialog, *BandOf(dialog), PlainBandPoint(), QPoint(40, 25)), QPoint(40, 25));
    auto* label = Child<QLabel>(dialog, "EbenenwahlLabel");
    EXPECT_EQ(Drag(dialog, *label, QPoint(4, 4), QPoint(-30, 12)), QPoint(-30, 12));
    // Just inside the edge, below the band: no control there.
    EXPECT_EQ(Drag(dialog, dialog, QPoint(3, dialog.height() - 3), QPoint(15, -10)),
              QPoint(15, -10));
    EXPECT_EQ(dialog.pos(), QPoint(125, 107));
}

TEST(LumoDialog, AControlKeepsItsMouse)
{
    TTool_Rectangle dialog;
    dialog.move(100, 80);
    MakeActive(dialog);
    auto* slider = Child<QWidget>(dialog, "RundungSlider");
    // A drag that starts on the slider must leave the dialog where it was.
    EXPECT_EQ(Drag(dialog, *slider, QPoint(2, slider->height() / 2), QPoint(60, 0)), QPoint(0, 0));
    EXPECT_GT(Child<QSpinBox>(dialog, "RundungEdit")->value(), 0); // the slider moved instead
}

} // namespace
} // namespace lumora
