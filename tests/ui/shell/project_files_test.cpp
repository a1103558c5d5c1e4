// Open, Save, Save As and New from the File menus, the unsaved-changes
// question and the close query, driven by their shortcuts.
#include "shell_test_support.h"

#include "ui/depthmap/depth_canvas.h"

#include "project/project_file.h"

#include <QSpinBox>

#include <sys/stat.h>

namespace lumora {
namespace {

using test::ModalScript;
using test::Press;
using test::TestProgram;

// Drives project Open, Save, Save As and New through keyboard shortcuts on the stage windows, then
// checks the project state, window titles and messages that follow. Each test starts a fresh
// TestProgram. File dialog answers are queued on the scripted dialogs before the key press that
// needs them, and message boxes are answered in order by a ModalScript; tests that need separate
// sets of answers hold each script in its own inner block. Modify edits the current project and
// calls DepthEdited so the modified flag is set, and that flag brings up kChanged before opening,
// creating or closing. WriteProject puts a project file on disk for the open tests.
const char kChanged[] = "The current project has been changed.\nDo you want to save the changes?";
// A damaged file gets this text followed by a newline and a detail, as
// DamagedProjectFileNamesTheProblem checks.
const char kNotAProject[] = "The file is not a valid Lumora R2 project file.";

class ProjectFiles : public ::testing::Test
{
protected:
    // Every test needs a running program; a failed start stops the test here before any window is
    // touched.
    void SetUp() override { ASSERT_TRUE(program.Started()); }
    ProgramContext& Context() { return program.Program(); }
    Project& CurrentProject() { return program.CurrentProject(); }
    test::ScriptedFileDialogs& Dialogs() { return *program.Dialogs; }

    // A project file of the given composer size.
    QString WriteProject(const QString& name, int width, int height)
    {
        Project project;
        project.Depth.VorlageWidth = width;
        project.Depth.VorlageHeight = height;
        const QString path = program.TempPath(name);
        // Written through SaveProject directly, not through the UI, so the file exists before any
        // key is pressed and no dialog is used.
        SaveProject(project, path, 80);
        return path;
    }
    void Modify()
    {
        // The DepthEdited call after the assignment is what the Save-enabling test relies on to
        // turn Save on; 77 is later read back to tell whether the edit survived an open or a save.
        CurrentProject().Depth.BackgroundDepth = 77;
        CurrentProject().DepthEdited();
    }

