// The gradient and wave dialogs driven as a user does: opened for a new
// object they show its defaults and "OK" hands the object back; opened on
// an object they show its values and "OK" writes the edits back;
// "Abbruch", the band's "X" and Escape leave the object's record byte for
// byte; the preview follows the controls.
#include "depthmap/tool_dm_gradient_ellipse.h"
#include "depthmap/tool_dm_gradient_radial_ellipse.h"
#include "depthmap/tool_dm_gradient_radial_rectangle.h"
#include "depthmap/tool_dm_gradient_rectangle.h"
#include "depthmap/tool_dm_radial_wave.h"
#include "depthmap/tool_dm_wave.h"
#include "depthmap_dialog_support.h"
#include "ui/depthmap/shape_preview.h"
#include "ui/depthmap/ttool_grkoel.h"
#include "ui/depthmap/ttool_grkore.h"
#include "ui/depthmap/ttool_grtrel.h"
#include "ui/depthmap/ttool_grtrre.h"
#include "ui/depthmap/ttool_radwelle.h"
#include "ui/depthmap/ttool_welle.h"
#include "ui/widgets/lumo_grey_bar.h"

#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::Click;
using test::ClickCloseBox;
using test::RecordBytes;
using test::TypeInto;

using Values = std::map<std::string, int>;

// What the number fields (and the angle list of the half-ellipse) show.
Values Shown(const QDialog& d, const Values& expected)
{
    // A spin box is looked up first, then a combo box, whose current index is reported rather than
    // its text. A control the dialog lacks reads as -1000, so the comparison with expected fails
    // for it.
    Values shown;
    for (const auto& [name, value] : expected) {
        if (const auto* field = d.findChild<QSpinBox*>(QString::fromStdString(name)))
            shown[name] = field->value();
        else if (const auto* list = d.findChild<QComboBox*>(QString::fromStdString(name)))
            shown[name] = list->currentIndex();
        else
            shown[name] = -1000;
    }
    return shown;
}

// std::map visits names in sorted order, not in the order written in a case. For TTool_Welle, for
// example, AnzahlEdit is entered before Grenze1Edit. A combo box is set by keyboard to the index
// value; every other field gets the number typed as decimal text.
void Enter(QDialog& d, const Values& values)
{
    for (const auto& [name, value] : values) {
        if (auto* list = d.findChild<QComboBox*>(QString::fromStdString(name)))
            test::ChooseByKeyboard(*list, value);
        else
            TypeInto(d, name.c_str(), QString::number(value));
    }
}

// One dialog: its caption, what a new object shows, an object with values
// different from every default and what it shows, new values typed in and
// what the object holds after "OK".
struct DialogCase
{
    // Name labels the trace; Caption is compared exactly, character for character, with the
    // dialog's window title.
    const char* Name;
    const char* Caption;
    // Dialogs are held through their common base; NewVia and EditVia cast them back to the
    // concrete type.
    std::function<std::unique_ptr<PicturedObjectDialog>()> MakeDialog;
    std::function<std::unique_ptr<Tool_dm>(PicturedObjectDialog&, const IntRect&)> ExecuteNew;
    std::function<bool(PicturedObjectDialog&, Tool_dm&)> Execute;
    Values Defaults;
    std::function<std::unique_ptr<Tool_dm>()> MakeEdited;
    Values EditedShows;
    Values Typed;
    // The object's fields in the order of Typed.
    std::function<Values(const Tool_dm&)> Fields;
};

// static_cast is unchecked, so each case must pair NewVia with the same dialog type that
// MakeDialog builds.
template <typename Dialog>
std::function<std::unique_ptr<Tool_dm>(PicturedObjectDialog&, const IntRect&)> NewVia()
{
    return [](PicturedObjectDialog& d, const IntRect& r) -> std::unique_ptr<Tool_dm> {
        return static_cast<Dialog&>(d).ExecuteNew(r);
    };
}

// Both casts are unchecked: Dialog must match MakeDialog, and Object must match what MakeEdited
// builds.
template <typename Dialog, typename Object>
std::function<bool(PicturedObjectDialog&, Tool_dm&)> EditVia()
{
    return [](PicturedObjectDialog& d, Tool_dm& o) {
        return static_cast<Dialog&>(d).Execute(static_cast<Object&>(o));
    };
}

// Unchecked downcast, used by each case's Fields to read its own object type.
template <typename T> const T& As(const Tool_dm& o)
{
    return static_cast<const T&>(o);
}

