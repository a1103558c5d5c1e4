// The plug-in dialog driven as a user does: it lists the readable
// plug-ins of the folder, previews at 408 x 258 with Invert off, repaints
// when "Image Number" changes, shows the interpreter's error of a failing
// script and creates nothing with it, and an edit that is cancelled keeps
// the old script.
#include "depthmap/depth_objects.h"
#include "depthmap_dialog_support.h"
#include "plugins/plugin_dialog_model.h"
#include "plugins/plugin_file.h"
#include "plugins/tool_dm_plugin.h"
#include "ui/depthmap/shape_preview.h"
#include "ui/depthmap/ttool_plugin.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::Click;
using test::RecordBytes;

PlugInFile PlugIn(const QString& name, const QStringList& script)
{
    // Every text field is derived from the name, so a check on any field shows which plug-in the
    // dialog is displaying.
    PlugInFile p;
    p.PlugInName = name;
    p.Script = script;
    p.Description = {name + " line 1", name + " line 2"};
    p.Author = name + " author";
    p.Country = name + " country";
    p.EMail = name + "@example.org";
    p.Internet = "www.example.org/" + name;
    return p;
}

// A white first pixel only when the script runs at 408 x 258.
const QStringList kSizeProbe = {"GET(#01,XMAX)",
                                "SUBTR(#01,408)",
                                "GET(#02,YMAX)",
                                "SUBTR(#02,258)",
                                "IF(#01,=,0)",
                                "IF(#02,=,0)",
                                "RECTANGLE(0,0,1,1,255)",
                                "END",
                                "END"};

// The frame whose Left and Width the new object takes.
const IntRect kRect{20, 30, 200, 100};

class PlugInDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The file names sort a, b, c, and the list shows Probe, Bar and Broken in that order.
        Write("a_probe.lpi", EncodePlugIn(PlugIn("Probe", kSizeProbe)));
        // Bar's rectangle is NUM pixels wide, NUM being the Image Number, and the full 258 high.
        Write("b_bar.lpi", EncodePlugIn(PlugIn("Bar", {"RECTANGLE(0,0,NUM,258,255)"})));
        // Broken draws first and then fails on the bad argument, so its error comes from a script
        // that is already running.
        Write("c_broken.lpi",
              EncodePlugIn(PlugIn("Broken", {"RECTANGLE(0,0,4,4,51)", "GET(#01,oops)"})));
        // These bytes were not made by EncodePlugIn, and the list must leave this file out, giving
        // 3 entries.
        Write("garbage.lpi", QByteArray("\x02garbage", 8));
        dialog.SetPlugInFolder(folder.path());
        dialog.SetTell([this](const QString& text) { told << text; });
    }

    void Write(const QString& name, const QByteArray& data)
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    static QImage Shown(const QDialog& d)
    {
        return Child<ShapePreview>(d, "PreviewBox")->Picture();
    }

    QTemporaryDir folder;
    QStringList told;
    TTool_PlugIn dialog;
    DepthObjects objects;
};

