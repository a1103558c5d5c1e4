// The depth-map window's commands: the attribute panel, the clipboard, the
// enabling by selection, navigation, grouping and renaming, undo and redo,
// the parameter dialogs, and a project made through the window.
#include "vorlage_test_support.h"

#include "depthmap/tool_dm_group.h"
#include "depthmap/tool_dm_rectangle.h"
#include "project/project_file.h"
#include "ui/depthmap/tdepthslider_form.h"
#include "ui/depthmap/trename_dm_obj.h"
#include "ui/depthmap/ttool_rectangle.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <set>

namespace lumora::test {
namespace {

using CommandsTest = VorlageTest;

// The box of the two objects runs from x 100 to 300; each new left is 100 + 300 minus the old
// right, so a (100..150) moves to 250..300 and b (200..300) to 100..200.
TEST_F(CommandsTest, HorizontalSwapsAndFlipsTwoObjectsInsideTheirBox)
{
    const int32_t a = AddRectangle(100, 100, 50, 50);
    const int32_t b = AddRectangle(200, 100, 100, 50);
    Objects().SelectObject(a, false);
    Objects().SelectObject(b, false);
    // The selection was made on the object list directly, so the window is redrawn before its
    // panel is used.
    Window().RepaintStage();
    Child<QPushButton>("Hierarchie_Button")->click();
    auto* horizontal = Child<QCheckBox>("Horizontal_Check");
    // A mouse click on the check box rather than setChecked, so the panel reacts as it would to
    // the user.
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(5, horizontal->height() / 2));
    Settle();
    EXPECT_EQ(Bounds(a), (Box{250, 100, 300, 150}));
    EXPECT_EQ(Bounds(b), (Box{100, 100, 200, 150}));
    EXPECT_TRUE(Objects().At(a)->MirrorH);
    // The canvas matches a map composed afresh from the objects, so the screen follows the change.
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
    // A second click swaps back and clears the mirror flag.
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(5, horizontal->height() / 2));
    Settle();
    EXPECT_EQ(Bounds(a), (Box{100, 100, 150, 150}));
    EXPECT_EQ(Bounds(b), (Box{200, 100, 300, 150}));
    EXPECT_FALSE(Objects().At(a)->MirrorH);
}

TEST_F(CommandsTest, WidthTypedWithEnterResizesOneOrScalesTwo)
{
    const int32_t a = AddRectangle(100, 100, 100, 40);
    Click({110, 110});
    Type("W_Edit", 50);
    // With one object, the typed width moves its right edge: 100 + 50 = 150.
    EXPECT_EQ(Bounds(a), (Box{100, 100, 150, 140}));

    const int32_t b = AddRectangle(200, 100, 100, 40); // the box is 100..300
    Objects().DeselectAll();
    Objects().SelectObject(a, false);
    Objects().SelectObject(b, false);
    Window().RepaintStage();
    EXPECT_EQ(Window().Panel()->Values().W, 200);
    // Two objects scale about the box's left edge by 100 / 200: a (100..150) becomes 100..125 and
    // b (200..300) becomes 150..200.
    Type("W_Edit", 100);
    EXPECT_EQ(Bounds(a), (Box{100, 100, 125, 140}));
    EXPECT_EQ(Bounds(b), (Box{150, 100, 200, 140}));
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
}

