// The image tile dialog: "OK" hidden until a picture is loaded, a picture
// read from a file or taken from the tile library through "Bibliothek...",
// the band height kept in proportion to the tile width (also when the
// render options change it) or taken from "Höhe:", and pictures that
// cannot be used told to the user.
#include "tile_dialog_support.h"

#include "library_writer.h"
#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_tm_image.h"
#include "ui/depthmap/depthmap_dialog_support.h"
#include "ui/tilemap/ttile_bild.h"

#include <QCheckBox>
#include <QLabel>

namespace lumora {
namespace {

using test::AnswerModal;
using test::Child;
using test::Click;
using test::FieldValue;
using test::Press;
using test::TileRecord;
using test::TypeInto;

// Two clearly different colours let the tests tell a picture read from a file from one taken from
// the library.
const QColor kPictureColour(30, 160, 90);
const QColor kLibraryColour(200, 40, 120);

// Each channel may differ by up to 8, because a scaled preview or band can blend neighbouring
// pixels.
bool Near(QRgb pixel, const QColor& colour, int tolerance = 8)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// False for a missing control as well as a hidden one. isVisible also needs every parent shown, so
// this is only meaningful while the dialog is open.
bool Shown(const QDialog& d, const char* name)
{
    const auto* widget = Child<QWidget>(d, name);
    return widget && widget->isVisible();
}

// Answers the message box and keeps its text.
void AnswerMessage(QString& text)
{
    // The text is captured by reference, so the caller's QString must outlive the answered box; if
    // the box has no Message_Label, the text is left as it was.
    AnswerModal([&text](QDialog& box) {
        EXPECT_EQ(box.objectName(), "Message_Form");
        if (const auto* label = box.findChild<QLabel*>("Message_Label"))
            text = label->text();
        Click(box, "Button_OK");
    });
}

class TileBildTest : public test::TileWindowTest
{
protected:
    void SetUp() override
    {
        TileWindowTest::SetUp();
        // A tile width of 90 is the base of every expected band height below: with proportions
        // kept, the band height is 90 times the picture height over the picture width.
        CurrentProject().Options.RenderOptions_Tile_Width = 90;
    }
    QString WritePicture(const QString& name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        const QString path = program.TempPath(name);
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }
    void WriteTileLibrary(QSize size)
    {
        LibrarySource source;
        source.Texts = {"Tests", "tests@example.org", "(c) Tests", "A tile for tests"};
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(kLibraryColour);
        source.Pictures.push_back({"Pink", "A pink tile", picture});
        // Writes a library with exactly one picture, so the library window's OK picks that
        // picture.
        program.Installation().Write("library/tiles/Lumora.llb", EncodePictureLibrary(source));
    }
    const Tile_tm_Image* ImageTile(int index)
    {
        // nullptr when the tile at the index is not an image tile.
        return dynamic_cast<const Tile_tm_Image*>(Tiles().At(index));
    }
};

TEST_F(TileBildTest, OkIsHiddenUntilAPictureIsLoadedAndTheBandKeepsItsProportions)
{
    program.Dialogs->OpenAnswers = {WritePicture("wide.bmp", 200, 100)};
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Tile_Bild");
        EXPECT_FALSE(Shown(d, "OKButton"));
        EXPECT_FALSE(Shown(d, "ProportionenCheck"));
        EXPECT_TRUE(Shown(d, "NotYetLabel"));
        EXPECT_FALSE(Shown(d, "HoeheEdit"));
        // Return does not make a tile of nothing.
        QTest::keyClick(&d, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible());

        Click(d, "BildLadenButton");
        EXPECT_TRUE(Shown(d, "OKButton"));
        EXPECT_TRUE(Shown(d, "ProportionenCheck"));
        EXPECT_TRUE(Child<QCheckBox>(d, "ProportionenCheck")->isChecked());
        EXPECT_FALSE(Shown(d, "NotYetLabel"));
        // While the proportions are kept, the size fields are hidden.
        EXPECT_FALSE(Shown(d, "BreiteEdit"));
        EXPECT_FALSE(Shown(d, "HoeheEdit"));
        // The hidden height field still holds the picture's own height, 100.
        EXPECT_EQ(FieldValue(d, "HoeheEdit"), 100);
        // The preview fits the 2:1 picture, centred.
        const QImage preview = static_cast<TTile_Bild&>(d).PreviewPicture();
        // The 2:1 picture is fitted to the preview's width and centred, so the centre shows its
        // colour while a point 5 pixels from the top lies in the empty margin.
        EXPECT_TRUE(Near(preview.pixel(preview.width() / 2, preview.height() / 2), kPictureColour));
        EXPECT_FALSE(Near(preview.pixel(preview.width() / 2, 5), kPictureColour));
        Click(d, "OKButton");
    });
    EXPECT_EQ(program.Dialogs->OpenCalls, 1);
    ASSERT_EQ(Tiles().Count(), 1);
    const Tile_tm_Image* tile = ImageTile(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->HasPicture());
    EXPECT_EQ(tile->Picture->Width(), 200);
    EXPECT_EQ(tile->KeepProportions, 1);
    // 90 * 100 / 200 = 45.
    EXPECT_EQ(tile->BandHeight, 45);
    // The tile's button in the tile-map window is as tall as its band.
    EXPECT_EQ(Window().Buttons()[0]->height(), 45);

