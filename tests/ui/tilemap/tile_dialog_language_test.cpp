// The installed language files reach every caption, label and button of
// the three tile dialogs and the tile-map window's new commands: English
// replaces them all, German brings back the texts the dialogs are built
// with, and no entry names a control the dialogs lack.
#include "app/language_manager.h"
#include "app/language_widgets.h"
#include "common/random_generator.h"
#include "tilemap/tile_random_source.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/shell/shell_test_support.h"
#include "ui/tilemap/ttile_bild.h"
#include "ui/tilemap/ttile_rd.h"
#include "ui/tilemap/ttile_rdgr.h"
#include "ui/widgets/language_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lumora {
namespace {

using test::Child;

class TileDialogs : public LanguageWidgets
{
public:
    // Members are built in declaration order, not in the order of this list: generator_ and
    // random_ are declared above the three dialogs, so the random source exists before each dialog
    // takes a reference to it.
    TileDialogs() : random_(generator_), rd(random_), rdgr(random_), bild(random_) {}

    // Answers false for a window name that matches none of the three dialogs, so entries meant for
    // other windows are never applied here.
    bool HasComponent(const QString& window, const QString& component) const override
    {
        const QWidget* w = Find(window);
        return w != nullptr && HasLanguageComponent(*w, component);
    }
    // An entry for an unknown window is dropped without any effect, because Find answers nullptr.
    void ApplyEntry(const QString& window, const QString& component, const QString& property,
                    const QString& value) override
    {
        if (QWidget* w = Find(window))
            ApplyLanguageEntry(*w, component, property, value);
    }
    // The disclaimer text is ignored, so applying a language file shows nothing that would block
    // the test.
    void ShowDisclaimer(const QString&) override {}

    // The order rd, rdgr, bild is fixed; the second test keeps its design and named vectors in
    // this same order and indexes them with k.
    std::vector<QWidget*> All() { return {&rd, &rdgr, &bild}; }

private:
    RandomGenerator generator_;
    TileRandomSource random_;

public:
    TTile_RD rd;
    TTile_RDGr rdgr;
    TTile_Bild bild;

private:
    // The window name of a language entry matches a dialog's object name regardless of case. The
    // function is const, but ApplyEntry needs a writable widget, hence the const_cast on a member
    // of this object.
    QWidget* Find(const QString& window) const
    {
        for (const QWidget* w :
             {static_cast<const QWidget*>(&rd), static_cast<const QWidget*>(&rdgr),
              static_cast<const QWidget*>(&bild)})
            if (w->objectName().compare(window, Qt::CaseInsensitive) == 0)
                return const_cast<QWidget*>(w);
        return nullptr;
    }
};

// The texts a language file sets: the caption, and every label, button and
// group that shows a text of the design (a swatch, the preview and the
// row value show none).
std::map<QString, QString> Texts(const QWidget& dialog)
{
    // The empty name is the key for the caption. A text control with an empty object name would
    // overwrite it, and two controls with one name keep only the later text; the first test rules
    // out the empty names.
    std::map<QString, QString> texts{{QString(), dialog.windowTitle()}};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts[label->objectName()] = label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts[button->objectName()] = button->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        texts[group->objectName()] = group->title();
    return texts;
}

// A marker text that no language file sets: any control still showing it after a language is
// applied got no text from the file.
const QString kUnset = QStringLiteral("\u2047");

// Overwrites every text the design gives; answers the names overwritten.
std::vector<QString> OverwriteDesignTexts(QWidget& dialog)
{
    // The empty name stands for the caption that the next line overwrites.
    std::vector<QString> names{QString()};
    dialog.setWindowTitle(kUnset);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // Labels and buttons without a design text (a swatch, the preview, the row value) are left
        // alone, so no translation is demanded for them. Groups get the marker whatever their
        // title.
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
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        group->setTitle(kUnset);
        names.push_back(group->objectName());
    }
    return names;
}

QString LanguageFile(const char* name)
{
    // LUMORA_SHARE_DIR is joined to the literal at compile time, so a name like English.l2l
    // becomes the file in the installed languages folder.
    return QStringLiteral(LUMORA_SHARE_DIR "/languages/") + QString::fromUtf8(name);
}