TEST_F(CommandsTest, CopyAndPasteOfAGroupMakesANewGroupWithItsMembers)
{
    const int32_t a = AddRectangle(20, 20, 40, 40);
    const int32_t b = AddRectangle(80, 20, 40, 40);
    Objects().SelectObject(a, false);
    Objects().SelectObject(b, false);
    Objects().GroupSelection();
    Window().RepaintStage();
    Click({30, 30}); // the group with its members
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    // Three objects before, three pasted: the two members at indices 3 and 4 and their new group
    // at 5.
    ASSERT_EQ(Objects().Count(), 6);
    const Tool_dm* group = Objects().At(5);
    ASSERT_EQ(group->Kind, Tool_dm_Group::KindCode);
    std::set<int32_t> ids;
    for (int32_t i = 0; i < 6; ++i)
        ids.insert(Objects().At(i)->Id);
    // Six distinct ids: the pasted objects get new ids rather than the copied ones.
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(Objects().At(3)->ParentId, group->Id);
    EXPECT_EQ(Objects().At(4)->ParentId, group->Id);
    EXPECT_EQ(SelectedIndices(), (std::vector<int32_t>{3, 4, 5}));

    // A member copied alone pastes at the top level.
    Click({500, 400});
    // Ctrl+Shift clicks a single member inside its group, leaving the group unselected.
    Click({30, 30}, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    // The pasted member has no parent.
    EXPECT_EQ(Objects().At(Objects().Count() - 1)->ParentId, -1);
    EXPECT_EQ(Objects().At(Objects().Count() - 1)->Kind, 1);
}

TEST_F(CommandsTest, DeletingTheLastMemberDeletesTheGroup)
{
    const int32_t a = AddRectangle(20, 20, 40, 40);
    const int32_t b = AddRectangle(80, 20, 40, 40);
    Objects().SelectObject(a, false);
    Objects().SelectObject(b, false);
    Objects().GroupSelection();
    Objects().DeselectAll();
    Window().RepaintStage();
    Click({30, 30}, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    // After the first member goes, b and the group remain.
    EXPECT_EQ(Objects().Count(), 2);
    Click({90, 30}, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    // Deleting the last member removes the group too, leaving no objects.
    EXPECT_EQ(Objects().Count(), 0);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
    // Nothing left: the object tree holds the background alone.
    EXPECT_EQ(Window().Tree()->topLevelItemCount(), 1);
}

TEST_F(CommandsTest, TheTextFieldsKeepTheirKeys)
{
    AddRectangle(100, 100, 50, 50);
    Click({110, 110});
    auto* x = Child<QSpinBox>("X_Edit");
    // The window is made active so that the focus set below is real and the focus check after Tab
    // can pass.
    Window().activateWindow();
    QApplication::setActiveWindow(&Window());
    x->setFocus();
    x->selectAll();
    // The keys go where the user's keys go: to the field with the focus.
    QTest::keyClick(x, Qt::Key_C, Qt::ControlModifier);
    Settle();
    // Ctrl+C in the field copies its text to the system clipboard and leaves the window's object
    // clipboard empty.
    EXPECT_TRUE(Window().Clipboard().empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("100"));
    QTest::keyClick(x, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(x, Qt::Key_Delete);
    QTest::keyClick(x, Qt::Key_Right);
    Settle();
    // Ctrl+D, Delete and Right reach the field, so no object is duplicated, deleted or moved.
    EXPECT_EQ(Objects().Count(), 1);
    EXPECT_EQ(Bounds(0), (Box{100, 100, 150, 150}));
    // The menu's Duplicate does nothing while a field has the focus.
    Action("Duplicate1")->trigger();
    EXPECT_EQ(Objects().Count(), 1);
    // Tab moves on to the next field instead of choosing objects.
    QTest::keyClick(x, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Child<QSpinBox>("Y_Edit"));
    // The selection is unchanged by the Tab.
    EXPECT_EQ(Objects().SelectedCount, 1);
}

TEST_F(CommandsTest, TheClipboardSurvivesAnotherProject)
{
    AddRectangle(100, 100, 50, 50);
    Click({110, 110});
    Key(Qt::Key_C, Qt::ControlModifier);
    // A new empty project of 600 by 450.
    Context().CurrentProject().Reset(600, 450);
    Window().RepaintStage();
    ASSERT_EQ(Objects().Count(), 0);
    // Paste is enabled by the clipboard alone, even with no objects.
    EXPECT_TRUE(Action("Einfgen1")->isEnabled());
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Objects().Count(), 1);
    // The pasted object keeps the copied position.
    EXPECT_EQ(Bounds(0), (Box{100, 100, 150, 150}));
}

TEST_F(CommandsTest, NavigationAndEnablingFollowTheSelection)
{
    EXPECT_FALSE(Action("Allesauswhlen1")->isEnabled());
    EXPECT_FALSE(Action("Nchstes1")->isEnabled());
    const int32_t a = AddRectangle(20, 20, 40, 40);
    const int32_t b = AddRectangle(80, 20, 40, 40);
    const int32_t c = AddRectangle(140, 20, 40, 40);
    struct Expect
    {
        // Cut stands for cut, copy and delete; Edit for edit, rename and the visible edit button.
        bool Cut, Group, Ungroup, Edit, RenameGroup;
    };
    const auto check = [this](const Expect& e, const char* when) {
        EXPECT_EQ(Action("Ausschneiden1")->isEnabled(), e.Cut) << when;
        EXPECT_EQ(Action("Kopieren1")->isEnabled(), e.Cut) << when;
        EXPECT_EQ(Action("Lschen1")->isEnabled(), e.Cut) << when;
        EXPECT_EQ(Action("Gruppieren1")->isEnabled(), e.Group) << when;
        EXPECT_EQ(Action("Gruppierungaufheben1")->isEnabled(), e.Ungroup) << when;
        EXPECT_EQ(Action("Editieren1")->isEnabled(), e.Edit) << when;
        EXPECT_EQ(Action("Umbenennen1")->isEnabled(), e.Edit) << when;
        // isVisibleTo checks the button relative to the window, which need not be shown.
        EXPECT_EQ(Child<QPushButton>("Editieren_Button")->isVisibleTo(&Window()), e.Edit) << when;
        EXPECT_EQ(Action("Gruppeumbenennen1")->isEnabled(), e.RenameGroup) << when;
    };
    check({false, false, false, false, false}, "none");
    // Select all needs objects, not a selection.
    EXPECT_TRUE(Action("Allesauswhlen1")->isEnabled());

    // "Nächstes" with nothing selected: the last object.
    Key(Qt::Key_Tab);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{c});
    check({true, false, false, true, false}, "one");
    // Tab goes down the list: from c (index 2) to b.
    Key(Qt::Key_Tab);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{b});
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{c});
    // Shift+Tab goes up and wraps: from c back to a.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{a});
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{a});
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{c});

    Click({30, 30});
    Click({90, 30}, Qt::ShiftModifier);
    // Two objects can be grouped but not edited or renamed alone.
    check({true, true, false, false, false}, "two");
    Key(Qt::Key_G, Qt::ControlModifier);
    // With the group selected, ungroup and group rename are enabled.
    check({true, true, true, false, true}, "group");
    EXPECT_GE(IndexOfKind(Tool_dm_Group::KindCode), 0);
    Key(Qt::Key_U, Qt::ControlModifier);
    // Ungrouping removes the group object, leaving the three rectangles.
    EXPECT_EQ(Objects().Count(), 3);
}

