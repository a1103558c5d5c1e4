/*
 * Shared fixture and helpers for the afterburner window tests. SetUp starts the test program, sets
 * a small render size, adds a tile, and presses F3 on the Vorlage and F9 on the Kachel, so every
 * test begins with the afterburner window visible over a clean stereogram and the modified flag
 * cleared. The accessors all go through the one `program` member. The Answered helpers register a
 * dialog answer before triggering the command that opens the modal dialog. ObjectRecord serialises
 * an object, so two objects can be compared byte for byte.
 */
#pragma once
// What the afterburner tests share: a program with a rendered stereogram
// and the afterburner window in front, objects added as the dialogs add
// them, and an object's record bytes.

#include "ui/dialogs/dialog_test_support.h"
#include "ui/shell/shell_test_support.h"

#include "afterburner/afterburner_state.h"
#include "afterburner/tool_ab_border_simple.h"
#include "afterburner/tool_ab_spot.h"
#include "afterburner/tool_ab_text.h"
#include "stream/project_stream_writer.h"
#include "ui/afterburner/tnachbrenner.h"

#include <QAction>
#include <QTreeWidget>
#include <vector>

namespace lumora::test {

// The 90 passed to SaveToStream is taken as given. Equal records mean a pasted copy matches its
// source byte for byte.
inline std::vector<uint8_t> ObjectRecord(const Tool_ab& object)
{
    ProjectStreamWriter writer;
    object.SaveToStream(writer, 90);
    return writer.Data();
}

class AfterburnerWindowTest : public ::testing::Test
{
protected:
    // The render size is kept small, so the stereogram is 120 by 90 pixels, the size the save test
    // checks.
    void SetUp() override
    {
        ASSERT_TRUE(program.Started());
        Options().RenderOptions_RenderWidth = 120;
        Options().RenderOptions_RenderHeight = 90;
        Options().RenderOptions_Tile_Width = 40;
        program.AddTile();
        Press(Context().Vorlage(), Qt::Key_F3);
        Press(Context().Kachel(), Qt::Key_F9);
        ASSERT_TRUE(Window().isVisible());
        ASSERT_NE(State().CleanStereogram(), nullptr);
        // Cleared last, so the setup's own changes do not count when tests check that a command
        // marks the project modified.
        ClearModified();
    }
    ProgramContext& Context() { return program.Program(); }
    Project& CurrentProject() { return program.CurrentProject(); }
    RenderOptions& Options() { return program.CurrentProject().Options; }
    TNachbrenner& Window() { return Context().Nachbrenner(); }
    AfterburnerState& State() { return program.CurrentProject().Afterburner; }
    void ClearModified() { CurrentProject().SetModified(false); }

    // A text object told apart by its text; the list names it the same.
    void AddTexts(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts) {
            Tool_ab_text object;
            object.Text = QString::fromUtf8(text);
            ASSERT_TRUE(CurrentProject().AfBu_Add(object));
            ASSERT_TRUE(CurrentProject().RenameAfterburnerObject(State().Count() - 1,
                                                                 QString::fromUtf8(text)));
        }
    }
    // The names in list order (index 0 first).
    QStringList Names()
    {
        QStringList names;
        for (const auto& object : State().Items())
            names << object->Name;
        return names;
    }
    // The rows of the list display, top first.
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Window().ObjectTree()->topLevelItemCount(); ++i)
            rows << Window().ObjectTree()->topLevelItem(i)->text(0);
        return rows;
    }
    // A missing action is a non-fatal failure and returns nullptr; TriggerAnswered checks for that
    // before using the action.
    QAction* Action(const char* name)
    {
        auto* action = Window().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    void PressAnswered(int key, Qt::KeyboardModifiers modifiers,
                       std::function<void(QDialog&)> answer)
    {
        // The answer must be pending before the key press, since the press blocks in the modal
        // dialog.
        AnswerModal(std::move(answer));
        Press(Window(), key, modifiers);
    }
    void ClickAnswered(const char* button, std::function<void(QDialog&)> answer)
    {
        auto* target = Window().findChild<QAbstractButton*>(QString::fromLatin1(button));
        // Checked before registering the answer, so a missing button leaves no answer pending.
        ASSERT_NE(target, nullptr) << button;
        AnswerModal(std::move(answer));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    void TriggerAnswered(const char* action, std::function<void(QDialog&)> answer)
    {
        QAction* command = Action(action);
        ASSERT_NE(command, nullptr);
        AnswerModal(std::move(answer));
        command->trigger();
    }
    // The composed picture the window shows.
    QImage Shown() { return Window().PictureArea()->Picture(); }

    // Default-constructed; SetUp asserts that it started.
    TestProgram program;
};

} // namespace lumora::test