// Built once on first use. Every Typed value differs from both Defaults and EditedShows, which the
// preview and write-back tests rely on.
const std::vector<DialogCase>& Cases()
{
    static const std::vector<DialogCase> cases{
        {"TTool_GrTrRe",
         "Gardient Treppe  Rechteck",
         [] { return std::make_unique<TTool_GrTrRe>(); },
         NewVia<TTool_GrTrRe>(),
         EditVia<TTool_GrTrRe, Tool_dm_Gradient_Rectangle>(),
         {{"StartEdit", 0}, {"EndeEdit", 255}, {"WinkelEdit", 0}},
         [] {
             auto g = std::make_unique<Tool_dm_Gradient_Rectangle>(4, 10, 20, 200, 100);
             g->StartDepth = 30;
             g->EndDepth = 190;
             g->Angle = 135;
             g->Invert = true;
             return g;
         },
         {{"StartEdit", 30}, {"EndeEdit", 190}, {"WinkelEdit", 135}},
         {{"StartEdit", 11}, {"EndeEdit", 222}, {"WinkelEdit", 300}},
         [](const Tool_dm& o) {
             const auto& g = As<Tool_dm_Gradient_Rectangle>(o);
             return Values{
                 {"StartEdit", g.StartDepth}, {"EndeEdit", g.EndDepth}, {"WinkelEdit", g.Angle}};
         }},
        {"TTool_GrTrEl",
         "Gardient Treppe  Ellipse",
         [] { return std::make_unique<TTool_GrTrEl>(); },
         NewVia<TTool_GrTrEl>(),
         EditVia<TTool_GrTrEl, Tool_dm_Gradient_Ellipse>(),
         {{"StartEdit", 0}, {"EndeEdit", 255}, {"WinkelList", 0}},
         [] {
             // The half-ellipse stores its angle in degrees, but the list shows an index. Fields
             // maps one to the other with Angle / 90, so 270 shows as index 3, and typed index 2
             // must store 180.
             auto g = std::make_unique<Tool_dm_Gradient_Ellipse>(5, 0, 0, 120, 80);
             g->StartDepth = 50;
             g->EndDepth = 60;
             g->Angle = 270;
             return g;
         },
         {{"StartEdit", 50}, {"EndeEdit", 60}, {"WinkelList", 3}},
         {{"StartEdit", 1}, {"EndeEdit", 2}, {"WinkelList", 2}},
         [](const Tool_dm& o) {
             const auto& g = As<Tool_dm_Gradient_Ellipse>(o);
             return Values{{"StartEdit", g.StartDepth},
                           {"EndeEdit", g.EndDepth},
                           {"WinkelList", g.Angle / 90}};
         }},
        {"TTool_GrKoRe",
         "Gardient Konus Rechteck",
         [] { return std::make_unique<TTool_GrKoRe>(); },
         NewVia<TTool_GrKoRe>(),
         EditVia<TTool_GrKoRe, Tool_dm_Gradient_Radial_Rectangle>(),
         {{"StartEdit", 0}, {"EndeEdit", 255}, {"SpitzeEdit", 10}, {"RoundnessEdit", 0}},
         [] {
             // Roundness and TipSize have no counterpart in the other rectangle gradient, so this
             // case checks four fields.
             auto g = std::make_unique<Tool_dm_Gradient_Radial_Rectangle>(6, 3, 4, 90, 70);
             g->StartDepth = 9;
             g->EndDepth = 99;
             g->TipSize = 44;
             g->Roundness = 55;
             return g;
         },
         {{"StartEdit", 9}, {"EndeEdit", 99}, {"SpitzeEdit", 44}, {"RoundnessEdit", 55}},
         {{"StartEdit", 200}, {"EndeEdit", 20}, {"SpitzeEdit", 0}, {"RoundnessEdit", 100}},
         [](const Tool_dm& o) {
             const auto& g = As<Tool_dm_Gradient_Radial_Rectangle>(o);
             return Values{{"StartEdit", g.StartDepth},
                           {"EndeEdit", g.EndDepth},
                           {"SpitzeEdit", g.TipSize},
                           {"RoundnessEdit", g.Roundness}};
         }},
        {"TTool_GrKoEl",
         "Gardient Konus Ellipse",
         [] { return std::make_unique<TTool_GrKoEl>(); },
         NewVia<TTool_GrKoEl>(),
         EditVia<TTool_GrKoEl, Tool_dm_Gradient_Radial_Ellipse>(),
         {{"StartEdit", 0}, {"EndeEdit", 255}, {"SpitzeEdit", 10}},
         [] {
             auto g = std::make_unique<Tool_dm_Gradient_Radial_Ellipse>(7, 3, 4, 90, 70);
             g->StartDepth = 19;
             g->EndDepth = 119;
             g->TipSize = 80;
             // MirrorH is set so the edit test can confirm that a flag the dialog does not show
             // survives "OK".
             g->MirrorH = true;
             return g;
         },
         {{"StartEdit", 19}, {"EndeEdit", 119}, {"SpitzeEdit", 80}},
         {{"StartEdit", 200}, {"EndeEdit", 30}, {"SpitzeEdit", 60}},
         [](const Tool_dm& o) {
             const auto& g = As<Tool_dm_Gradient_Radial_Ellipse>(o);
             return Values{
                 {"StartEdit", g.StartDepth}, {"EndeEdit", g.EndDepth}, {"SpitzeEdit", g.TipSize}};
         }},
        {"TTool_Welle",
         "Welle",
         [] { return std::make_unique<TTool_Welle>(); },
         NewVia<TTool_Welle>(),
         EditVia<TTool_Welle, Tool_dm_Wave>(),
         {{"Grenze1Edit", 0},
          {"Grenze2Edit", 255},
          {"RichtungEdit", 0},
          {"AnzahlEdit", 3},
          {"VerschiebenEdit", 0}},
         [] {
             auto w = std::make_unique<Tool_dm_Wave>(8, 0, 0, 200, 50);
             w->Bound1 = 40;
             w->Bound2 = 140;
             w->Angle = 60;
             // WaveCount 12 lies inside the 1 to 30 range that the AnzahlEdit field enforces.
             w->WaveCount = 12;
             w->Phase = 90;
             return w;
         },
         {{"Grenze1Edit", 40},
          {"Grenze2Edit", 140},
          {"RichtungEdit", 60},
          {"AnzahlEdit", 12},
          {"VerschiebenEdit", 90}},
         {{"Grenze1Edit", 100},
          {"Grenze2Edit", 7},
          {"RichtungEdit", 359},
          {"AnzahlEdit", 30},
          {"VerschiebenEdit", 180}},
         [](const Tool_dm& o) {
             const auto& w = As<Tool_dm_Wave>(o);
             return Values{{"Grenze1Edit", w.Bound1},
                           {"Grenze2Edit", w.Bound2},
                           {"RichtungEdit", w.Angle},
                           {"AnzahlEdit", w.WaveCount},
                           {"VerschiebenEdit", w.Phase}};
         }},
        {"TTool_RadWelle",
         "Radiale Welle",
         [] { return std::make_unique<TTool_RadWelle>(); },
         NewVia<TTool_RadWelle>(),
         EditVia<TTool_RadWelle, Tool_dm_Radial_Wave>(),
         {{"Grenze1Edit", 0}, {"Grenze2Edit", 255}, {"AnzahlEdit", 3}, {"VerschiebenEdit", 0}},
         [] {
             // Bound1 above Bound2 and Phase at 360 check that the dialog shows reversed bounds
             // and the top of the phase range unchanged.
             auto w = std::make_unique<Tool_dm_Radial_Wave>(9, 5, 5, 100, 60);
             w->Bound1 = 200;
             w->Bound2 = 100;
             w->WaveCount = 1;
             w->Phase = 360;
             return w;
         },
         {{"Grenze1Edit", 200}, {"Grenze2Edit", 100}, {"AnzahlEdit", 1}, {"VerschiebenEdit", 360}},
         {{"Grenze1Edit", 3}, {"Grenze2Edit", 250}, {"AnzahlEdit", 5}, {"VerschiebenEdit", 90}},
         [](const Tool_dm& o) {
             const auto& w = As<Tool_dm_Radial_Wave>(o);
             return Values{{"Grenze1Edit", w.Bound1},
                           {"Grenze2Edit", w.Bound2},
                           {"AnzahlEdit", w.WaveCount},
                           {"VerschiebenEdit", w.Phase}};
         }},
    };
    return cases;
}

