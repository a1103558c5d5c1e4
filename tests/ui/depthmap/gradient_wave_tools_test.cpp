// The "Gradient" palette of the depth-map window: its six tools make their
// objects by a drag, and a double click opens the object's dialog, whose
// "OK" is one undo step and whose "Abbruch" changes nothing.
#include "stream/project_stream_writer.h"
#include "ui/depthmap/tvorlage.h"
#include "ui/vorlage/vorlage_test_support.h"

#include <QPushButton>
#include <QToolButton>

namespace lumora::test {
namespace {

// Fixture that adds one helper to VorlageTest; both tests below use it to check whether an
// object's saved state has changed.
class GradientToolsTest : public VorlageTest
{
protected:
    // Writes the object at index through a fresh ProjectStreamWriter and returns the bytes.
    // Comparing two such vectors catches any change to the saved record, so "Abbruch" and undo can
    // be checked as restoring the object exactly.
    std::vector<uint8_t> RecordBytesOf(int32_t index)
    {
        ProjectStreamWriter writer;
        Objects().At(index)->SaveToStream(writer);
        return writer.Data();
    }
};

// One row for each tool of the palette; both tests walk the same rows in order.
struct ToolCase
{
    // Tool number passed to ToolButton and SelectTool, and expected again as the Kind of the
    // object the drag makes.
    int32_t Kind;
    // Object name of the dialog the ModalScript waits for and answers.
    const char* Dialog;
    // A field of the dialog and a value to type into it.
    const char* Field;
    // The "OK" half of the second test expects the record to differ afterwards, so this value has
    // to change what the object saves.
    int Value;
};

// Kinds 6 to 11, each paired with its dialog and one spin box of that dialog.
const ToolCase kTools[] = {
    {6, "Tool_GrTrRe", "WinkelEdit", 90},    {7, "Tool_GrTrEl", "StartEdit", 77},
    {8, "Tool_GrKoRe", "RoundnessEdit", 50}, {9, "Tool_GrKoEl", "SpitzeEdit", 0},
    {10, "Tool_Welle", "AnzahlEdit", 7},     {11, "Tool_RadWelle", "Grenze1Edit", 128},
};

// Builds a ModalScript answer: find the named spin box, set the value, then click the named
// button. The field is set even on the "Abbruch" run, so that run shows a typed change is thrown
// away.
std::function<void(QWidget&)> TypeAndPress(const char* field, int value, const char* button)
{
    return [field, value, button](QWidget& dialog) {
        auto* edit = dialog.findChild<QSpinBox*>(field);
        ASSERT_NE(edit, nullptr);
        edit->setValue(value);
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    };
}

TEST_F(GradientToolsTest, ThePaletteHoldsSixToolsThatMakeTheirObjectsByADrag)
{
    for (const ToolCase& tool : kTools) {
        SCOPED_TRACE(tool.Kind);
        QToolButton* button = Window().Palettes()->ToolButton(tool.Kind);
        ASSERT_NE(button, nullptr);
        // Each tool's button has to sit on the widget named Palette2.
        EXPECT_EQ(button->parentWidget()->objectName(), QString("Palette2"));
        const int steps = Context().History().EntryCount();
        const int32_t count = Objects().Count();
        button->click();
        EXPECT_EQ(Window().CurrentTool(), tool.Kind);
        // A drag from (100,100) to (260,190) has to give exactly the box {100,100,260,190}.
        Drag({100, 100}, {260, 190});
        ASSERT_EQ(Objects().Count(), count + 1);
        EXPECT_EQ(Objects().At(count)->Kind, tool.Kind);
        EXPECT_EQ(Bounds(count), (Box{100, 100, 260, 190}));
        // Making the object by one drag counts as one history entry.
        EXPECT_EQ(Context().History().EntryCount(), steps + 1);
        // What the canvas shows has to equal a fresh composition of the map.
        EXPECT_EQ(Canvas().Picture(), ComposedMap());
        // Out of the way of the next one.
        Objects().At(count)->Visible = false;
        // Clearing the selection and repainting keeps this object out of the next tool's drag and
        // canvas check.
        Objects().DeselectAll();
        Window().RepaintStage();
    }
}

TEST_F(GradientToolsTest, ADoubleClickEditsInTheDialogAsOneUndoStepAndAbbruchChangesNothing)
{
    for (const ToolCase& tool : kTools) {
        SCOPED_TRACE(tool.Dialog);
        // Each object alone in the map.
        if (Objects().Count() > 0) {
            // Deleting through the window's commands leaves the map empty, so the new object is
            // always index 0.
            Window().SelectAllCommand();
            Window().DeleteCommand();
        }
        Window().SelectTool(tool.Kind);
        // Box (100,100)-(300,220). Its centre is ((100+300)/2, (100+220)/2) = (200,160), where the
        // double click lands.
        Drag({100, 100}, {300, 220});
        ASSERT_EQ(Objects().Count(), 1);
        const auto before = RecordBytesOf(0);
        const int steps = Context().History().EntryCount();
        {
            ModalScript script(
                {{tool.Dialog, TypeAndPress(tool.Field, tool.Value, "AbbruchButton")}});
            Mouse(Canvas(), QEvent::MouseButtonDblClick, {200, 160}, Qt::LeftButton,
                  Qt::NoModifier);
            Settle();
        }
        EXPECT_EQ(RecordBytesOf(0), before);
        EXPECT_EQ(Context().History().EntryCount(), steps);
        {
            ModalScript script({{tool.Dialog, TypeAndPress(tool.Field, tool.Value, "OKButton")}});
            // Ctrl+E is expected to open the same dialog for object 0, because the script only
            // answers tool.Dialog.
            Key(Qt::Key_E, Qt::ControlModifier);
        }
        EXPECT_NE(RecordBytesOf(0), before);
        EXPECT_EQ(Context().History().EntryCount(), steps + 1);
        EXPECT_EQ(Canvas().Picture(), ComposedMap());
        // Ctrl+Z takes back the "OK" step, and the record has to match the bytes taken before any
        // edit.
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(RecordBytesOf(0), before);
        EXPECT_EQ(Canvas().Picture(), ComposedMap());
    }
}

} // namespace
} // namespace lumora::test
