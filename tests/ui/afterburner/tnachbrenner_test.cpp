// The afterburner window driven as a user would: the list display with the
// last index at the top, the selection and arrangement commands with their
// enabling, opening and saving pictures, the afterburner clipboard and
// renaming, the mouse position and Ctrl-drag scrolling.
#include "afterburner_test_support.h"

#include "afterburner/tool_ab_border_simple.h"
#include "rendering/lumo_pixelengine.h"
#include "ui/depthmap/trename_dm_obj.h"
#include "ui/widgets/lumo_ruler.h"
#include "ui/widgets/picture_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace lumora {
namespace {

using test::AfterburnerWindowTest;
using test::AnswerModal;
using test::ModalStep;
using test::ObjectRecord;
using test::Press;

// Adds row clicks, list clearing, synthetic mouse moves and the selected name on top of the shared
// afterburner fixture.
class TNachbrennerTest : public AfterburnerWindowTest
{
protected:
    // Clicks the centre of the item's visual rectangle in viewport coordinates; row 0 is the top
    // row, which is the highest index.
    void ClickRow(int row)
    {
        QTreeWidget* tree = Window().ObjectTree();
        QTreeWidgetItem* item = tree->topLevelItem(row);
        ASSERT_NE(item, nullptr) << row;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(item).center());
    }
    // Every object deleted; the stereogram stays.
    void RemoveAll()
    {
        while (State().Count() > 0) {
            ASSERT_TRUE(State().Select(0));
            ASSERT_TRUE(CurrentProject().DeleteAfterburnerObject());
        }
    }
    // Builds the move event itself, so the held buttons and modifiers travel with the move, which
    // a Ctrl-drag needs.
    static void MoveMouse(QWidget* widget, QPoint at, Qt::MouseButtons buttons,
                          Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)),
                         Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(widget, &move);
    }
    // An empty string when nothing is selected.
    QString SelectedName()
    {
        const Tool_ab* object = State().SelectedObject();
        return object ? object->Name : QString();
    }
};

TEST_F(TNachbrennerTest, TheListShowsTheLastIndexAtTheTopAndARowClickSelectsItsIndex)
{
    AddTexts({"A", "B", "C"});
    // Added A, B, C are at indices 0, 1, 2; the display lists them top first as C, B, A.
    EXPECT_EQ(Rows(), QStringList({"C", "B", "A"}));
    // Each row has its kind's icon.
    QTreeWidgetItem* top = Window().ObjectTree()->topLevelItem(0);
    // The row's UserRole data holds the kind code minus one.
    EXPECT_EQ(top->data(0, Qt::UserRole).toInt(), Tool_ab_text::KindCode - 1);
    EXPECT_FALSE(top->icon(0).isNull());
    for (int row = 0; row < 3; ++row) {
        ClickRow(row);
        // With three objects, row r maps to index 2 - r; for example, row 0 is index 2.
        EXPECT_EQ(State().SelectedIndex(), 2 - row) << row;
        EXPECT_EQ(Window().ObjectTree()->currentItem()->text(0), Rows()[row]);
    }
}

// With three objects, Tab steps down in index and wraps from 0 to 2, Ctrl+Tab steps up and wraps
// from 2 to 0, and Shift+Backtab with or without Ctrl jumps to index 0 or 2. The tree's current
// row always follows at 2 - To.
TEST_F(TNachbrennerTest, TheSelectionCommandsFollowTheirKeys)
{
    AddTexts({"A", "B", "C"});
    const struct
    {
        int From;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        int To;
    } cases[] = {
        {0, Qt::Key_Tab, Qt::NoModifier, 2},                              // Nächstes from 0: last
        {2, Qt::Key_Tab, Qt::NoModifier, 1},                              // Nächstes: index - 1
        {2, Qt::Key_Tab, Qt::ControlModifier, 0},                         // Vorheriges from last: 0
        {0, Qt::Key_Tab, Qt::ControlModifier, 1},                         // Vorheriges: index + 1
        {0, Qt::Key_Backtab, Qt::ShiftModifier, 2},                       // Erstes: the last index
        {2, Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, 0}, // Letztes: 0
        {0, Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, 0}, // Letztes from 0: stays
    };
    ClearModified();
    for (const auto& c : cases) {
        ASSERT_TRUE(State().Select(c.From));
        Press(Window(), c.Key, c.Modifiers);
        EXPECT_EQ(State().SelectedIndex(), c.To) << "from " << c.From << " key " << c.Key;
        EXPECT_EQ(Window().ObjectTree()->indexOfTopLevelItem(Window().ObjectTree()->currentItem()),
                  2 - c.To);
    }
    // Selection changes alone never mark the project modified.
    EXPECT_FALSE(CurrentProject().Modified());
}

