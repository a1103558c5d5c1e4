// The installed language files reach every caption, label and button of
// the six afterburner dialogs and the colour-choice window: English
// replaces them all, German brings back the texts the dialogs are built
// with, and no entry names a control the dialogs lack. The started program
// gives the afterburner window's commands and the colour chooser their
// texts.
#include "app/language_manager.h"
#include "app/language_widgets.h"
#include "ui/afterburner/tafbu_borderframe.h"
#include "ui/afterburner/tafbu_borderimage.h"
#include "ui/afterburner/tafbu_bordersimple.h"
#include "ui/afterburner/tafbu_depthmap.h"
#include "ui/afterburner/tafbu_spot.h"
#include "ui/afterburner/tafbu_text.h"
#include "ui/colour/tcolor_win.h"
#include "ui/colour/tfarbwahl.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/shell/shell_test_support.h"
#include "ui/widgets/language_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lumora {
namespace {

using test::Child;

// Holds one instance of each afterburner dialog plus both colour windows, and answers the language
// manager's callbacks by finding the addressed window by its object name.
class AfterburnerDialogs : public LanguageWidgets
{
public:
    // True only when a window of that name is held here and it has the component, so an entry for
    // a foreign window reports no component rather than failing.
    bool HasComponent(const QString& window, const QString& component) const override
    {
        const QWidget* w = Find(window);
        return w != nullptr && HasLanguageComponent(*w, component);
    }
    // Entries for windows not held here are dropped without any effect.
    void ApplyEntry(const QString& window, const QString& component, const QString& property,
                    const QString& value) override
    {
        if (QWidget* w = Find(window))
            ApplyLanguageEntry(*w, component, property, value);
    }
    // Ignores the disclaimer text, so applying a language file shows nothing.
    void ShowDisclaimer(const QString&) override {}

    // The seven windows whose control texts the tests compare; colorWin is left out and only its
    // title is checked, on its own.
    std::vector<QWidget*> All()
    {
        return {&borderSimple, &borderFrame, &borderImage, &text, &spot, &depthMap, &farbwahl};
    }

    TAfBu_BorderSimple borderSimple;
    TAfBu_BorderFrame borderFrame;
    TAfBu_BorderImage borderImage;
    TAfBu_Text text;
    TAfBu_Spot spot;
    TAfBu_DepthMap depthMap;
    TFarbwahl farbwahl;
    TColor_win colorWin;

private:
    // Compares object names case-insensitively, and the first match wins; nullptr when no window
    // matches. The const_cast is needed because All is non-const and hands out non-const pointers.
    QWidget* Find(const QString& window) const
    {
        auto* self = const_cast<AfterburnerDialogs*>(this);
        std::vector<QWidget*> all = self->All();
        all.push_back(&self->colorWin);
        for (QWidget* w : all)
            if (w->objectName().compare(window, Qt::CaseInsensitive) == 0)
                return w;
        return nullptr;
    }
};

// Maps object name to shown text, with the window title under the empty name. Buttons are read
// after labels, so a button with a label's name overwrites it. An unnamed control would overwrite
// the title entry, which is why the first test requires names.
std::map<QString, QString> Texts(const QWidget& dialog)
{
    std::map<QString, QString> texts{{QString(), dialog.windowTitle()}};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts[label->objectName()] = label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts[button->objectName()] = button->text();
    return texts;
}

// Marker text that tells a text still holding the overwritten value from one a language file has
// set.
const QString kUnset = QStringLiteral("\u2047");

// Sets the title and every non-empty label and button text to kUnset, and returns the names it
// touched, with the empty name (the title) first. Controls whose design text is empty are skipped,
// so no English text is demanded for them.
std::vector<QString> OverwriteDesignTexts(QWidget& dialog)
{
    std::vector<QString> names{QString()};
    dialog.setWindowTitle(kUnset);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            label->setText(kUnset);
            names.push_back(label->objectName());
        }
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            button->setText(kUnset);
            names.push_back(button->objectName());
        }
    }
    return names;
}

// LUMORA_SHARE_DIR must expand to a string literal, because it is joined to the literal at compile
// time.
QString LanguageFile(const char* name)
{
    return QStringLiteral(LUMORA_SHARE_DIR "/languages/") + QString::fromUtf8(name);
}

// Language entries address controls by name, so every label, button and group box must have one;
// the class name in the message identifies the offending control.
TEST(AfBuDialogLanguage, EveryTextBearingControlHasAName)
{
    AfterburnerDialogs windows;
    for (const QWidget* w : windows.All()) {
        SCOPED_TRACE(w->objectName().toStdString());
        for (const QWidget* c : w->findChildren<QWidget*>()) {
            if (qobject_cast<const QLabel*>(c) || qobject_cast<const QAbstractButton*>(c) ||
                qobject_cast<const QGroupBox*>(c)) {
                EXPECT_FALSE(c->objectName().isEmpty()) << c->metaObject()->className();
            }
        }
    }
}

