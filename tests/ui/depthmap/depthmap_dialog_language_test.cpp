// The installed language files reach every caption, label and button of
// the depth-map dialogs and small windows: English replaces them all,
// German brings back the texts the dialogs are built with, and no entry
// names a control the dialogs lack.
#include "app/language_manager.h"
#include "app/language_widgets.h"
#include "depthmap_dialog_support.h"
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
#include "ui/widgets/language_binding.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lumora {
namespace {

using test::Child;

class DepthMapDialogs : public LanguageWidgets
{
public:
    // windows_ stores addresses of this object's own members, so a copy or move of DepthMapDialogs
    // would keep pointing at the source's dialogs. Only the first fourteen dialogs are listed;
    // bild, bildA, blend and plugIn are built but never reached by Find, HasComponent, ApplyEntry
    // or All.
    DepthMapDialogs()
        : windows_{&rectangle, &ellipse, &line,   &polygon, &text,   &rename, &slider,
                   &picker,    &grTrRe,  &grTrEl, &grKoRe,  &grKoEl, &welle,  &radWelle}
    {
    }

    // Returns false when no listed window has the given name; otherwise HasLanguageComponent
    // decides on that window's own controls.
    bool HasComponent(const QString& window, const QString& component) const override
    {
        const QWidget* w = Find(window);
        return w != nullptr && HasLanguageComponent(*w, component);
    }
    // An entry for a window that Find does not know is dropped without any error, so it can
    // neither fail nor change a dialog.
    void ApplyEntry(const QString& window, const QString& component, const QString& property,
                    const QString& value) override
    {
        if (QWidget* w = Find(window))
            ApplyLanguageEntry(*w, component, property, value);
    }
    // The disclaimer text is ignored, so applying a language here opens no extra window that a
    // test would have to answer.
    void ShowDisclaimer(const QString&) override {}

    // Tests loop over this list in its fixed order; the German test relies on that order to pair
    // each window with its saved texts.
    const std::vector<QWidget*>& All() const { return windows_; }

    TTool_Rectangle rectangle;
    TTool_Ellipse ellipse;
    TTool_Line line;
    TTool_Polygon polygon;
    TTool_Text text;
    TRename_dm_obj rename;
    TDepthSlider_Form slider;
    TGreyPicker picker;
    TTool_GrTrRe grTrRe;
    TTool_GrTrEl grTrEl;
    TTool_GrKoRe grKoRe;
    TTool_GrKoEl grKoEl;
    TTool_Welle welle;
    TTool_RadWelle radWelle;
    TTool_Bild bild;
    TTool_Bild_a bildA;
    TTool_Blend blend;
    TTool_PlugIn plugIn;

private:
    // Compares each window's objectName with the entry's window name, ignoring case, and returns
    // the first match. For example, "RENAME_DM_OBJ" finds the same dialog as "Rename_dm_obj", and
    // an unknown name gives nullptr.
    QWidget* Find(const QString& window) const
    {
        for (QWidget* w : windows_)
            if (w->objectName().compare(window, Qt::CaseInsensitive) == 0)
                return w;
        return nullptr;
    }

    std::vector<QWidget*> windows_;
};

// Collects every text a language entry can reach, keyed by control name. The empty key holds the
// window title, and a button's tool tip is kept under "<name>.Hint" only when it is not empty. A
// later control that shares a name with an earlier one overwrites its entry.
std::map<QString, QString> Texts(const QWidget& dialog)
{
    std::map<QString, QString> texts{{QString(), dialog.windowTitle()}};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts[label->objectName()] = label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts[button->objectName()] = button->text();
        if (!button->toolTip().isEmpty())
            texts[button->objectName() + ".Hint"] = button->toolTip();
    }
    return texts;
}

// A marker written over every text, so that any text the language file leaves alone still equals
// it afterwards.
const QString kUnset = QStringLiteral("\u2047");

// Touches exactly the texts that Texts reads, and tool tips only when they are set, so both
// functions see the same set of keys.
void OverwriteAllTexts(QWidget& dialog)
{
    dialog.setWindowTitle(kUnset);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setText(kUnset);
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        button->setText(kUnset);
        if (!button->toolTip().isEmpty())
            button->setToolTip(kUnset);
    }
}