// One rectangle for every new object, so position and size can be checked after "OK".
const IntRect kRect{40, 30, 200, 100};

// The dialog must show the defaults, accept the typed values, and hand back an object placed on
// kRect. The Id must still be 0, because the dialog gives no id.
TEST(GradientWaveDialogs, NewShowsTheDefaultsAndOkHandsBackTheObjectWithTheTypedValues)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.MakeDialog();
        AnswerModal([&c](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
            EXPECT_EQ(Shown(d, c.Defaults), c.Defaults);
            Enter(d, c.Typed);
            Click(d, "OKButton");
        });
        const auto object = c.ExecuteNew(*dialog, kRect);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Left, kRect.Left);
        EXPECT_EQ(object->Top, kRect.Top);
        EXPECT_EQ(object->Width, kRect.Width);
        EXPECT_EQ(object->Height, kRect.Height);
        EXPECT_EQ(object->Id, 0);
        EXPECT_EQ(c.Fields(*object), c.Typed);
    }
}

// Typing values and then cancelling must still return nullptr, so nothing typed leaks into a new
// object.
TEST(GradientWaveDialogs, NewAndCancelHandsBackNothing)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.MakeDialog();
        AnswerModal([&c](QDialog& d) {
            Enter(d, c.Typed);
            Click(d, "AbbruchButton");
        });
        EXPECT_EQ(c.ExecuteNew(*dialog, kRect), nullptr);
    }
}