// Each case starts from A, B, C. Ctrl+PageUp sends the selected object to the highest index: from
// 0, A ends last, giving B, C, A. Ctrl+PageDown sends it to index 0. Shift moves it by one: from
// 1, B swaps with C upward or with A downward.
TEST_F(TNachbrennerTest, TheFourMovesReorderTheListAndTheRepaintFollowsIt)
{
    AddTexts({"A", "B", "C"});
    const struct
    {
        int From;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QStringList Order;
    } cases[] = {
        {0, Qt::Key_PageUp, Qt::ControlModifier, {"B", "C", "A"}},   // Nach oben
        {2, Qt::Key_PageDown, Qt::ControlModifier, {"C", "A", "B"}}, // Nach unten
        {1, Qt::Key_PageUp, Qt::ShiftModifier, {"A", "C", "B"}},     // Eins nach oben
        {1, Qt::Key_PageDown, Qt::ShiftModifier, {"B", "A", "C"}},   // Eins nach unten
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Order.join(',').toStdString());
        // Start from A, B, C each time.
        RemoveAll();
        AddTexts({"A", "B", "C"});
        ClearModified();
        ASSERT_TRUE(State().Select(c.From));
        const QString moved = SelectedName();
        Press(Window(), c.Key, c.Modifiers);
        EXPECT_EQ(Names(), c.Order);
        // The selection follows the moved object, not its old index.
        EXPECT_EQ(SelectedName(), moved);
        QStringList reversed(c.Order.rbegin(), c.Order.rend());
        EXPECT_EQ(Rows(), reversed);
        // Unlike selection, reordering marks the project modified.
        EXPECT_TRUE(CurrentProject().Modified());
    }
    // The repaint draws in list order: two borders, the later one on top.
    RemoveAll();
    Tool_ab_border_simple red;
    red.ColourRed = 255;
    Tool_ab_border_simple blue;
    blue.ColourBlue = 255;
    ASSERT_TRUE(CurrentProject().AfBu_Add(red));
    ASSERT_TRUE(CurrentProject().AfBu_Add(blue));
    // pixel() includes alpha, so both sides are masked to the RGB bits. Blue, added later, is
    // drawn over red at the corner.
    EXPECT_EQ(Shown().pixel(0, 0) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    // Blue is the selected object; it moves to index 0, is drawn first, and red now covers it.
    Press(Window(), Qt::Key_PageDown, Qt::ControlModifier); // blue to the bottom
    EXPECT_EQ(Shown().pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(TNachbrennerTest, CommandsAreEnabledByTheListSize)
{
    const char* const objectCommands[] = {"Editieren1", "Umbenennen1", "Ausschneiden1",
                                          "Kopieren1",  "Lschen1",     "Duplicate1"};
    const char* const listCommands[] = {"Nchstes1", "Erstes1", "Nachoben1", "Nachunten1"};
    // Object commands need at least one object, list-navigation and move commands need two, and
    // paste stays off because nothing has been copied. No undo action exists at all.
    for (int count = 0; count <= 2; ++count) {
        SCOPED_TRACE(count);
        if (count > 0)
            AddTexts({"X"});
        for (const char* name : objectCommands)
            EXPECT_EQ(Action(name)->isEnabled(), count >= 1) << name;
        for (const char* name : listCommands)
            EXPECT_EQ(Action(name)->isEnabled(), count >= 2) << name;
        EXPECT_FALSE(Action("Einfgen1")->isEnabled());
    }
    EXPECT_EQ(Window().findChild<QAction*>("Rckgngig1"), nullptr);
}

TEST_F(TNachbrennerTest, OpeningAPictureReplacesTheStereogramAndAppliesTheObjects)
{
    Tool_ab_border_simple border;
    border.BorderSize = 5;
    border.ColourGreen = 255;
    ASSERT_TRUE(CurrentProject().AfBu_Add(border));
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    const QString file = program.TempPath("picture.bmp");
    ASSERT_TRUE(picture.save(file, "BMP"));
    Window().resize(900, 700);
    // The queued answer stands in for the user's choice in the open dialog, and LastFolder records
    // where it started.
    program.Dialogs->OpenAnswers = {file};
    Window().OpenPicture();
    EXPECT_TRUE(program.Dialogs->LastFolder.endsWith("/stereograms"));
    ASSERT_NE(State().CleanStereogram(), nullptr);
    EXPECT_EQ(State().CleanStereogram()->Width(), 100);
    EXPECT_EQ(State().CleanStereogram()->Height(), 80);
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(100, 80));
    // The 5-pixel green border covers the corner, while the centre keeps the picture's red, so the
    // objects are applied to the new stereogram.
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(50, 40) & 0xFFFFFF, qRgb(200, 10, 10) & 0xFFFFFF);
    // The picture area is centred in the visible area.
    QScrollArea* scroll = Window().PictureArea()->ScrollArea();
    const QPoint origin = Window().PictureArea()->PictureOrigin();
    const QSize visible = scroll->viewport()->size();
    // A tolerance of 3 pixels allows for rounding when the 100 by 80 picture is centred in the
    // viewport.
    EXPECT_NEAR(origin.x() + 50, visible.width() / 2, 3);
    EXPECT_NEAR(origin.y() + 40, visible.height() / 2, 3);
}