TEST_F(CommandsTest, RenameRefusesBlanksAndKeepsLeadingBlanks)
{
    AddRectangle(100, 100, 50, 50);
    Click({110, 110});
    const auto typeName = [](const QString& text) {
        return [text](QWidget& dialog) {
            auto* field = dialog.findChild<QLineEdit*>("NameEdit");
            ASSERT_NE(field, nullptr);
            field->setText(text);
            QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        };
    };
    {
        // The script answers the modal windows in order: blanks in the rename dialog, the message
        // about them, then a name with leading blanks.
        ModalScript script(
            {{"Rename_dm_obj", typeName("   ")}, Ok(), {"Rename_dm_obj", typeName("  Mountain")}});
        Action("Umbenennen1")->trigger();
        ASSERT_EQ(script.Messages().size(), 1);
        // The single message holds both of the rename texts.
        EXPECT_TRUE(script.Messages()[0].contains(Context().Texts().MessageText(u"RenameObject1")));
        EXPECT_TRUE(script.Messages()[0].contains(Context().Texts().MessageText(u"RenameObject2")));
    }
    // The leading blanks are kept in the object's name and in its tree row.
    EXPECT_EQ(Objects().At(0)->Name, QStringLiteral("  Mountain"));
    EXPECT_EQ(Window().Tree()->topLevelItem(0)->text(0), QStringLiteral("  Mountain"));
}

