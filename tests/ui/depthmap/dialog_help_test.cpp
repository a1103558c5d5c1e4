// In the started program, the "?" of each depth-map dialog and small
// window opens the help window on the dialog's installed page.
#include "depthmap/tool_dm_blend.h"
#include "depthmap/tool_dm_ellipse.h"
#include "depthmap/tool_dm_gradient_ellipse.h"
#include "depthmap/tool_dm_gradient_radial_ellipse.h"
#include "depthmap/tool_dm_gradient_radial_rectangle.h"
#include "depthmap/tool_dm_gradient_rectangle.h"
#include "depthmap/tool_dm_image.h"
#include "depthmap/tool_dm_line.h"
#include "depthmap/tool_dm_polygon.h"
#include "depthmap/tool_dm_radial_wave.h"
#include "depthmap/tool_dm_rectangle.h"
#include "depthmap/tool_dm_text.h"
#include "depthmap/tool_dm_wave.h"
#include "depthmap_dialog_support.h"
#include "help/lumo_help.h"
#include "plugins/tool_dm_plugin.h"
#include "ui/depthmap/depth_object_dialogs.h"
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
#include "ui/help/help_windows.h"
#include "ui/help/thelp.h"
#include "ui/shell/shell_test_support.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace lumora {
namespace {

// The help pages as installed; the program under test reads them from its own fake installation,
// which is why they are copied.
const QString kInstalledHelp = QStringLiteral(LUMORA_SHARE_DIR "/help/english");

// Walks every file below kInstalledHelp, including subfolders, and copies each to the same
// relative path under the installation's help/english. The old target is removed first because
// QFile::copy refuses to overwrite an existing file. A failed ASSERT here only leaves this
// function, so the calling test goes on.
void CopyInstalledHelp(const test::FakeInstallation& installation)
{
    QDirIterator files(kInstalledHelp, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target =
            installation.Path("help/english/" + QDir(kInstalledHelp).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
}

// Only the file name is compared, so the check does not depend on where the fake installation
// lives.
QString PageName(const THelp& help)
{
    return QFileInfo(help.Page().CurrentPath()).fileName();
}

// Name labels the trace, Page is the expected file name of the help page, and Open brings up the
// dialog.
struct HelpCase
{
    const char* Name;
    const char* Page;
    // Opens the program's dialog modally.
    std::function<void(ProgramContext&)> Open;
};

// Built once and shared by every run of the test. Each Open blocks until the queued modal answer
// closes the dialog.
const std::vector<HelpCase>& HelpCases()
{
    static const std::vector<HelpCase> cases{
        {"TTool_Rectangle", "dm_tool_rectangle.l2h",
         [](ProgramContext& p) {
             p.Tool_Rectangle().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_Ellipse", "dm_tool_ellipse.l2h",
         [](ProgramContext& p) {
             p.Tool_Ellipse().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_Line", "dm_tool_line.l2h",
         [](ProgramContext& p) {
             p.Tool_Line().ExecuteNew(IntRect{0, 0, 10, 10}, 1, 1);
         }},
        {"TTool_Polygon", "dm_tool_polygon.l2h",
         [](ProgramContext& p) {
             p.Tool_Polygon().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_Text", "dm_tool_text.l2h",
         [](ProgramContext& p) {
             p.Tool_Text().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TRename_dm_obj object", "Rename_dm_object.l2h",
         [](ProgramContext& p) { p.Rename_dm_obj().ShowRename_dm_object("Rechteck", false); }},
        {"TRename_dm_obj group", "Rename_dm_group.l2h",
         [](ProgramContext& p) { p.Rename_dm_obj().ShowRename_dm_object("Gruppe", true); }},
        {"TTool_GrTrRe", "dm_tool_gradient_rectangle.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().GrTrRe().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_GrTrEl", "dm_tool_gradient_ellipse.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().GrTrEl().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_GrKoRe", "dm_tool_gradient_radial_rectangle.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().GrKoRe().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_GrKoEl", "dm_tool_gradient_radial_ellipse.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().GrKoEl().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_Welle", "dm_tool_wave.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().Welle().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_RadWelle", "dm_tool_radial_wave.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().RadWelle().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_Bild", "dm_tool_image.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().Bild().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_Bild_a", "dm_tool_image_a.l2h",
         [](ProgramContext& p) {
             // The manual image dialog is reached through the image dialog's ManualDialog and runs
             // on a local identity tone map.
             ToneMapTable map = IdentityToneMap();
             p.ObjectDialogs().Bild().ManualDialog().Execute(map, 0);
         }},
        {"TTool_Blend", "dm_tool_blend.l2h",
         [](ProgramContext& p) {
             p.ObjectDialogs().Blend().ExecuteNew(IntRect{0, 0, 10, 10});
         }},
        {"TTool_PlugIn", "dm_tool_plugin.l2h",
         [](ProgramContext& p) {
             // A throwaway plug-in object for the dialog to edit; it is destroyed when the lambda
             // returns.
             Tool_dm_PlugIn object(1, 0, 0, 10, 10, {}, {});
             p.ObjectDialogs().PlugIn().Execute(object);
         }},
        {"TGreyPicker", "depth_picker_fast.l2h",
         [](ProgramContext& p) { p.GreyPicker().Execute(10); }},
    };
    return cases;
}

// For each case, the answer queued by AnswerModal clicks the "?" box, checks the help window,
// closes it and then cancels the dialog. shown stays false if no modal dialog ever appears, so
// that case fails the final check.
TEST(DepthMapDialogHelp, TheQuestionMarkOfEachDialogShowsItsPage)
{
    test::TestProgram program;
    ASSERT_TRUE(program.Started());
    CopyInstalledHelp(program.Installation());
    THelp& help = program.Program().Help().Help();
    for (const HelpCase& c : HelpCases()) {
        SCOPED_TRACE(c.Name);
        bool shown = false;
        test::AnswerModal([&](QDialog& dialog) {
            test::ClickHelpBox(dialog);
            shown = help.isVisible();
            EXPECT_EQ(PageName(help), QString(c.Page));
            EXPECT_TRUE(help.Page().PageFound());
            // Closing the help before the next case makes each case's isVisible reading its own.
            help.close();
            test::Click(dialog, "AbbruchButton");
        });
        c.Open(program.Program());
        EXPECT_TRUE(shown);
    }
}

// The depth slider is a plain window, not a modal dialog, so no answer is queued: it is made
// active and its "?" box is clicked directly.
TEST(DepthMapDialogHelp, TheDepthSliderWindowsQuestionMarkShowsItsPage)
{
    test::TestProgram program;
    ASSERT_TRUE(program.Started());
    CopyInstalledHelp(program.Installation());
    THelp& help = program.Program().Help().Help();
    TDepthSlider_Form& slider = program.Program().DepthSlider_Form();
    test::MakeActive(slider);
    test::ClickHelpBox(slider);
    EXPECT_TRUE(help.isVisible());
    // The slider window shares its page with the grey picker case.
    EXPECT_EQ(PageName(help), QString("depth_picker_fast.l2h"));
    EXPECT_TRUE(help.Page().PageFound());
    help.close();
    // Hidden again, so the window does not stay shown in the running program.
    slider.hide();
}

} // namespace
} // namespace lumora
