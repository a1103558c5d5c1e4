// The start of the program: the installation check, the language, the
// first showing and the project named on the command line.
#include "shell_test_support.h"

#include "ui/depthmap/depth_canvas.h"

#include "project/project_file.h"
#include "ui/app/tprogress_form.h"

namespace lumora {
namespace {

using test::FakeInstallation;
using test::TestProgram;

// Covers program start: StartProgram refusing to run when an installation file is missing, when no
// language file is valid or when the splash picture is damaged. It also checks the first window
// state, a project named as the first argument, settings written at close, the order of splash
// statuses, a stored window placement and the progress form. Start runs against a fake
// installation with a settings file in a temporary folder that is removed when Start returns, and
// collects warnings through ShowWarning. AnyTopLevelWindowVisible confirms that a failed start
// showed nothing.
StartResult Start(const FakeInstallation& install, QStringList& warnings)
{
    StartOptions options;
    options.ProgramDirectory = install.Folder();
    QTemporaryDir settings;
    options.SettingsFile = settings.filePath("settings.ini");
    options.ShowWarning = [&warnings](const QString& text) { warnings << text; };
    return StartProgram(options);
}

bool AnyTopLevelWindowVisible()
{
    // Any visible top-level widget counts, stage window or otherwise.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return true;
    }
    return false;
}

TEST(Startup, MissingFileStopsBeforeAnyWindow)
{
    // Each file is removed from its own fresh installation, so each run misses exactly one file.
    for (const char* file : {"PlugIns/Tree.lpi", "data/Marquee.dat", "help/english/index.l2h",
                             "languages/English.l2l", "data/Splash.dat"}) {
        FakeInstallation install;
        install.Remove(file);
        QStringList warnings;
        const StartResult result = Start(install, warnings);
        EXPECT_EQ(result.Status, StartupStatus::FileMissing) << file;
        EXPECT_EQ(result.Program, nullptr);
        // The two parts of the warning are joined by a carriage return, not a newline.
        EXPECT_EQ(warnings, QStringList{"An error occurred while trying to start Lumora R2 !\r"
                                        "Error: File not found"})
            << file;
        EXPECT_FALSE(AnyTopLevelWindowVisible());
    }
}

TEST(Startup, NoValidLanguageFileGivesTheOtherWarning)
{
    FakeInstallation install;
    // Both language files are invalid, so no valid one remains and the start stops.
    install.Write("languages/English.l2l", "not a language file");
    install.Write("languages/Deutsch.l2l", "nor this");
    QStringList warnings;
    const StartResult result = Start(install, warnings);
    EXPECT_EQ(result.Status, StartupStatus::NoLanguage);
    EXPECT_EQ(result.Program, nullptr);
    EXPECT_EQ(warnings, QStringList{"An error occurred while trying to start Lumora R2 !\r"
                                    "Error: No valid language file found"});
    EXPECT_FALSE(AnyTopLevelWindowVisible());
}

TEST(Startup, DamagedSplashPictureEndsTheStartWithAMessage)
{
    FakeInstallation install;
    install.Write("data/Splash.dat", "no JPEG at all");
    QStringList warnings;
    const StartResult result = Start(install, warnings);
    // Only the opening of the warning is fixed; the rest may carry detail.
    EXPECT_EQ(result.Status, StartupStatus::DamagedSplash);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("An error occurred while trying to start Lumora R2 !\r"));
}

TEST(Startup, OpensOnTheDepthMapWindowUntitled)
{
    TestProgram program;
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(program.Warnings.isEmpty());
    ProgramContext& context = program.Program();
    EXPECT_TRUE(context.Vorlage().isVisible());
    EXPECT_FALSE(context.Kachel().isVisible());
    EXPECT_FALSE(context.Nachbrenner().isVisible());
    EXPECT_EQ(context.Vorlage().windowTitle(), "Lumora Release 2 - Untitled");
    EXPECT_FALSE(context.Vorlage().SaveAction()->isEnabled());
    // With no render and no change yet, the Save, afterburner and render actions all start
    // disabled.
    EXPECT_FALSE(context.Vorlage().AfterburnerAction()->isEnabled());
    EXPECT_FALSE(context.Vorlage().RenderAction()->isEnabled());
    // The depth map of the empty project at the composer size.
    EXPECT_EQ(context.Vorlage().Canvas()->Picture().size(), QSize(600, 450));
}

TEST(Startup, ProjectNamedByTheFirstArgumentIsOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Shapes.l2p");
    {
        Project project;
        project.Depth.VorlageWidth = 320;
        project.Depth.VorlageHeight = 200;
        SaveProject(project, path, 80);
    }
    // The project path is passed as the first argument.
    TestProgram program({path});
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.CurrentProject().FilePath, path);
    EXPECT_EQ(program.CurrentProject().Depth.VorlageWidth, 320);
    EXPECT_EQ(program.Program().Vorlage().windowTitle(), "Lumora Release 2 - Shapes.l2p");
    EXPECT_EQ(program.Program().Vorlage().Canvas()->Picture().size(), QSize(320, 200));
}