TEST_F(CommandsTest, EditingInTheDialogIsOneUndoStepAndAbbruchChangesNothing)
{
    // The fifth argument gives the rectangle depth 100.
    AddRectangle(100, 100, 80, 60, 100);
    Click({110, 110});
    const int steps = Context().History().EntryCount();
    const auto setDepth = [](int depth, const char* button) {
        return [depth, button](QWidget& dialog) {
            auto* depthEdit = dialog.findChild<QSpinBox*>("DepthEdit");
            ASSERT_NE(depthEdit, nullptr);
            depthEdit->setValue(depth);
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        };
    };
    {
        ModalScript script({{"Tool_Rectangle", setDepth(17, "AbbruchButton")}});
        Mouse(Canvas(), QEvent::MouseButtonDblClick, {110, 110}, Qt::LeftButton, Qt::NoModifier);
        Settle();
    }
    EXPECT_EQ(Objects().At(0)->Depth, 100);
    // Cancel adds no history entry.
    EXPECT_EQ(Context().History().EntryCount(), steps);
    {
        ModalScript script({{"Tool_Rectangle", setDepth(220, "OKButton")}});
        Key(Qt::Key_E, Qt::ControlModifier);
    }
    EXPECT_EQ(Objects().At(0)->Depth, 220);
    // OK changes the depth as one history step, and the canvas shows the new grey inside the
    // rectangle.
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(120, 120)), 220);
    Key(Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the whole dialog edit.
    EXPECT_EQ(Objects().At(0)->Depth, 100);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(120, 120)), 100);
}

TEST_F(CommandsTest, AProjectBuiltThroughTheWindowSavesAndReopensToTheSamePicture)
{
    // Create two rectangles and an ellipse with the tools.
    Window().SelectTool(1);
    Drag({50, 50}, {200, 150});
    Window().SelectTool(1);
    Drag({250, 80}, {400, 300});
    Window().SelectTool(2);
    Drag({100, 250}, {300, 400});
    ASSERT_EQ(Objects().Count(), 3);
    // Edit the first in its dialog, move it, resize the second, group the
    // two rectangles, rename the group, undo and redo.
    Click({60, 60});
    {
        ModalScript script({{"Tool_Rectangle", [](QWidget& dialog) {
                                 dialog.findChild<QSpinBox*>("DepthEdit")->setValue(90);
                                 QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"),
                                                   Qt::LeftButton);
                             }}});
        Key(Qt::Key_E, Qt::ControlModifier);
    }
    // Moves the first rectangle, then selects the second and drags one of its handles.
    Drag({60, 60}, {80, 70});
    Click({300, 100});
    DragHandle(6, 0, 30);
    // Shift-clicks pick both rectangles for the group.
    Click({300, 100}, Qt::ShiftModifier);
    Click({100, 80}, Qt::ShiftModifier);
    Key(Qt::Key_G, Qt::ControlModifier);
    {
        ModalScript script({{"Rename_dm_obj", [](QWidget& dialog) {
                                 dialog.findChild<QLineEdit*>("NameEdit")->setText("Pair");
                                 QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"),
                                                   Qt::LeftButton);
                             }}});
        Action("Gruppeumbenennen1")->trigger();
    }
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Undo and then redo must leave the picture as it was before them.
    Key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    const QImage before = Canvas().Picture();
    EXPECT_EQ(before, ComposedMap());

    const QString path = program.TempPath("made.l2p");
    // The save dialog is answered with this path.
    program.Dialogs->SaveAnswers.push_back({path, 1});
    Key(Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(path));
    Context().CurrentProject().Reset(600, 450);
    Window().RepaintStage();
    program.Dialogs->OpenAnswers.push_back(path);
    Key(Qt::Key_O, Qt::ControlModifier);
    // Three shapes and the group read back; the reopened picture must equal the saved one.
    ASSERT_EQ(Objects().Count(), 4);
    EXPECT_EQ(Canvas().Picture(), before);
    ASSERT_GE(IndexOfKind(Tool_dm_Group::KindCode), 0);
    // The group's name survives the save and the reopening.
    EXPECT_EQ(Objects().At(IndexOfKind(Tool_dm_Group::KindCode))->Name, QStringLiteral("Pair"));
}

} // namespace
} // namespace lumora::test