// Invert and MirrorH are saved before the dialog opens. A fresh MakeEdited() object supplies the
// original Left and Width, because object itself is edited in place.
TEST(GradientWaveDialogs, OnAnObjectShowItsValuesAndOkWritesTheEditsOnly)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.MakeDialog();
        auto object = c.MakeEdited();
        const bool invert = object->Invert;
        const bool mirrorH = object->MirrorH;
        AnswerModal([&c](QDialog& d) {
            EXPECT_EQ(Shown(d, c.EditedShows), c.EditedShows);
            Enter(d, c.Typed);
            Click(d, "OKButton");
        });
        EXPECT_TRUE(c.Execute(*dialog, *object));
        EXPECT_EQ(c.Fields(*object), c.Typed);
        // What the dialog does not show stays.
        EXPECT_EQ(object->Invert, invert);
        EXPECT_EQ(object->MirrorH, mirrorH);
        EXPECT_EQ(object->Left, c.MakeEdited()->Left);
        EXPECT_EQ(object->Width, c.MakeEdited()->Width);
    }
}

// Each case is run with each of the three ways to leave, giving six cases times three ways, or
// eighteen runs. RecordBytes compares the whole stored record, so a change that no shown field
// reveals still fails the test.
TEST(GradientWaveDialogs, AbbruchTheXAndEscapeLeaveTheObjectByteForByte)
{
    const struct
    {
        const char* Name;
        std::function<void(QDialog&)> Leave;
    } ways[] = {
        {"Abbruch", [](QDialog& d) { Click(d, "AbbruchButton"); }},
        {"X", [](QDialog& d) { ClickCloseBox(d); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const DialogCase& c : Cases())
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(c.Name) + " " + way.Name);
            auto dialog = c.MakeDialog();
            auto object = c.MakeEdited();
            const auto before = RecordBytes(*object);
            AnswerModal([&](QDialog& d) {
                Enter(d, c.Typed);
                way.Leave(d);
            });
            EXPECT_FALSE(c.Execute(*dialog, *object));
            EXPECT_EQ(RecordBytes(*object), before);
        }
}

// Accepting without touching anything must return true and write back exactly what was read; any
// rounding or clamping of an edited object's values would change its bytes.
TEST(GradientWaveDialogs, OkWithNothingTouchedLeavesTheObjectByteForByte)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.MakeDialog();
        auto object = c.MakeEdited();
        const auto before = RecordBytes(*object);
        AnswerModal([](QDialog& d) { Click(d, "OKButton"); });
        EXPECT_TRUE(c.Execute(*dialog, *object));
        EXPECT_EQ(RecordBytes(*object), before);
    }
}

// Each typed value is entered on its own and compared with the picture just before it, so a
// control that does not redraw the preview is named in the trace. The dialog is cancelled, and the
// nullptr that ExecuteNew then returns is ignored.
TEST(GradientWaveDialogs, ThePreviewFollowsEveryControl)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        auto dialog = c.MakeDialog();
        AnswerModal([&c](QDialog& d) {
            auto* preview = Child<ShapePreview>(d, "PreviewBox");
            const QImage first = preview->Picture();
            EXPECT_FALSE(first.isNull());
            for (const auto& [name, value] : c.Typed) {
                SCOPED_TRACE(name);
                const QImage before = preview->Picture();
                Enter(d, Values{{name, value}});
                EXPECT_NE(preview->Picture(), before);
            }
            Click(d, "AbbruchButton");
        });
        c.ExecuteNew(*dialog, kRect);
    }
}