// Texts keys controls by object name, so a text control without a name would be lost under the
// caption's empty key.
TEST(TileDialogLanguage, EveryTextBearingControlHasAName)
{
    TileDialogs windows;
    for (const QWidget* w : windows.All()) {
        SCOPED_TRACE(w->objectName().toStdString());
        for (const QWidget* c : w->findChildren<QWidget*>()) {
            const bool hasText = qobject_cast<const QLabel*>(c) ||
                                 qobject_cast<const QAbstractButton*>(c) ||
                                 qobject_cast<const QGroupBox*>(c);
            if (hasText) {
                EXPECT_FALSE(c->objectName().isEmpty()) << c->metaObject()->className();
            }
        }
    }
}

TEST(TileDialogLanguage, EnglishSetsEveryTextAndGermanBringsBackTheDesign)
{
    TileDialogs windows;
    // design[k] holds the dialog's texts before they are overwritten, and named[k] holds the names
    // that got the marker, both in the order of All().
    std::vector<std::map<QString, QString>> design;
    std::vector<std::vector<QString>> named;
    for (QWidget* w : windows.All()) {
        design.push_back(Texts(*w));
        named.push_back(OverwriteDesignTexts(*w));
    }
    LanguageManager manager;
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("English.l2l"), false, windows));
    for (size_t k = 0; k < windows.All().size(); ++k) {
        SCOPED_TRACE(windows.All()[k]->objectName().toStdString());
        const auto english = Texts(*windows.All()[k]);
        // at() cannot miss here, because each name came from the same dialog's controls.
        for (const QString& name : named[k])
            EXPECT_NE(english.at(name), kUnset) << "no English text for " << name.toStdString();
    }
    EXPECT_EQ(windows.rdgr.windowTitle(), QString("RandomDot Gradient"));
    EXPECT_EQ(windows.bild.windowTitle(), QString("Image Tile"));
    EXPECT_EQ(Child<QLabel>(windows.rd, "PixeldichteLabel")->text(), QString("Pixel density:"));
    EXPECT_EQ(Child<QAbstractButton>(windows.bild, "ProportionenCheck")->text(),
              QString("Keep proportions"));
    EXPECT_EQ(Child<QGroupBox>(windows.rdgr, "GradientDesigner")->title(),
              QString("Gradient Designer"));
    // No line of the manager's log may contain a dialog name followed by a dot, the form a
    // reference to one of these dialogs' components takes.
    for (const QString& line : manager.Log())
        for (const QWidget* w : windows.All())
            EXPECT_FALSE(line.contains(w->objectName() + ".")) << line.toStdString();

    // German is applied over the English texts and compared with the design captured before the
    // overwrite, so every text the design had, including the empty ones, must come back exactly.
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("Deutsch.l2l"), false, windows));
    for (size_t k = 0; k < windows.All().size(); ++k) {
        SCOPED_TRACE(windows.All()[k]->objectName().toStdString());
        const auto german = Texts(*windows.All()[k]);
        for (const auto& [name, text] : design[k])
            EXPECT_EQ(german.at(name), text) << name.toStdString();
    }
}

TEST(TileDialogLanguage, TheStartedProgramGivesTheDialogsAndCommandsTheirTexts)
{
    // The whole program is started in English, so this checks that the tile-map window's own
    // dialogs, menu actions and buttons get their texts at start-up.
    test::TestProgram program({}, QStringLiteral("English"));
    ASSERT_TRUE(program.Started());
    TKachel& window = program.Program().Kachel();
    EXPECT_EQ(window.Tile_Bild().windowTitle(), QString("Image Tile"));
    EXPECT_EQ(Child<QLabel>(window.Tile_RD(), "HoeheLabel")->text(), QString("Height:"));
    EXPECT_EQ(window.findChild<QAction*>("Bilderstellen1")->text(), QString("Create Image..."));
    EXPECT_EQ(window.findChild<QAction*>("Editieren1")->text(), QString("Edit..."));
    EXPECT_EQ(Child<QAbstractButton>(window, "Bild_Button")->text(), QString("Image"));
}

} // namespace
} // namespace lumora