namespace lumora::test {
namespace {

using PanelTest = VorlageTest;

TEST_F(PanelTest, TheGreyPickerSetsTheBackgroundDepth)
{
    AddRectangle(100, 100, 50, 50, 250);
    // With nothing selected the panel shows the background.
    ASSERT_TRUE(Window().Panel()->ShowsBackground());
    {
        ModalScript script({{"GreyPicker", [](QWidget& dialog) {
                                 dialog.findChild<QSpinBox*>("GreyEdit")->setValue(77);
                                 QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"),
                                                   Qt::LeftButton);
                             }}});
        Child<QPushButton>("HG_Tiefe_Button")->click();
    }
    EXPECT_EQ(Objects().BackgroundDepth, 77);
    // The background depth shows outside the rectangle at (10,10); inside, at (110,110), the
    // rectangle keeps its 250.
    EXPECT_EQ(qGray(Canvas().Picture().pixel(10, 10)), 77);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(110, 110)), 250);
    EXPECT_TRUE(program.CurrentProject().OutOfDate());
    // Cancelled, nothing changes; typed with Return, it is taken.
    {
        ModalScript script({{"GreyPicker", ::lumora::test::Click("AbbruchButton")}});
        Child<QPushButton>("HG_Tiefe_Button")->click();
    }
    EXPECT_EQ(Objects().BackgroundDepth, 77);
    // The field typed with Return sets the depth without the picker.
    Type("HG_Tiefe_Edit", 12);
    EXPECT_EQ(Objects().BackgroundDepth, 12);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
}

TEST_F(PanelTest, AssigningAComposerSizeScalesTheObjectsAsOneStep)
{
    AddRectangle(100, 100, 200, 100);
    Child<QPushButton>("Hierarchie_Button")->click();
    // With scaling on, changing the size also scales the objects.
    Child<QCheckBox>("LumoCheckBox5")->click(); // "Objekte skalieren"
    const int steps = Context().History().EntryCount();
    auto* width = Child<QSpinBox>("Spin_HB");
    width->setFocus();
    Type("Spin_HB", 300);
    EXPECT_EQ(Objects().VorlageWidth, 300);
    // Width 300 from 600 halves everything: 450 becomes 225 and the box 100..300 by 100..200
    // becomes 50..150 by 50..100.
    EXPECT_EQ(Objects().VorlageHeight, 225); // the link keeps 4:3
    EXPECT_EQ(Bounds(0), (Box{50, 50, 150, 100}));
    EXPECT_EQ(Canvas().Picture().size(), QSize(300, 225));
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
    // Size and objects change as one history step, so one undo restores both.
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Objects().VorlageWidth, 600);
    EXPECT_EQ(Bounds(0), (Box{100, 100, 300, 200}));
    EXPECT_EQ(Canvas().Picture().size(), QSize(600, 450));
}