TEST(GradientWaveDialogs, ThePreviewIsTheObjectAtTheSizeOfTheBox)
{
    // A 0 degree gradient from 0 to 255: the preview runs from black at the
    // left to white at the right, in the proportions of the object.
    TTool_GrTrRe dialog;
    AnswerModal([](QDialog& d) {
        const QImage picture = Child<ShapePreview>(d, "PreviewBox")->Picture();
        ASSERT_FALSE(picture.isNull());
        // kRect is 200 by 100, so a preview in the object's proportions is wider than it is tall.
        EXPECT_GT(picture.width(), picture.height());
        const int y = picture.height() / 2;
        // Pixels are sampled five pixels in from each side at mid-height; the left must be near
        // black and the right near white.
        EXPECT_LT(qGray(picture.pixel(5, y)), 20);
        EXPECT_GT(qGray(picture.pixel(picture.width() - 6, y)), 235);
        Click(d, "AbbruchButton");
    });
    dialog.ExecuteNew(kRect);
}

TEST(TTool_GrTrEl, TheFiveAnglesOfTheListAndAnAngleTheListLacksIsKept)
{
    TTool_GrTrEl dialog;
    Tool_dm_Gradient_Ellipse gradient(1, 0, 0, 100, 60);
    AnswerModal([](QDialog& d) {
        auto* list = Child<QComboBox>(d, "WinkelList");
        // The list has five entries, from "0 °" at index 0 to "360 °" at index 4; choosing index 4
        // stores 360.
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->itemText(0), QString("0 °"));
        EXPECT_EQ(list->itemText(4), QString("360 °"));
        test::ChooseByKeyboard(*list, 4);
        Click(d, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(gradient));
    EXPECT_EQ(gradient.Angle, 360);

    gradient.Angle = 45; // as a damaged file may hold it
    AnswerModal([](QDialog& d) {
        // An angle the list lacks leaves it with no selection (index -1). "OK" then keeps the
        // object's angle while still storing the typed start depth.
        EXPECT_EQ(Child<QComboBox>(d, "WinkelList")->currentIndex(), -1);
        TypeInto(d, "StartEdit", "12");
        Click(d, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(gradient));
    EXPECT_EQ(gradient.Angle, 45);
    EXPECT_EQ(gradient.StartDepth, 12);
}

TEST(GradientWaveDialogs, TheFieldsHoldTheirRangesAndTheSlidersFollow)
{
    TTool_Welle dialog;
    AnswerModal([](QDialog& d) {
        // AnzahlEdit accepts 1 to 30; the direction and phase fields go up to 360.
        EXPECT_EQ(Child<QSpinBox>(d, "AnzahlEdit")->minimum(), 1);
        EXPECT_EQ(Child<QSpinBox>(d, "AnzahlEdit")->maximum(), 30);
        EXPECT_EQ(Child<QSpinBox>(d, "RichtungEdit")->maximum(), 360);
        EXPECT_EQ(Child<QSpinBox>(d, "VerschiebenEdit")->maximum(), 360);
        TypeInto(d, "AnzahlEdit", "99");
        // Typing 99 must not leave more than 30 in the field.
        EXPECT_LE(Child<QSpinBox>(d, "AnzahlEdit")->value(), 30);
        auto* slider = Child<QSlider>(d, "RichtungSlider");
        slider->setFocus();
        // The End key moves the slider to its top, and RichtungEdit must follow to 360.
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(Child<QSpinBox>(d, "RichtungEdit")->value(), 360);
        auto* bar = Child<LumoGreyBar>(d, "Grenze2Bar");
        // PositionOf gives the bar's x for grey 64; a click at mid-height there must set
        // Grenze2Edit to 64.
        const int x = bar->PositionOf(64);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, bar->height() / 2));
        EXPECT_EQ(Child<QSpinBox>(d, "Grenze2Edit")->value(), 64);
        Click(d, "OKButton");
    });
    // The values set through the slider and the bar must reach the new wave after "OK".
    const auto wave = dialog.ExecuteNew(kRect);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->Angle, 360);
    EXPECT_EQ(wave->Bound2, 64);
}

} // namespace
} // namespace lumora