    // A new tile width in the render options: the band follows it.
    AnswerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Render_opt");
        auto* change = Child<QCheckBox>(d, "ChangeTilewidthCheck");
        if (!change->isChecked())
            Click(d, "ChangeTilewidthCheck");
        TypeInto(d, "TilewidthEdit", "120");
        Click(d, "OKButton");
    });
    Press(Window(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(CurrentProject().Options.RenderOptions_Tile_Width, 120);
    // The new width gives 120 * 100 / 200 = 60.
    EXPECT_EQ(ImageTile(0)->BandHeight, 60);
    EXPECT_EQ(Window().Buttons()[0]->height(), 60);
}

TEST_F(TileBildTest, WithoutProportionsHoeheIsTheBandHeightAndThePictureIsStretched)
{
    program.Dialogs->OpenAnswers = {WritePicture("wide.bmp", 200, 100)};
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [](QDialog& d) {
        Click(d, "BildLadenButton");
        // Unchecking the proportions shows both size fields; the width field shows the tile width
        // of 90.
        Click(d, "ProportionenCheck");
        EXPECT_TRUE(Shown(d, "BreiteEdit"));
        EXPECT_TRUE(Shown(d, "HoeheEdit"));
        EXPECT_EQ(FieldValue(d, "BreiteEdit"), 90);
        TypeInto(d, "HoeheEdit", "300");
        Click(d, "OKButton");
    });
    const Tile_tm_Image* tile = ImageTile(0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->KeepProportions, 0);
    EXPECT_EQ(tile->BandHeight, 300);
    RandomGenerator generator;
    TileRandomSource random(generator, 1);
    // The 200x100 picture is stretched to 90x300, so even the bottom row at y=299 still shows the
    // picture's colour.
    const auto band = tile->MakeBand(90, random);
    EXPECT_EQ(band->Width(), 90);
    EXPECT_EQ(band->Height(), 300);
    EXPECT_TRUE(Near(band->ToQImage().pixel(45, 299), kPictureColour));
}

TEST_F(TileBildTest, ADoubleClickOnThePreviewLoadsAPicture)
{
    program.Dialogs->OpenAnswers = {WritePicture("tall.bmp", 30, 90)};
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [](QDialog& d) {
        QTest::mouseDClick(static_cast<TTile_Bild&>(d).PreviewArea(), Qt::LeftButton);
        EXPECT_TRUE(Shown(d, "OKButton"));
        Click(d, "OKButton");
    });
    EXPECT_EQ(program.Dialogs->OpenCalls, 1);
    const Tile_tm_Image* tile = ImageTile(0);
    ASSERT_NE(tile, nullptr);
    // A 30x90 picture at width 90 gives 90 * 90 / 30 = 270.
    EXPECT_EQ(tile->BandHeight, 270);
}