TEST_F(PlugInDialogTest, ListsTheReadablePlugInsAndPreviewsTheFirstAt408By258)
{
    AnswerModal([](QDialog& d) {
        auto* list = Child<QListWidget>(d, "PlugInList");
        // Three of the four files are listed. The unreadable one is skipped without a message,
        // since told stays empty below.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), QString("Probe"));
        EXPECT_EQ(list->item(2)->text(), QString("Broken"));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(Child<QLineEdit>(d, "NameEdit")->text(), QString("Probe"));
        EXPECT_EQ(Child<QLineEdit>(d, "AuthorEdit")->text(), QString("Probe author"));
        EXPECT_EQ(Child<QLineEdit>(d, "InternetEdit")->text(), QString("www.example.org/Probe"));
        // The description starts with an empty line before the plug-in's two lines.
        EXPECT_EQ(Child<QPlainTextEdit>(d, "DescriptionBox")->toPlainText(),
                  QString("\nProbe line 1\nProbe line 2"));
        EXPECT_EQ(Child<QSpinBox>(d, "ImageNumberEdit")->value(), 0);
        const QImage shown = Shown(d);
        // The preview box shows the 408 x 258 run at half size, 204 x 129.
        ASSERT_EQ(shown.size(), QSize(204, 129));
        // The pixel is white only if the probe saw XMAX 408 and YMAX 258 and drew its one-pixel
        // rectangle.
        EXPECT_GT(qGray(shown.pixel(0, 0)), 200);
        Click(d, "OKButton");
    });
    // ExecuteNew answers true on OK and appends the new object to objects.
    ASSERT_TRUE(dialog.ExecuteNew(kRect, objects));
    ASSERT_EQ(objects.Count(), 1);
    const auto* object = dynamic_cast<const Tool_dm_PlugIn*>(objects.At(0));
    ASSERT_NE(object, nullptr);
    // The object stores the whole script, not its output.
    EXPECT_EQ(object->Script, kSizeProbe);
    EXPECT_EQ(object->PlugInName, QString("Probe"));
    EXPECT_EQ(object->Left, kRect.Left);
    EXPECT_EQ(object->Width, kRect.Width);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(PlugInDialogTest, ChangingTheImageNumberRepaintsThePreview)
{
    AnswerModal([](QDialog& d) {
        auto* list = Child<QListWidget>(d, "PlugInList");
        list->setCurrentRow(1);
        EXPECT_EQ(Child<QLineEdit>(d, "NameEdit")->text(), QString("Bar"));
        EXPECT_EQ(qGray(Shown(d).pixel(10, 60)), 0); // NUM 0: no bar
        // Typing a new value repaints the preview at once.
        test::TypeInto(d, "ImageNumberEdit", "204");
        // The bar is 204 of the 408 preview pixels wide: half the box.
        EXPECT_GT(qGray(Shown(d).pixel(10, 60)), 200);
        // x = 150 lies past the 102 shown pixels of the bar.
        EXPECT_EQ(qGray(Shown(d).pixel(150, 60)), 0);
        Click(d, "OKButton");
    });
    ASSERT_TRUE(dialog.ExecuteNew(kRect, objects));
    // The object keeps the Image Number that was typed.
    EXPECT_EQ(static_cast<const Tool_dm_PlugIn*>(objects.At(0))->ImageNumber, 204);
}

TEST_F(PlugInDialogTest, AFailingScriptShowsTheInterpretersTextAndCreatesNothing)
{
    AnswerModal([this](QDialog& d) {
        // Choosing Broken runs its script, and the error reaches told at once.
        Child<QListWidget>(d, "PlugInList")->setCurrentRow(2);
        ASSERT_FALSE(told.isEmpty());
        const QString error = told.back();
        EXPECT_TRUE(error.contains("oops", Qt::CaseInsensitive)) << error.toStdString();
        Click(d, "OKButton"); // not taken: the error again, the dialog stays
        EXPECT_TRUE(d.isVisible());
        // OK tells the same error again rather than a new one.
        EXPECT_EQ(told.back(), error);
        Click(d, "AbbruchButton");
    });
    EXPECT_FALSE(dialog.ExecuteNew(kRect, objects));
    // After the cancel, nothing was appended to objects.
    EXPECT_EQ(objects.Count(), 0);
}

TEST_F(PlugInDialogTest, AnEditShowsTheObjectAndCancelKeepsTheOldScript)
{
    // An object whose name "Old" matches no listed plug-in.
    Tool_dm_PlugIn object(5, 1, 2, 100, 50, {QString(), "Old line"}, {"RECTANGLE(0,0,5,5,99)"});
    object.ImageNumber = 7;
    object.PlugInName = QStringLiteral("Old");
    const auto before = RecordBytes(object);
    for (const char* way : {"AbbruchButton", "X"}) {
        AnswerModal([way](QDialog& d) {
            // No row is selected when an object is edited, although the object's values fill the
            // fields.
            EXPECT_EQ(Child<QListWidget>(d, "PlugInList")->currentRow(), -1);
            EXPECT_EQ(Child<QSpinBox>(d, "ImageNumberEdit")->value(), 7);
            EXPECT_EQ(Child<QLineEdit>(d, "NameEdit")->text(), QString("Old"));
            // Choosing a row fills the fields from that plug-in, and the cancel must drop it.
            Child<QListWidget>(d, "PlugInList")->setCurrentRow(1);
            EXPECT_EQ(Child<QLineEdit>(d, "NameEdit")->text(), QString("Bar"));
            if (std::string(way) == "X")
                test::ClickCloseBox(d);
            else
                Click(d, way);
        });
        EXPECT_FALSE(dialog.Execute(object));
        EXPECT_EQ(RecordBytes(object), before);
    }
    AnswerModal([](QDialog& d) {
        Child<QListWidget>(d, "PlugInList")->setCurrentRow(1);
        Click(d, "OKButton");
    });
    EXPECT_TRUE(dialog.Execute(object));
    // OK takes the selected plug-in's script and name, while the Id the object was made with stays
    // 5.
    EXPECT_EQ(object.Script, QStringList{"RECTANGLE(0,0,NUM,258,255)"});
    EXPECT_EQ(object.PlugInName, QString("Bar"));
    EXPECT_EQ(object.Id, 5);
}

} // namespace
} // namespace lumora
