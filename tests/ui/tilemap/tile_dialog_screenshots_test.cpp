// The three tile dialogs opened as the user sees them, grabbed, and checked
// for their title band and their preview. With LUMORA_SCREENSHOT_DIR set
// (scripts/screenshots.sh does, under a virtual X display) the pictures
// are written there as PNG.
#include "common/random_generator.h"
#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_random_source.h"
#include "tilemap/tile_tm_image.h"
#include "tilemap/tile_tm_randomdot.h"
#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/depthmap/depthmap_dialog_support.h"
#include "ui/tilemap/ttile_bild.h"
#include "ui/tilemap/ttile_rd.h"
#include "ui/tilemap/ttile_rdgr.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::AnswerModal;
using test::BandOf;
using test::DesignRgb;
using test::MakeActive;
using test::PlainBandPoint;

// The dialog is made active first so that its title band is painted in the active colour, which
// one plain point of the band must show in the grab. An ASSERT failure here returns from Take
// before anything is saved.
void Take(QWidget& dialog, const char* fileName)
{
    SCOPED_TRACE(fileName);
    MakeActive(dialog);
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(BandOf(dialog)->mapTo(&dialog, PlainBandPoint())),
              DesignRgb(LumoTitleBand::kActiveColour));
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
    // The picture is written only when the variable is set; when it is unset the name is empty and
    // the check alone runs.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromUtf8(fileName))));
    }
}

void TakeModal(const char* fileName)
{
    // The answer must be queued before Execute, which blocks while the dialog is modal. Clicking
    // the cancel button ends Execute, so the tile is left unchanged.
    AnswerModal([fileName](QDialog& d) {
        EXPECT_FALSE(static_cast<TileDialog&>(d).PreviewPicture().isNull());
        Take(d, fileName);
        test::Click(d, "AbbruchButton");
    });
}

// A picture of soft colour bands for the image tile.
std::unique_ptr<TPixelEngine> SamplePicture()
{
    // Each colour byte stays within 0..255. The lowest is x+60 (60..219), the next is y*2+40
    // (40..238), and the third alternates between 60 and 180 on 20-pixel squares. Example: x=25,
    // y=45 gives 85, 130 and ((1+2)%2)*120+60 = 180.
    auto picture = std::make_unique<TPixelEngine>(160, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            picture->SetPixel(x, y,
                              static_cast<Colour>(x + 60) | (static_cast<Colour>(y * 2 + 40) << 8) |
                                  (static_cast<Colour>(((x / 20 + y / 20) % 2) * 120 + 60) << 16));
    return picture;
}

TEST(TileDialogScreenshots, EachDialogAsTheUserSeesIt)
{
    RandomGenerator generator;
    TileRandomSource random(generator, 11);
    {
        // Each dialog lives in its own block, so it is destroyed before the next one opens.
        TTile_RD dialog(random);
        Tile_tm_RandomDot tile(80);
        tile.Density = 60;
        tile.BackBlue = 60;
        TakeModal("dialog-tile-randomdot.png");
        dialog.Execute(tile, 128);
    }
    {
        TTile_RDGr dialog(random);
        Tile_tm_RandomDotGradient tile(300);
        tile.ApplyPreset(3);
        tile.Density = 70;
        TakeModal("dialog-tile-randomdot-gradient.png");
        dialog.Execute(tile, 128);
    }
    {
        TTile_Bild dialog(random);
        Tile_tm_Image tile(SamplePicture(), true, 128);
        TakeModal("dialog-tile-image.png");
        dialog.Execute(tile, 128);
    }
}

} // namespace
} // namespace lumora