TEST_F(TileBildTest, APictureFromTheTileLibraryBecomesTheTile)
{
    WriteTileLibrary(QSize(60, 120));
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [](QDialog& d) {
        // The library window's answer is queued before the click that opens it.
        AnswerModal([](QDialog& library) {
            EXPECT_EQ(library.objectName(), "Library_Form");
            EXPECT_EQ(library.windowTitle(), "Tile Library");
            Click(library, "OKButton");
        });
        Click(d, "BibliothekButton");
        EXPECT_TRUE(Shown(d, "OKButton"));
        // The height field takes the library picture's height, 120; the band becomes 90 * 120 / 60
        // = 180.
        EXPECT_EQ(FieldValue(d, "HoeheEdit"), 120);
        Click(d, "OKButton");
    });
    const Tile_tm_Image* tile = ImageTile(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->HasPicture());
    EXPECT_EQ(tile->Picture->Width(), 60);
    EXPECT_EQ(tile->Picture->Height(), 120);
    EXPECT_TRUE(Near(tile->Picture->ToQImage().pixel(30, 60), kLibraryColour));
    EXPECT_EQ(tile->BandHeight, 180);
}

TEST_F(TileBildTest, EditingReplacesThePictureAndCancelKeepsTheOldOne)
{
    program.Dialogs->OpenAnswers = {WritePicture("wide.bmp", 200, 100)};
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [](QDialog& d) {
        Click(d, "BildLadenButton");
        Click(d, "OKButton");
    });
    ASSERT_EQ(Tiles().Count(), 1);
    // The tile's record bytes before any edit, to prove that cancelling changes nothing.
    const std::vector<uint8_t> before = TileRecord(*Tiles().At(0));
    WriteTileLibrary(QSize(90, 30));
    // Cancel runs first, so the OK run starts from the unchanged tile.
    for (const char* closing : {"AbbruchButton", "OKButton"}) {
        // The flags are reset on each pass, so Modified reflects only that pass's edit.
        ClearFlags();
        PressAnswered(Qt::Key_E, Qt::ControlModifier, [closing](QDialog& d) {
            // An existing object shows its picture and "OK" at once.
            EXPECT_TRUE(Shown(d, "OKButton"));
            EXPECT_TRUE(Child<QCheckBox>(d, "ProportionenCheck")->isChecked());
            AnswerModal([](QDialog& library) { Click(library, "OKButton"); });
            Click(d, "BibliothekButton");
            Click(d, closing);
        });
        SCOPED_TRACE(closing);
        if (std::string(closing) == "AbbruchButton") {
            EXPECT_EQ(TileRecord(*Tiles().At(0)), before);
            EXPECT_FALSE(CurrentProject().Modified());
        } else {
            EXPECT_EQ(ImageTile(0)->Picture->Width(), 90);
            // A 90x30 picture at width 90 keeps a band of 30.
            EXPECT_EQ(ImageTile(0)->BandHeight, 30);
            EXPECT_EQ(Window().Buttons()[0]->height(), 30);
            EXPECT_TRUE(CurrentProject().Modified());
        }
    }
}

TEST_F(TileBildTest, PicturesThatCannotBeUsedAreToldAndLeaveTheDialogWithout)
{
    const QString damaged = program.TempPath("damaged.bmp");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file starts like a bitmap but holds no picture.
        file.write("BM this is no picture");
    }
    program.Dialogs->OpenAnswers = {damaged};
    QString fileMessage;
    std::vector<QString> libraryMessages(2);
    PressAnswered(Qt::Key_3, Qt::ControlModifier, [&](QDialog& d) {
        AnswerMessage(fileMessage);
        Click(d, "BildLadenButton");
        // The installation's tile library is a file of a few bytes that no
        // library window opens; then no library is left at all.
        AnswerMessage(libraryMessages[0]);
        Click(d, "BibliothekButton");
        // With the file removed, the second click finds no library at all and must still give a
        // message.
        program.Installation().Remove("library/tiles/Lumora.llb");
        AnswerMessage(libraryMessages[1]);
        Click(d, "BibliothekButton");
        EXPECT_FALSE(Shown(d, "OKButton"));
        EXPECT_TRUE(Shown(d, "NotYetLabel"));
        Click(d, "AbbruchButton");
    });
    // The message names the file that could not be read.
    EXPECT_TRUE(fileMessage.contains("damaged.bmp")) << fileMessage.toStdString();
    for (const QString& message : libraryMessages)
        EXPECT_TRUE(message.contains("tile library")) << message.toStdString();
    // Cancelling after only failed loads adds no tile.
    EXPECT_TRUE(Tiles().IsEmpty());
}

} // namespace
} // namespace lumora