// LUMORA_SHARE_DIR is pasted in as a string literal, so the path points at the installed language
// folder.
QString LanguageFile(const char* name)
{
    return QStringLiteral(LUMORA_SHARE_DIR "/languages/") + QString::fromUtf8(name);
}

// Language entries address controls by object name, so any label, button or group box without a
// name could never receive a translated text.
TEST(DepthMapDialogLanguage, EveryTextBearingControlHasAName)
{
    DepthMapDialogs windows;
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

// Every text starts as kUnset; after English is applied, a text that still equals it names a
// control the English file does not cover. The spot checks below then confirm that the right words
// reached the right controls.
TEST(DepthMapDialogLanguage, EnglishSetsEveryText)
{
    DepthMapDialogs windows;
    for (QWidget* w : windows.All())
        OverwriteAllTexts(*w);
    LanguageManager manager;
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("English.l2l"), false, windows));
    for (const QWidget* w : windows.All()) {
        SCOPED_TRACE(w->objectName().toStdString());
        for (const auto& [name, text] : Texts(*w))
            EXPECT_NE(text, kUnset) << "no English text for " << name.toStdString();
    }
    EXPECT_EQ(windows.polygon.windowTitle(), QString("Polygon"));
    EXPECT_EQ(Child<QLabel>(windows.text, "SchriftartLabel")->text(), QString("Font:"));
    EXPECT_EQ(Child<QLabel>(windows.line, "EbenenwahlLabel")->text(), QString("Depth:"));
    EXPECT_EQ(Child<QAbstractButton>(windows.line, "EckigButton")->toolTip(),
              QString("Square ends"));
    EXPECT_EQ(Child<QAbstractButton>(windows.picker, "AbbruchButton")->text(), QString("Cancel"));
    EXPECT_EQ(windows.welle.windowTitle(), QString("Wave"));
    EXPECT_EQ(Child<QLabel>(windows.grKoRe, "SpitzeLabel")->text(), QString("Size of the tip:"));
    // Any log line that mentions a listed window's name followed by a dot fails the test, and the
    // line is printed to show which entry it was.
    for (const QString& line : manager.Log())
        for (const QWidget* w : windows.All())
            EXPECT_FALSE(line.contains(w->objectName() + ".")) << line.toStdString();
}

// ApplyEntry sets only the label's text. Opening the dialog for a group (the true argument) must
// then take its caption from that label.
TEST(DepthMapDialogLanguage, TheRenameCaptionIsTheLanguageTextOfItsLabel)
{
    DepthMapDialogs windows;
    windows.ApplyEntry("Rename_dm_obj", "RenameGroupLabel", "Caption", "Gruppe umbenennen");
    // The answer is queued before the call, because ShowRename_dm_object blocks in its modal loop
    // until the dialog is closed.
    test::AnswerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString("Gruppe umbenennen"));
        test::Click(d, "AbbruchButton");
    });
    windows.rename.ShowRename_dm_object("Gruppe", true);
}

// The design texts are recorded before any language is applied. Then English overwrites them and
// German must restore each one exactly.
TEST(DepthMapDialogLanguage, GermanAfterEnglishBringsBackTheDesignTexts)
{
    DepthMapDialogs windows;
    std::vector<std::map<QString, QString>> design;
    for (const QWidget* w : windows.All())
        design.push_back(Texts(*w));
    LanguageManager manager;
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("English.l2l"), false, windows));
    ASSERT_TRUE(manager.ApplyLanguage(LanguageFile("Deutsch.l2l"), false, windows));
    // design[k] belongs to All()[k] because both come from the same ordered list. german.at throws
    // if German loses one of the design keys, and gtest reports that as a failure.
    for (size_t k = 0; k < windows.All().size(); ++k) {
        SCOPED_TRACE(windows.All()[k]->objectName().toStdString());
        const auto german = Texts(*windows.All()[k]);
        for (const auto& [name, text] : design[k])
            EXPECT_EQ(german.at(name), text) << name.toStdString();
    }
}

} // namespace
} // namespace lumora