    TestProgram program;
};

TEST_F(ProjectFiles, SaveEnablingFollowsTheModifiedFlag)
{
    // Right after start nothing has changed, so Save is off in all three stage windows, not only
    // the visible one.
    for (Stage stage : {Stage::DepthMap, Stage::TileMap, Stage::Afterburner})
        EXPECT_FALSE(Context().Window(stage).SaveAction()->isEnabled());
    Modify();
    for (Stage stage : {Stage::DepthMap, Stage::TileMap, Stage::Afterburner})
        EXPECT_TRUE(Context().Window(stage).SaveAction()->isEnabled());
}

TEST_F(ProjectFiles, CtrlSOfAnUntitledProjectSavesAs)
{
    Modify();
    const QString path = program.TempPath("First");
    // The second value picks the filter, counting from one. The name has no suffix, so the file is
    // expected at the path plus .l2p.
    Dialogs().SaveAnswers.push_back({path, 1});
    Press(Context().Vorlage(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Dialogs().SaveCalls, 1);
    EXPECT_EQ(Dialogs().LastFilters, QStringList{"LumoraR2 Project File (*.l2p)"});
    EXPECT_EQ(Dialogs().LastSuffix, "l2p");
    EXPECT_TRUE(IsProjectFile(path + ".l2p"));
    EXPECT_EQ(CurrentProject().FilePath, path + ".l2p");
    EXPECT_FALSE(CurrentProject().Modified());
    EXPECT_FALSE(Context().Vorlage().SaveAction()->isEnabled());
    // The title carries only the file name with its suffix, not the folder.
    EXPECT_EQ(Context().Vorlage().windowTitle(), "Lumora Release 2 - First.l2p");

    // A second Ctrl+S with a path writes without a dialog.
    Modify();
    Press(Context().Vorlage(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Dialogs().SaveCalls, 1);
    EXPECT_FALSE(CurrentProject().Modified());
}

TEST_F(ProjectFiles, ShiftCtrlSAsksForANewNameFromTheTileMap)
{
    // F3 hands over to Kachel, so the shortcut below is pressed in that window.
    Press(Context().Vorlage(), Qt::Key_F3);
    const QString path = program.TempPath("Copy.l2p");
    // Copy.l2p already ends in the suffix, so no second .l2p is added.
    Dialogs().SaveAnswers.push_back({path, 1});
    Press(Context().Kachel(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(IsProjectFile(path));
    EXPECT_EQ(Context().Kachel().windowTitle(), "Lumora Release 2 - Copy.l2p");
    // Cancelled: nothing changes.
    Press(Context().Kachel(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
    // No answer is queued for the second press, and the path from the first Save As remains.
    EXPECT_EQ(CurrentProject().FilePath, path);
}

TEST_F(ProjectFiles, CtrlOOpensAndTitlesTheProject)
{
    const QString path = WriteProject("Scene.l2p", 300, 200);
    // The open answer is queued before the key press that asks for it.
    Dialogs().OpenAnswers.push_back(path);
    Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Dialogs().LastFilters, QStringList{"LumoraR2 Project File (*.l2p)"});
    EXPECT_EQ(CurrentProject().Depth.VorlageWidth, 300);
    EXPECT_EQ(Context().Vorlage().windowTitle(), "Lumora Release 2 - Scene.l2p");
    EXPECT_FALSE(Context().Vorlage().SaveAction()->isEnabled());
    // The canvas picture follows the opened project's 300 by 200 size.
    EXPECT_EQ(Context().Vorlage().Canvas()->Picture().size(), QSize(300, 200));
}

TEST_F(ProjectFiles, OpenFromTheTileMapShowsTheDepthMap)
{
    const QString path = WriteProject("Scene.l2p", 300, 200);
    // Opening from Kachel ends on Vorlage: the visible window changes as well as the project.
    Press(Context().Vorlage(), Qt::Key_F3);
    Dialogs().OpenAnswers.push_back(path);
    Press(Context().Kachel(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(Context().Vorlage().isVisible());
    EXPECT_FALSE(Context().Kachel().isVisible());
}

TEST_F(ProjectFiles, OpenAsksAboutUnsavedChanges)
{
    const QString path = WriteProject("Scene.l2p", 300, 200);
    Modify();
    // Cancel keeps the project.
    Dialogs().OpenAnswers.push_back(path);
    {
        ModalScript script({test::Cancel()});
        Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
        // The Cancel path shows exactly one message, the unsaved-changes question.
        EXPECT_EQ(script.Messages(), QStringList{kChanged});
    }
    EXPECT_EQ(CurrentProject().Depth.BackgroundDepth, 77);
    // No opens without saving.
    Dialogs().OpenAnswers.push_back(path);
    {
        // No discards the edit and opens without a save dialog, so SaveCalls stays at zero and the
        // width becomes the file's 300.
        ModalScript script({test::No()});
        Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_EQ(CurrentProject().Depth.VorlageWidth, 300);
    EXPECT_EQ(Dialogs().SaveCalls, 0);
}

TEST_F(ProjectFiles, OpenYesSavesFirst)
{
    const QString path = WriteProject("Scene.l2p", 300, 200);
    const QString saved = program.TempPath("Changed.l2p");
    Modify();
    Dialogs().OpenAnswers.push_back(path);
    // Yes on an untitled project needs a Save As, so its answer is queued alongside the open
    // answer.
    Dialogs().SaveAnswers.push_back({saved, 1});
    ModalScript script({test::Yes()});
    Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(IsProjectFile(saved));
    // Reading the saved file back shows the edit of 77 went into it, while the current project now
    // belongs to the opened file.
    const ReadProjectResult read = ReadProjectFile(saved, 600, 450);
    EXPECT_EQ(read.Loaded->Depth.BackgroundDepth, 77);
    EXPECT_EQ(CurrentProject().FilePath, path);
}

TEST_F(ProjectFiles, NotAProjectFileGivesProjFileErrorAndChangesNothing)
{
    const QString path = program.TempPath("notes.l2p");
    // Plain text under the project suffix: the suffix alone does not make it a project.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text, not a project");
    file.close();
    Modify();
    Dialogs().OpenAnswers.push_back(path);
    // Two messages: No answers the unsaved-changes question, and Ok acknowledges the error.
    ModalScript script({test::No(), test::Ok()});
    Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(script.Messages().size(), 2);
    EXPECT_EQ(script.Messages()[1], kNotAProject);
    EXPECT_EQ(CurrentProject().Depth.BackgroundDepth, 77);
    // The failed open leaves the unsaved project in place, with an empty path, the edit kept and
    // the title Untitled.
    EXPECT_TRUE(CurrentProject().FilePath.isEmpty());
    EXPECT_EQ(Context().Vorlage().windowTitle(), "Lumora Release 2 - Untitled");
}

TEST_F(ProjectFiles, DamagedProjectFileNamesTheProblem)
{
    const QString path = WriteProject("Cut.l2p", 300, 200);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cutting a valid project down to its first 60 bytes gives a damaged project rather than a
    // foreign file.
    ASSERT_TRUE(file.resize(60));
    file.close();
    Dialogs().OpenAnswers.push_back(path);
    // Only Ok is scripted, because the project is unchanged since start and no unsaved-changes
    // question comes first.
    ModalScript script({test::Ok()});
    Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].startsWith(QString(kNotAProject) + "\n"));
    // The message is longer than the error text plus its newline, so some detail follows it.
    EXPECT_GT(script.Messages()[0].size(), QString(kNotAProject).size() + 1);
    // The width stays at the value the untouched project had at start, so nothing from the damaged
    // file was taken over.
    EXPECT_EQ(CurrentProject().Depth.VorlageWidth, 600);
    EXPECT_TRUE(CurrentProject().FilePath.isEmpty());
}

// A pipe would block the window in open() for ever; it is refused unread.
TEST_F(ProjectFiles, APipeOpenedAsAProjectIsRefusedWithoutWaiting)
{
    const QString path = program.TempPath("pipe.l2p");
    // mkfifo creates a named pipe readable and writable by the owner only; the test stops if it
    // cannot be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Modify();
    Dialogs().OpenAnswers.push_back(path);
    ModalScript script({test::No(), test::Ok()});
    Press(Context().Vorlage(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(script.Messages().size(), 2);
    // The message quotes the full path and names the pipe.
    EXPECT_EQ(script.Messages()[1], "\"" + path + "\" cannot be read: it is a pipe, not a file.");
    EXPECT_EQ(CurrentProject().Depth.BackgroundDepth, 77);
    EXPECT_TRUE(CurrentProject().FilePath.isEmpty());
}

TEST_F(ProjectFiles, CtrlNStartsANewProjectOfTheDialogsSize)
{
    const QString path = WriteProject("Scene.l2p", 300, 200);
    // OpenCommand opens without any dialog and gives the project a path that New must clear.
    ASSERT_TRUE(Context().OpenCommand(path, Context().Vorlage()));
    program.AddTile();
    // The tile made the project modified: the question comes first.
    ModalScript script({test::No(), {"NeuesProj", [](QWidget& dialog) {
                                         auto* width = dialog.findChild<QSpinBox*>("BreiteEdit");
                                         ASSERT_NE(width, nullptr);
                                         width->setValue(640);
                                         test::Click("OKButton")(dialog);
                                     }}});
    Press(Context().Vorlage(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(CurrentProject().Depth.VorlageWidth, 640);
    EXPECT_TRUE(CurrentProject().Tiles.IsEmpty());
    EXPECT_TRUE(CurrentProject().FilePath.isEmpty());
    EXPECT_FALSE(CurrentProject().Modified());
    // The chosen width is also stored in Settings().NewProject_width.
    EXPECT_EQ(Context().Settings().NewProject_width, 640);
    EXPECT_EQ(Context().Vorlage().windowTitle(), "Lumora Release 2 - Untitled");
}

TEST_F(ProjectFiles, NewProjectCancelledKeepsTheProject)
{
    program.CurrentProject().Depth.BackgroundDepth = 5;
    // Only the NeuesProj dialog is scripted; its AbbruchButton leaves the current project, with
    // depth 5, as it was.
    ModalScript script({{"NeuesProj", test::Click("AbbruchButton")}});
    Press(Context().Vorlage(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(CurrentProject().Depth.BackgroundDepth, 5);
}

TEST_F(ProjectFiles, RenderOptionsAbbruchStoresNothingAndOkMarksOutOfDate)
{
    {
        ModalScript script({{"Render_opt", test::Click("AbbruchButton")}});
        // Ctrl+F9 opens the Render_opt dialog, and AbbruchButton leaves the project unmodified.
        Press(Context().Vorlage(), Qt::Key_F9, Qt::ControlModifier);
    }
    EXPECT_FALSE(CurrentProject().Modified());
    {
        ModalScript script({{"Render_opt", test::Click("OKButton")}});
        Press(Context().Vorlage(), Qt::Key_F9, Qt::ControlModifier);
    }
    // OK alone, with no values changed, marks the project modified and its stereogram out of date,
    // and enables Save.
    EXPECT_TRUE(CurrentProject().Modified());
    EXPECT_TRUE(CurrentProject().OutOfDate());
    EXPECT_TRUE(Context().Vorlage().SaveAction()->isEnabled());
}

TEST_F(ProjectFiles, ClosingWithUnsavedChangesAsks)
{
    Modify();
    {
        ModalScript script({test::Cancel()});
        // close() returns false when the question is cancelled, and the program keeps running.
        EXPECT_FALSE(Context().Vorlage().close());
        EXPECT_EQ(script.Messages(), QStringList{kChanged});
    }
    EXPECT_FALSE(Context().Ended());
    EXPECT_TRUE(Context().Vorlage().isVisible());
    {
        // The title-bar X of the question is Cancel too.
        ModalScript script({{"Message_Form", test::CloseWindow()}});
        EXPECT_FALSE(Context().Vorlage().close());
    }
    EXPECT_FALSE(Context().Ended());

    const QString path = program.TempPath("AtExit.l2p");
    Dialogs().SaveAnswers.push_back({path, 1});
    // Yes on an untitled project saves through Save As under the queued name; then the close goes
    // through and the program ends.
    ModalScript script({test::Yes()});
    EXPECT_TRUE(Context().Vorlage().close());
    EXPECT_TRUE(Context().Ended());
    EXPECT_TRUE(IsProjectFile(path));
}

TEST_F(ProjectFiles, YesWhoseSaveIsCancelledKeepsTheProgramRunning)
{
    Modify();
    // Yes with no save answer queued: the save dialog is called once and the close is refused.
    ModalScript script({test::Yes()});
    EXPECT_FALSE(Context().Vorlage().close());
    EXPECT_FALSE(Context().Ended());
    EXPECT_EQ(Dialogs().SaveCalls, 1);
}

TEST_F(ProjectFiles, ClosingTheAfterburnerWithNoEndsTheProgram)
{
    program.AddTile();
    // F9 renders, which leaves the project modified and shows Nachbrenner.
    Press(Context().Vorlage(), Qt::Key_F9);
    ASSERT_TRUE(Context().Nachbrenner().isVisible());
    ModalScript script({test::No()});
    // No discards the change, and closing this window ends the whole program.
    EXPECT_TRUE(Context().Nachbrenner().close());
    EXPECT_TRUE(Context().Ended());
}

TEST_F(ProjectFiles, AfterburnerSavesAndOpensPictures)
{
    // A 100 by 80 render size, checked later on the saved stereogram.
    program.CurrentProject().Options.RenderOptions_RenderWidth = 100;
    program.CurrentProject().Options.RenderOptions_RenderHeight = 80;
    program.AddTile();
    Press(Context().Vorlage(), Qt::Key_F9);
    TNachbrenner& nachbrenner = Context().Nachbrenner();
    const QString jpeg = program.TempPath("stereo");
    // Filter 2, counting from one, is the JPEG entry, so the file gains .jpg.
    Dialogs().SaveAnswers.push_back({jpeg, 2});
    nachbrenner.findChild<QAction*>("Speichernunter2")->trigger();
    EXPECT_EQ(Dialogs().LastFilters,
              (QStringList{"Bitmaps (*.bmp)", "JPEG Bilder (*.jpg)", "Targa - Bitmap (*.tga)",
                           "Tiff - Bitmap (*.tif)"}));
    // The save dialog starts in the installation's stereograms folder.
    EXPECT_EQ(Dialogs().LastFolder, program.Installation().Folder() + "/stereograms");
    QImage written(jpeg + ".jpg", "JPEG");
    EXPECT_EQ(written.size(), QSize(100, 80));

    QImage other(50, 40, QImage::Format_RGB32);
    other.fill(Qt::red);
    const QString bmp = program.TempPath("other.bmp");
    ASSERT_TRUE(other.save(bmp, "BMP"));
    Dialogs().OpenAnswers.push_back(bmp);
    // Opening a picture replaces the one in the picture area with the file's 50 by 40 red image.
    nachbrenner.findChild<QAction*>("ffnen2")->trigger();
    EXPECT_EQ(nachbrenner.PictureArea()->Picture().size(), QSize(50, 40));
    EXPECT_EQ(nachbrenner.PictureArea()->Picture().pixel(5, 5), qRgb(255, 0, 0));
}

TEST_F(ProjectFiles, AfterburnerReportsAPictureThatCannotBeRead)
{
    program.AddTile();
    Press(Context().Vorlage(), Qt::Key_F9);
    const QString bad = program.TempPath("bad.tga");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two bytes are not a valid picture in any format.
    file.write("xx");
    file.close();
    Dialogs().OpenAnswers.push_back(bad);
    ModalScript script({test::Ok()});
    Context().Nachbrenner().findChild<QAction*>("ffnen2")->trigger();
    EXPECT_EQ(script.Messages().size(), 1);
    // The failed open keeps the picture from the F9 render.
    EXPECT_EQ(Context().Nachbrenner().PictureArea()->Picture().size(), QSize(600, 450));
}

// A project saved after a render asks NeuRendern when it is opened.
TEST_F(ProjectFiles, OpeningARenderedProjectOffersToRender)
{
    const QString path = program.TempPath("Rendered.l2p");
    {
        Project rendered;
        rendered.Options.RenderOptions_RenderWidth = 64;
        rendered.Options.RenderOptions_RenderHeight = 48;
        Tile_tm_RandomDot tile;
        ASSERT_TRUE(rendered.Tiles.Tile_Add(40, tile));
        rendered.SetRendered(true);
        SaveProject(rendered, path, 80);
    }
    {
        // No opens the project without rendering.
        ModalScript script({test::No()});
        ASSERT_TRUE(Context().OpenCommand(path, Context().Vorlage()));
        EXPECT_EQ(script.Messages(), QStringList{"Do you want to render the stereogram again?"});
    }
    // No stereogram yet: the afterburner stays out of reach.
    EXPECT_FALSE(Context().AfterburnerReachable());
    {
        ModalScript script({test::Yes()});
        // Yes renders at the saved 64 by 48 size and makes the afterburner reachable, while
        // Vorlage stays the visible window.
        ASSERT_TRUE(Context().OpenCommand(path, Context().Vorlage()));
    }
    EXPECT_TRUE(Context().AfterburnerReachable());
    EXPECT_EQ(Context().Nachbrenner().PictureArea()->Picture().size(), QSize(64, 48));
    EXPECT_TRUE(Context().Vorlage().isVisible());
}

TEST_F(ProjectFiles, SaveThatFailsSaysSoAndKeepsThePath)
{
    Modify();
    // The folders on this path do not exist, so the write fails.
    Dialogs().SaveAnswers.push_back({program.TempPath("no/such/folder/x.l2p"), 1});
    ModalScript script({test::Ok()});
    Press(Context().Vorlage(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_FALSE(script.Messages()[0].isEmpty());
    // A failed save keeps the project untitled and modified.
    EXPECT_TRUE(CurrentProject().FilePath.isEmpty());
    EXPECT_TRUE(CurrentProject().Modified());
    EXPECT_EQ(Context().Vorlage().windowTitle(), "Lumora Release 2 - Untitled");
}

TEST_F(ProjectFiles, RenderThatIsRefusedSaysSoAndStays)
{
    program.AddTile();
    // A render width of zero makes F9 refuse with one message; Vorlage stays visible and nothing
    // is rendered.
    CurrentProject().Options.RenderOptions_RenderWidth = 0;
    ModalScript script({test::Ok()});
    Press(Context().Vorlage(), Qt::Key_F9);
    EXPECT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(Context().Vorlage().isVisible());
    EXPECT_FALSE(CurrentProject().Rendered());
}

} // namespace
} // namespace lumora