TEST_F(TNachbrennerTest, SavingAsJpegWritesTheComposedPicture)
{
    Tool_ab_border_simple border;
    border.BorderSize = 20;
    border.ColourBlue = 255;
    ASSERT_TRUE(CurrentProject().AfBu_Add(border));
    const QString file = program.TempPath("saved");
    // The answer pairs a path without extension with a choice index; the test expects index 2 to
    // give a JPEG with ".jpg" appended.
    program.Dialogs->SaveAnswers = {{file, 2}};
    Window().SavePicture();
    const QImage saved(file + ".jpg");
    ASSERT_FALSE(saved.isNull());
    // 120 by 90 comes from the fixture's render options; JPEG is lossy, so the corner colour is
    // checked against thresholds rather than exact values.
    EXPECT_EQ(saved.size(), QSize(120, 90));
    const QColor corner = saved.pixelColor(3, 3);
    EXPECT_LT(corner.red(), 30);
    EXPECT_LT(corner.green(), 30);
    EXPECT_GT(corner.blue(), 220);
}

TEST_F(TNachbrennerTest, CutCopyPasteDeleteAndDuplicate)
{
    AddTexts({"A", "B"});
    ASSERT_TRUE(State().Select(0));
    ClearModified();
    // Copy changes neither the list nor the modified flag, but it enables paste.
    Press(Window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Action("Einfgen1")->isEnabled());
    EXPECT_EQ(Names(), QStringList({"A", "B"}));
    EXPECT_FALSE(CurrentProject().Modified());
    // Paste appends a copy on top and selects it.
    Press(Window(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"A", "B", "A"}));
    EXPECT_EQ(State().SelectedIndex(), 2);
    EXPECT_EQ(Rows().first(), "A");
    EXPECT_TRUE(CurrentProject().Modified());
    EXPECT_EQ(ObjectRecord(*State().At(2)), ObjectRecord(*State().At(0)));
    // Repeated pastes add further copies.
    Press(Window(), Qt::Key_V, Qt::ControlModifier);
    // The clipboard survives a paste, so a second paste adds a fourth object.
    EXPECT_EQ(State().Count(), 4);
    // Delete frees the selected object and selects index 0.
    ASSERT_TRUE(State().Select(1));
    Press(Window(), Qt::Key_Delete);
    // Deleting B from A, B, A, A leaves the three copies of A.
    EXPECT_EQ(Names(), QStringList({"A", "A", "A"}));
    EXPECT_EQ(State().SelectedIndex(), 0);
    // Cut = copy, then delete.
    RemoveAll();
    AddTexts({"A", "B"});
    ASSERT_TRUE(State().Select(1));
    Press(Window(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"A"}));
    Press(Window(), Qt::Key_V, Qt::ControlModifier);
    // The cut B is pasted back at the end, so the list order returns to A, B.
    EXPECT_EQ(Names(), QStringList({"A", "B"}));
    // Duplicate = copy, then paste.
    ASSERT_TRUE(State().Select(0));
    Press(Window(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"A", "B", "A"}));
    EXPECT_EQ(State().SelectedIndex(), 2);
    // Deleting the last object leaves nothing selected and the commands off.
    RemoveAll();
    AddTexts({"Z"});
    Press(Window(), Qt::Key_Delete);
    EXPECT_EQ(State().Count(), 0);
    // An empty list gives index -1; paste stays enabled because the clipboard still holds Z.
    EXPECT_EQ(State().SelectedIndex(), -1);
    EXPECT_FALSE(Action("Kopieren1")->isEnabled());
    EXPECT_TRUE(Action("Einfgen1")->isEnabled());
}