TEST(Startup, FirstArgumentNamingNoFileIsIgnored)
{
    QTemporaryDir dir;
    // A missing file is skipped, and the program starts untitled instead of failing.
    TestProgram program({dir.filePath("missing.l2p")});
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(program.CurrentProject().FilePath.isEmpty());
    EXPECT_EQ(program.Program().Vorlage().windowTitle(), "Lumora Release 2 - Untitled");
}

TEST(Startup, ClosingSavesTheSettings)
{
    TestProgram program;
    ASSERT_TRUE(program.Started());
    // The geometry set here is expected back from the settings file after the close.
    program.Program().Vorlage().setGeometry(40, 50, 700, 520);
    EXPECT_TRUE(program.Program().Vorlage().close());
    EXPECT_TRUE(program.Program().Ended());
    ApplicationSettings stored;
    // A new store reads the file back, so the values come from disk.
    SettingsStore(program.SettingsFile()).LoadSettings(stored);
    EXPECT_EQ(stored.Language, "English - default");
    EXPECT_EQ(stored.Position.Width(), 700);
    EXPECT_EQ(stored.Position.Height(), 520);
}

TEST(Startup, SplashShowsEachStepBeforeIt)
{
    FakeInstallation install;
    QTemporaryDir settings;
    StartOptions options;
    options.ProgramDirectory = install.Folder();
    options.SettingsFile = settings.filePath("settings.ini");
    QStringList statuses;
    options.OnStatus = [&statuses](const QString& status) { statuses << status; };
    // A first start offers the welcome screen.
    test::ModalScript script({{"WelcomeScreen", test::Click("StartLink")}});
    const StartResult result = StartProgram(options);
    ASSERT_NE(result.Program, nullptr);
    // At least four statuses: the first, the second and the last are checked by position, and the
    // others by order below.
    ASSERT_GE(statuses.size(), 4);
    EXPECT_EQ(statuses.first(), "Creating Splash Screen...");
    EXPECT_EQ(statuses[1], "Creating DepthMap...");
    EXPECT_EQ(statuses.last(), "Loading Language...");
    EXPECT_LT(statuses.indexOf("Creating TileMap..."), statuses.indexOf("Creating Afterburner..."));
    EXPECT_TRUE(statuses.contains("Creating Message Window..."));
    EXPECT_TRUE(statuses.contains("Creating Progress Window..."));
    const QStringList inOrder = {"Creating Settings...",       "Creating New Project dialog...",
                                 "Creating Message Window...", "Creating Welcome Screen...",
                                 "Creating Library Window...", "Creating Library Info Window...",
                                 "Creating Progress Window..."};
    // Adjacent pairs are compared, so the whole list has to keep its order.
    for (qsizetype k = 1; k < inOrder.size(); ++k)
        EXPECT_LT(statuses.indexOf(inOrder[k - 1]), statuses.indexOf(inOrder[k]))
            << inOrder[k].toStdString();
    // The first entry is also checked for presence on its own.
    EXPECT_TRUE(statuses.contains(inOrder.first()));
    // The splash is gone once the program runs.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_NE(widget->objectName(), "Splash");
}

TEST(Startup, StoredPlacementPlacesTheDepthMapWindow)
{
    QTemporaryDir settings;
    const QString file = settings.filePath("settings.ini");
    ApplicationSettings stored;
    stored.Position = WindowPlacement{30, 40, 30 + 500, 40 + 700, 0};
    stored.WelcomeDialog = true;
    SettingsStore(file).SaveSettings(stored);
    FakeInstallation install;
    StartOptions options;
    options.ProgramDirectory = install.Folder();
    options.SettingsFile = file;
    const StartResult result = StartProgram(options);
    ASSERT_NE(result.Program, nullptr);
    EXPECT_EQ(result.Program->Vorlage().geometry().size(), QSize(700, 500));
}

TEST(ProgressForm, ShowsAdvancesAndCloses)
{
    TestProgram program;
    ASSERT_TRUE(program.Started());
    TProgress_Form& progress = program.Program().ProgressForm();
    // ShowProgress sets the title from the operation and starts the position at zero under the
    // given maximum.
    progress.ShowProgress(ProjectFileProgress::Operation::Saving, 3);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), "Saving project...");
    EXPECT_EQ(progress.Position(), 0);
    // Three steps reach the maximum of 3.
    for (int i = 0; i < 3; ++i)
        progress.IncPosition();
    EXPECT_EQ(progress.Position(), 3);
    progress.CloseProgress();
    EXPECT_FALSE(progress.isVisible());
    // A second showing starts again at zero with the new maximum.
    progress.ShowProgress(ProjectFileProgress::Operation::Opening, 7);
    EXPECT_EQ(progress.windowTitle(), "Opening project...");
    EXPECT_EQ(progress.Maximum(), 7);
    EXPECT_EQ(progress.Position(), 0);
    progress.CloseProgress();

    // A save runs it to its end and closes it.
    program.CurrentProject().FilePath = program.TempPath("Saved.l2p");
    ASSERT_TRUE(program.Program().Save(program.Program().Vorlage()));
    EXPECT_FALSE(progress.isVisible());
    // After the save, the form is closed with its position at the maximum.
    EXPECT_EQ(progress.Position(), progress.Maximum());
}

} // namespace
} // namespace lumora
