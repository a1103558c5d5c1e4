// A project whose objects are all made through their dialogs (every kind
// that has one here) saves, reads back and renders to the same picture.
#include "depthmap/depth_composition.h"
#include "depthmap/depth_objects.h"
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
#include "imageio/bitmap.h"
#include "imageio/picture_file.h"
#include "plugins/tool_dm_plugin.h"
#include "project/project.h"
#include "project/project_file.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/depthmap/ttool_bild.h"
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
#include "ui/shell/shell_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Click;

// Queues the answer for the next modal dialog: it optionally types value into the field named
// field and then clicks OK. value is read only when field is given, and both are string literals
// here, so the captured pointers stay valid.
void AnswerOk(const char* field = nullptr, const char* value = nullptr)
{
    AnswerModal([field, value](QDialog& d) {
        if (field)
            test::TypeInto(d, field, QString::fromLatin1(value));
        Click(d, "OKButton");
    });
}

// Gives the object a fresh id and the default name for its kind, then hands ownership to objects.
// A null object fails the ASSERT, which leaves only Add; the test goes on without that object.
void Add(DepthObjects& objects, std::unique_ptr<Tool_dm> object)
{
    ASSERT_NE(object, nullptr);
    object->Id = objects.NewObjectId();
    object->Name = objects.DefaultName(object->Kind);
    objects.Append(std::move(object));
}

// Renders the objects into a w by h buffer and flattens it row by row, so pixel (x, y) lands at
// index y * w + x.
std::vector<uint8_t> Rendered(DepthObjects& objects, int w, int h)
{
    TPixelEngine256 buffer(w, h);
    Generate_VorlageBitm(objects, &buffer, w, h);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(buffer.Pixel(x, y));
    return pixels;
}

TEST(DialogProjectRoundTrip, EveryKindMadeThroughItsDialogSavesReopensAndRendersTheSame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Project project;
    DepthObjects& objects = project.Depth;
    const int cell = 60;
    int slot = 0;
    // Places objects on a grid five cells wide, with 60-pixel cells and 10-pixel gaps. Slot 0
    // gives (10,10), slot 4 gives (290,10), and slot 5 wraps to (10,80).
    const auto next = [&] {
        const IntRect r{10 + (slot % 5) * (cell + 10), 10 + (slot / 5) * (cell + 10), cell, cell};
        ++slot;
        return r;
    };

    // Each answer is queued before its ExecuteNew, because the dialog blocks in its modal loop
    // until the answer clicks OK.
    AnswerOk("DepthEdit", "200");
    Add(objects, TTool_Rectangle().ExecuteNew(next()));
    AnswerOk("DepthEdit", "150");
    Add(objects, TTool_Ellipse().ExecuteNew(next()));
    AnswerOk("DickeEdit", "6");
    Add(objects, TTool_Line().ExecuteNew(next(), 1, 1));
    AnswerOk("EckenEdit", "6");
    Add(objects, TTool_Polygon().ExecuteNew(next()));
    AnswerOk();
    Add(objects, TTool_Text().ExecuteNew(next()));
    AnswerOk("WinkelEdit", "45");
    Add(objects, TTool_GrTrRe().ExecuteNew(next()));
    AnswerOk("StartEdit", "30");
    Add(objects, TTool_GrTrEl().ExecuteNew(next()));
    AnswerOk("RoundnessEdit", "50");
    Add(objects, TTool_GrKoRe().ExecuteNew(next()));
    AnswerOk("SpitzeEdit", "30");
    Add(objects, TTool_GrKoEl().ExecuteNew(next()));
    AnswerOk("AnzahlEdit", "5");
    Add(objects, TTool_Welle().ExecuteNew(next()));
    AnswerOk("VerschiebenEdit", "90");
    Add(objects, TTool_RadWelle().ExecuteNew(next()));

    // The uint8_t cast keeps only the low eight bits of 10 * y + x; for example, y = 19 and x = 20
    // gives 210.
    Bitmap picture = Bitmap::TrueColour(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < picture.BytesPerRow(); ++x)
            picture.Row(y)[x] = uint8_t(10 * y + x);
    const QString file = folder.filePath("p.bmp");
    SavePictureFile(file, picture, kSaveBmp);
    // The scripted file dialog answers the image dialog's load button with p.bmp.
    test::ScriptedFileDialogs files;
    files.OpenAnswers = {file};
    TTool_Bild bild;
    bild.SetServices([&files]() -> FileDialogs& { return files; }, [](const QString&) {});
    // The order matters: the picture is loaded first, then the S-curve button is clicked, then OK.
    AnswerModal([](QDialog& d) {
        Click(d, "LadenButton");
        Click(d, "SKurveButton");
        Click(d, "OKButton");
    });
    Add(objects, bild.ExecuteNew(next()));

    AnswerOk();
    Add(objects, TTool_Blend().ExecuteNew(next()));

    // Unlike the others, the plug-in dialog takes objects directly and reports success as a bool
    // instead of returning an object to Add.
    TTool_PlugIn plugIn;
    plugIn.SetPlugInFolder(QStringLiteral(LUMORA_SHARE_DIR "/PlugIns"));
    AnswerOk("ImageNumberEdit", "3");
    ASSERT_TRUE(plugIn.ExecuteNew(next(), objects));

    // A set ignores order and repeats, so this checks which kinds are present, not how many
    // objects each kind has.
    std::set<int32_t> kinds;
    for (int32_t i = 0; i < objects.Count(); ++i)
        kinds.insert(objects.At(i)->Kind);
    EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18}));

    // The template is rendered at twice its size, both before saving and after reading back.
    const int w = 2 * objects.VorlageWidth;
    const int h = 2 * objects.VorlageHeight;
    const auto before = Rendered(objects, w, h);
    const std::vector<uint8_t> bytes = WriteProjectBytes(project, 80);
    ReadProjectResult read = ReadProjectBytes(bytes, folder.filePath("x.l2p"), objects.VorlageWidth,
                                              objects.VorlageHeight);
    ASSERT_TRUE(read.BodyRead);
    ASSERT_NE(read.Loaded, nullptr);
    ASSERT_EQ(read.Loaded->Depth.Count(), objects.Count());
    // Equal pixel lists prove that the saved file keeps everything the renderer uses.
    EXPECT_EQ(Rendered(read.Loaded->Depth, w, h), before);
    // The objects drew something.
    EXPECT_GT(std::set<uint8_t>(before.begin(), before.end()).size(), 50u);
}

} // namespace
} // namespace lumora