// Records the design texts, overwrites them with the marker, applies English and checks each
// marked control got a text, then applies German and expects the recorded design back.
TEST(AfBuDialogLanguage, EnglishSetsEveryTextAndGermanBringsBackTheDesign)
{
    AfterburnerDialogs windows;
    std::vector<std::map<QString, QString>> design;
    std::vector<std::vector<QString>> named;
    for (QWidget* w : windows.All()) {
        design.push_back(Texts(*w));
        named.push_back(OverwriteDesignTexts(*w));
    }
    // Taken before any language is applied; colorWin is not overwritten, so this is the title
    // German must restore.
    const QString colourDesign = windows.colorWin.windowTitle();
    LanguageManager manager;
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("English.l2l"), false, windows));
    // All() returns the same order on every call, so index k lines up with design[k] and named[k].
    for (size_t k = 0; k < windows.All().size(); ++k) {
        SCOPED_TRACE(windows.All()[k]->objectName().toStdString());
        const auto english = Texts(*windows.All()[k]);
        for (const QString& name : named[k])
            EXPECT_NE(english.at(name), kUnset) << "no English text for " << name.toStdString();
    }
    EXPECT_EQ(windows.depthMap.windowTitle(), QString("DepthMap"));
    EXPECT_EQ(windows.farbwahl.windowTitle(), QString("Choose Color"));
    EXPECT_EQ(windows.colorWin.windowTitle(), QString("Color"));
    EXPECT_EQ(Child<QAbstractButton>(windows.colorWin, "AbbruchButton")->text(), QString("Cancel"));
    EXPECT_EQ(Child<QAbstractButton>(windows.borderFrame, "InvertCheck")->text(),
              QString("Invert frame"));
    EXPECT_EQ(Child<QLabel>(windows.text, "HorizontalLabel")->text(), QString("Horizontal:"));
    std::vector<QWidget*> all = windows.All();
    all.push_back(&windows.colorWin);
    // A log line quoting a window name followed by a dot refers to an entry for one of these
    // windows; none may appear.
    for (const QString& line : manager.Log())
        for (const QWidget* w : all)
            EXPECT_FALSE(line.contains("\"" + w->objectName() + ".")) << line.toStdString();

    // The same manager and the same dialogs take German after English, so every English text must
    // be replaced, not just filled into fresh dialogs.
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("Deutsch.l2l"), false, windows));
    for (size_t k = 0; k < windows.All().size(); ++k) {
        SCOPED_TRACE(windows.All()[k]->objectName().toStdString());
        const auto german = Texts(*windows.All()[k]);
        // Every design key, the empty title key included, must come back exactly.
        for (const auto& [name, text] : design[k])
            EXPECT_EQ(german.at(name), text) << name.toStdString();
    }
    EXPECT_EQ(windows.colorWin.windowTitle(), colourDesign);
}

// Here the language comes from program start-up rather than an explicit ApplyLanguage, and reaches
// dialogs owned by the Nachbrenner window, its actions and one of its buttons.
TEST(AfBuDialogLanguage, TheStartedProgramGivesTheWindowAndItsDialogsTheirTexts)
{
    test::TestProgram program({}, QStringLiteral("English"));
    ASSERT_TRUE(program.Started());
    TNachbrenner& window = program.Program().Nachbrenner();
    EXPECT_EQ(window.TextDialog().windowTitle(), QString("Text"));
    EXPECT_EQ(window.Farbwahl().windowTitle(), QString("Choose Color"));
    EXPECT_EQ(window.Color_win().windowTitle(), QString("Color"));
    EXPECT_EQ(Child<QLabel>(window.SpotDialog(), "InnerLabel")->text(), QString("Inner Color:"));
    EXPECT_EQ(window.findChild<QAction*>("Texterstellen1")->text(), QString("Create Text..."));
    EXPECT_EQ(window.findChild<QAction*>("Umbenennen1")->text(), QString("Rename..."));
    EXPECT_EQ(Child<QAbstractButton>(window, "ViewingAids_Button")->text(),
              QString("Viewing aids"));
    // Only lines beginning with "Error" count as failures; other log lines are allowed.
    for (const QString& line : program.Program().Languages().Log())
        EXPECT_FALSE(line.startsWith("Error")) << line.toStdString();
}

} // namespace
} // namespace lumora

namespace lumora {
namespace {

// Every dialog's "?" names a page the installation holds.
TEST(AfBuDialogHelp, EveryDialogNamesAnInstalledHelpPage)
{
    AfterburnerDialogs windows;
    for (QWidget* w : windows.All()) {
        // The static_cast assumes each window in All, TFarbwahl included, derives from LumoDialog.
        const QString page = static_cast<LumoDialog*>(w)->HelpPage();
        // HelpPage is relative to the English help folder of the installation.
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(LUMORA_SHARE_DIR "/help/english/") + page))
            << w->objectName().toStdString() << " " << page.toStdString();
    }
    // Pages that no dialog names are checked by file name.
    for (const char* page : {"ab_stereogram_composer.l2h", "ab_palette_border.l2h",
                             "ab_palette_text.l2h", "ab_palette_viewingaid.l2h"})
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(LUMORA_SHARE_DIR "/help/english/") +
                                      QString::fromLatin1(page)))
            << page;
}

} // namespace
} // namespace lumora