TEST_F(TNachbrennerTest, AnObjectCopiedInOneProjectPastesIntoAnother)
{
    Tool_ab_spot spot;
    spot.SpotWidth = 17;
    spot.FillColour = 0x123456;
    ASSERT_TRUE(CurrentProject().AfBu_Add(spot));
    const std::vector<uint8_t> record = ObjectRecord(*State().At(0));
    Press(Window(), Qt::Key_C, Qt::ControlModifier);
    // A new project: the lists are reset, the clipboard is not.
    CurrentProject().Reset(600, 450);
    EXPECT_EQ(State().Count(), 0);
    EXPECT_TRUE(Action("Einfgen1")->isEnabled());
    Window().PasteObject();
    ASSERT_EQ(State().Count(), 1);
    // The pasted spot keeps every field, shown by a byte-equal record.
    EXPECT_EQ(ObjectRecord(*State().At(0)), record);
}

TEST_F(TNachbrennerTest, UmbenennenRenamesTheSelectedObject)
{
    AddTexts({"A", "B"});
    ASSERT_TRUE(State().Select(0));
    ClearModified();
    TriggerAnswered("Umbenennen1", [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Rename_dm_obj");
        auto* field = d.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // The rename dialog opens with the current name fully selected.
        EXPECT_EQ(field->text(), "A");
        EXPECT_EQ(field->selectedText(), "A");
        field->setText("  Frame");
        test::Click(d, "OKButton");
    });
    // Leading spaces are kept as typed, and the display shows the list reversed.
    EXPECT_EQ(Names(), QStringList({"  Frame", "B"}));
    EXPECT_EQ(Rows(), QStringList({"B", "  Frame"}));
    EXPECT_TRUE(CurrentProject().Modified());
    // Cancel changes nothing.
    ClearModified();
    TriggerAnswered("Umbenennen1", [](QDialog& d) {
        d.findChild<QLineEdit*>()->setText("Other");
        test::Click(d, "AbbruchButton");
    });
    EXPECT_EQ(Names(), QStringList({"  Frame", "B"}));
    EXPECT_FALSE(CurrentProject().Modified());
}

TEST_F(TNachbrennerTest, TheMouseShowsItsPositionAndCtrlDragScrolls)
{
    // A picture much larger than the 800 by 600 window, so both scroll bars have room to move.
    QImage picture(1500, 1200, QImage::Format_RGB32);
    picture.fill(qRgb(90, 90, 90));
    const QString file = program.TempPath("big.bmp");
    ASSERT_TRUE(picture.save(file, "BMP"));
    program.Dialogs->OpenAnswers = {file};
    Window().resize(800, 600);
    Window().OpenPicture();
    QWidget* canvas = Window().PictureArea()->ScrollArea()->widget();
    // PictureOrigin is in viewport coordinates; subtracting the canvas position turns it into
    // canvas coordinates, so origin + (30, 40) is picture pixel 30, 40.
    const QPoint origin = Window().PictureArea()->PictureOrigin() - canvas->pos();
    MoveMouse(canvas, origin + QPoint(30, 40), Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(Window().PositionLabel()->text().endsWith("30 , 40"))
        << Window().PositionLabel()->text().toStdString();
    // The marker lines stand at the same picture pixel in both rulers.
    LumoRuler* top = Window().PictureArea()->TopRuler();
    LumoRuler* left = Window().PictureArea()->LeftRuler();
    EXPECT_TRUE(Window().TopMarker()->isVisible());
    EXPECT_EQ(Window().TopMarker()->x(), top->Start() + 30);
    EXPECT_EQ(Window().LeftMarker()->y(), left->Start() + 40);
    QScrollBar* h = Window().PictureArea()->ScrollArea()->horizontalScrollBar();
    QScrollBar* v = Window().PictureArea()->ScrollArea()->verticalScrollBar();
    ASSERT_EQ(h->value(), 0);
    // The drag goes from (300, 300) to (260, 250), a move of -40, -50, which scrolls the view by
    // +40, +50: the content follows the mouse.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(300, 300));
    MoveMouse(canvas, QPoint(260, 250), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(260, 250));
    EXPECT_EQ(h->value(), 40);
    EXPECT_EQ(v->value(), 50);
}

} // namespace
} // namespace lumora