TEST_F(PanelTest, TheDepthSliderWindowFollowsItsButtonAndSetsTheDepth)
{
    AddRectangle(100, 100, 50, 50, 30);
    Window().show();
    Click({110, 110});
    QPushButton* picker = Child<QPushButton>("DepthPicker_Button");
    TDepthSlider_Form& slider = Context().DepthSlider_Form();
    // The button shows the slider window and records its visibility in the settings.
    picker->click();
    EXPECT_TRUE(slider.isVisible());
    EXPECT_TRUE(Context().Settings().DepthPicker_visible);
    EXPECT_TRUE(slider.DepthShown());
    // The slider shows the selected object's depth, 30.
    EXPECT_EQ(slider.Value(), 30);
    const int steps = Context().History().EntryCount();
    auto* field = slider.findChild<QSpinBox*>("DepthEdit");
    ASSERT_NE(field, nullptr);
    field->setValue(140);
    // Return commits the typed depth as one history step.
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Objects().At(0)->Depth, 140);
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    EXPECT_EQ(qGray(Canvas().Picture().pixel(120, 120)), 140);
    // Nothing chosen: no depth to show.
    Click({500, 400});
    EXPECT_FALSE(slider.DepthShown());
    // A second click on the button hides the window again.
    picker->click();
    EXPECT_FALSE(slider.isVisible());
    EXPECT_FALSE(Context().Settings().DepthPicker_visible);
}

TEST_F(PanelTest, TreeClicksChooseAndUndoRestoresTheTree)
{
    AddRectangle(20, 20, 40, 40);
    AddRectangle(80, 20, 40, 40);
    ObjectTreeView& tree = *Window().Tree();
    // The tree lists objects topmost first, with the background as the last row.
    ASSERT_EQ(tree.topLevelItemCount(), 3); // two objects and the background
    const auto clickItem = [&tree](int row, Qt::KeyboardModifiers modifiers) {
        QTreeWidgetItem* item = tree.topLevelItem(row);
        const QRect place = tree.visualItemRect(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, place.center());
    };
    // Row 0 is the last rectangle added, index 1.
    clickItem(0, Qt::NoModifier); // the topmost object
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{1});
    EXPECT_TRUE(tree.IsMarked(tree.topLevelItem(0)));
    clickItem(1, Qt::ControlModifier);
    EXPECT_EQ(SelectedIndices(), (std::vector<int32_t>{0, 1}));
    // The background row clears the object selection and marks itself.
    clickItem(2, Qt::NoModifier); // the background
    EXPECT_EQ(Objects().SelectedCount, 0);
    EXPECT_TRUE(tree.IsMarked(tree.topLevelItem(2)));

    clickItem(0, Qt::NoModifier);
    Key(Qt::Key_Delete);
    // Deleting the object removes its tree row, and undo brings it back.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
}

} // namespace
} // namespace lumora::test

namespace lumora::test {
namespace {

using PanelLimitsTest = VorlageTest;

TEST_F(PanelLimitsTest, ATooLargeComposerSizeIsToldAndChangesNothing)
{
    AddRectangle(100, 100, 200, 100);
    Child<QPushButton>("Hierarchie_Button")->click();
    const int steps = Context().History().EntryCount();
    QStringList messages;
    {
        ModalScript script({Ok()});
        // With the 4:3 link, width 100000 asks for a height of 75000.
        Type("Spin_HB", 100000); // the link makes it 100000 x 75000
        messages = script.Messages();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("too large"))) << messages[0].toStdString();
    EXPECT_EQ(Objects().VorlageWidth, 600);
    EXPECT_EQ(Objects().VorlageHeight, 450);
    EXPECT_EQ(Bounds(0), (Box{100, 100, 300, 200}));
    // The refused size adds no history entry and leaves objects and canvas as they were.
    EXPECT_EQ(Context().History().EntryCount(), steps);
    EXPECT_EQ(Canvas().Picture().size(), QSize(600, 450));
    // The fields show the size the project has.
    EXPECT_EQ(Child<QSpinBox>("Spin_HB")->value(), 600);
}

} // namespace
} // namespace lumora::test
