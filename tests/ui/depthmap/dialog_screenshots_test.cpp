// Each dialog opened as the user sees it, grabbed, and checked for its
// title band. With LUMORA_SCREENSHOT_DIR set (scripts/screenshots.sh does,
// under a virtual X display) the pictures are written there as PNG.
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
#include "rendering/lumo_pixelengine256.h"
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

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::AnswerModal;
using test::BandOf;
using test::DesignRgb;
using test::MakeActive;
using test::PlainBandPoint;

// Grabs the dialog, checks its band, and writes the picture when asked.
void Take(QWidget& dialog, const char* fileName)
{
    // The file name labels every failure that happens while this picture is checked.
    SCOPED_TRACE(fileName);
    // The dialog is made active first, so its title band is expected in the active colour.
    MakeActive(dialog);
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // PlainBandPoint is in band coordinates; mapTo turns it into dialog coordinates, where the
    // grabbed picture is sampled.
    EXPECT_EQ(picture.pixel(BandOf(dialog)->mapTo(&dialog, PlainBandPoint())),
              DesignRgb(LumoTitleBand::kActiveColour));
    // When the variable is unset or empty, nothing is written and only the band check runs.
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromUtf8(fileName))));
    }
}

// Queues an answer that grabs the modal dialog and then cancels it, so the following Execute or
// ExecuteNew call returns.
void TakeModal(const char* fileName)
{
    AnswerModal([fileName](QDialog& d) {
        Take(d, fileName);
        test::Click(d, "AbbruchButton");
    });
}

// Each block owns its dialog and objects, so every dialog is destroyed before the next one is
// built.
TEST(DialogScreenshots, EachDialogAsTheUserSeesIt)
{
    {
        TTool_Rectangle dialog;
        Tool_dm_Rectangle rectangle(1, 0, 0, 200, 100);
        rectangle.Rounding = 25;
        rectangle.Depth = 180;
        TakeModal("dialog-tool-rectangle.png");
        dialog.Execute(rectangle);
    }
    {
        TTool_Ellipse dialog;
        TakeModal("dialog-tool-ellipse.png");
        dialog.ExecuteNew(IntRect{0, 0, 100, 60});
    }
    {
        TTool_Line dialog;
        Tool_dm_line line(1, 0, 0, 200, 20, 1, 1);
        line.Thickness = 8;
        TakeModal("dialog-tool-line.png");
        dialog.Execute(line);
    }
    {
        TTool_Polygon dialog;
        Tool_dm_polygon star(1, 0, 0, 120, 120);
        star.Corners = 6;
        star.Rotation = 30;
        star.Depth = 128;
        TakeModal("dialog-tool-polygon.png");
        dialog.Execute(star);
    }
    {
        TTool_Text dialog;
        Tool_dm_Text text(1, 0, 0, 300, 80, QStringLiteral("Lumora"));
        text.Bold = true;
        TakeModal("dialog-tool-text.png");
        dialog.Execute(text);
    }
    {
        TTool_GrTrRe dialog;
        Tool_dm_Gradient_Rectangle gradient(1, 0, 0, 200, 100);
        gradient.Angle = 30;
        TakeModal("dialog-tool-gradient-rectangle.png");
        dialog.Execute(gradient);
    }
    {
        TTool_GrTrEl dialog;
        TakeModal("dialog-tool-gradient-ellipse.png");
        dialog.ExecuteNew(IntRect{0, 0, 160, 100});
    }
    {
        TTool_GrKoRe dialog;
        Tool_dm_Gradient_Radial_Rectangle cone(1, 0, 0, 200, 100);
        cone.Roundness = 40;
        TakeModal("dialog-tool-gradient-radial-rectangle.png");
        dialog.Execute(cone);
    }
    {
        TTool_GrKoEl dialog;
        TakeModal("dialog-tool-gradient-radial-ellipse.png");
        dialog.ExecuteNew(IntRect{0, 0, 120, 120});
    }
    {
        TTool_Welle dialog;
        Tool_dm_Wave wave(1, 0, 0, 200, 100);
        wave.Angle = 45;
        wave.WaveCount = 4;
        TakeModal("dialog-tool-wave.png");
        dialog.Execute(wave);
    }
    {
        TTool_RadWelle dialog;
        TakeModal("dialog-tool-radial-wave.png");
        dialog.ExecuteNew(IntRect{0, 0, 150, 100});
    }
    {
        // A picture of a lit sphere over a soft floor, cut and drawn through
        // an S-curve.
        TPixelEngine256 source(240, 160);
        // The sphere has its centre at (120,80) and a radius of 60. Inside it a pixel is 255 *
        // sqrt(1 - r2): the centre gives 255, and dx = 0.6 with dy = 0 gives 204. The floor runs
        // from 40 at y = 0 to 119 at y = 159.
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x) {
                const double dx = (x - 120) / 60.0;
                const double dy = (y - 80) / 60.0;
                const double r2 = dx * dx + dy * dy;
                const int floor = 40 + y / 2;
                source.SetPixel(x, y,
                                r2 < 1 ? static_cast<uint8_t>(255 * std::sqrt(1 - r2))
                                       : static_cast<uint8_t>(floor));
            }
        // The image object is given the address of source, which lives until the end of this
        // block.
        Tool_dm_Image image(1, 0, 0, 240, 160, &source);
        image.ToneMap = ToneMapFromPreset(ToneMapPreset::SCurve);
        image.CropLeft = 0.15;
        image.CropRight = 0.1;
        image.CropTop = 0.05;
        image.CropBottom = 0.2;
        image.SetSize(240, 160, true);
        TTool_Bild dialog;
        TakeModal("dialog-tool-image.png");
        dialog.Execute(image);
        TTool_Bild_a manual;
        // map is a copy, so the manual dialog works on its own table and not on image.ToneMap.
        ToneMapTable map = image.ToneMap;
        TakeModal("dialog-tool-image-manual.png");
        manual.Execute(map, 128);
    }
    {
        TTool_Blend dialog;
        TakeModal("dialog-tool-blend.png");
        dialog.ExecuteNew(IntRect{0, 0, 100, 100});
    }
    {
        // The plug-ins the program installs.
        TTool_PlugIn dialog;
        dialog.SetPlugInFolder(QStringLiteral(LUMORA_SHARE_DIR "/PlugIns"));
        // An empty object list for the plug-in dialog to work on.
        DepthObjects objects;
        TakeModal("dialog-tool-plugin.png");
        dialog.ExecuteNew(IntRect{0, 0, 200, 100}, objects);
    }
    {
        TRename_dm_obj dialog;
        TakeModal("dialog-rename.png");
        dialog.ShowRename_dm_object(QStringLiteral("Rechteck"), false);
    }
    {
        TGreyPicker dialog;
        TakeModal("dialog-grey-picker.png");
        dialog.Execute(96);
    }
    {
        // The depth slider is not modal, so Take is called directly after ShowDepth, without
        // queuing an answer.
        TDepthSlider_Form form;
        form.ShowDepth(200);
        Take(form, "window-depth-slider.png");
    }
}

} // namespace
} // namespace lumora
