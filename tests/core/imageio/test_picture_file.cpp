/*
 * Tests picture-file reading and writing end to end: file kinds by extension, the open and save
 * dialog filter lists, loading each fixture as 24-bit colour checked against a .ppm reference, and
 * saving by filter number. Saving follows the chosen filter whatever the extension says. Lossless
 * formats must read back exactly what they wrote. Failed loads must quote the file name and a
 * cause. Failed saves must leave the folder as it was: the old file untouched and nothing new in
 * it.
 */
#include "imageio/picture_file.h"

#include "common/lumora_error.h"
#include "imageio/bmp2tiff.h"
#include "imageio/jpeg_codec.h"
#include "imageio/targa.h"
#include "imageio_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::Expect;

void WriteBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    // ASSERT_TRUE in this void helper only ends the helper. The calling test goes on and fails
    // later on the missing bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(bytes);
}

QByteArray ReadBytes(const QString& name)
{
    QFile file(name);
    // EXPECT rather than ASSERT because a helper that returns a value cannot use ASSERT. A failed
    // open records a failure and gives whatever readAll returns.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LumoraError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(PictureFileKind, FollowsTheExtensionWithoutRegardToCase)
{
    // Only the final extension counts, in any case. A dot in the folder name is ignored,
    // "x.tga.bak" and a bare "tga" are Unknown, and ".tif" is Unknown for reading though TIFF can
    // be saved.
    const std::pair<const char*, PictureFileKind> cases[] = {
        {"x.bmp", PictureFileKind::Bmp},       {"X.BMP", PictureFileKind::Bmp},
        {"x.jpg", PictureFileKind::Jpeg},      {"x.JPEG", PictureFileKind::Jpeg},
        {"x.PcX", PictureFileKind::Pcx},       {"x.Tga", PictureFileKind::Targa},
        {"a.b/x.TGA", PictureFileKind::Targa}, {"x.png", PictureFileKind::Png},
        {"x.tif", PictureFileKind::Unknown},   {"x.tga.bak", PictureFileKind::Unknown},
        {"tga", PictureFileKind::Unknown},     {"x.", PictureFileKind::Unknown},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(PictureFileKindOf(QString::fromUtf8(name)), kind) << name;
}

TEST(PictureFileDialogs, OfferTheFiltersInTheirOrder)
{
    // The save list offers TIFF but not PCX. The open list starts with an all-files entry and
    // offers PCX but not TIFF.
    EXPECT_EQ(PictureSaveFilters(),
              QStringList({"Bitmaps (*.bmp)", "JPEG Bilder (*.jpg)", "Targa - Bitmap (*.tga)",
                           "Tiff - Bitmap (*.tif)", "PNG Bilder (*.png)"}));
    EXPECT_EQ(PictureOpenFilters(),
              QStringList({"Alle Dateien (*.*)", "Bitmaps (*.bmp)", "JPEG Bilder (*.jpg)",
                           "Paintbrush (*.pcx)", "Targa - Bitmap (*.tga)", "PNG Bilder (*.png)"}));
}

struct LoadCase
{
    const char* File;
    // How closely the loaded picture must match its reference; some formats use a rule other than
    // Exact.
    Expect Rule;
};

class LoadPictureFileTest : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadPictureFileTest, ReadsEveryReadableKindAs24BitColour)
{
    const LoadCase& c = GetParam();
    const Bitmap picture = LoadPictureFile(test::FixturePath(c.File));
    EXPECT_EQ(picture.BitsPerPixel(), 24);
    // Each fixture's reference picture is the fixture's name with ".ppm" added.
    const std::string reference = std::string(c.File) + ".ppm";
    test::ExpectMatchesReference(picture, test::ReadReferencePpm(reference.c_str()), c.Rule);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadPictureFileTest,
                         ::testing::Values(LoadCase{"bmp24.bmp", Expect::Exact},
                                           LoadCase{"bmp8.bmp", Expect::Exact},
                                           LoadCase{"jpeg_colour.jpg", Expect::Exact},
                                           LoadCase{"pcx_mono.pcx", Expect::Exact},
                                           LoadCase{"pcx_256colour.pcx", Expect::SixBitPalette},
                                           LoadCase{"tga8_mapped.tga", Expect::SixBitPalette},
                                           LoadCase{"tga16.tga", Expect::FiveBitTimesEight},
                                           LoadCase{"png_colour.png", Expect::Exact}),
                         [](const auto& info) { return test::CaseName(info.param.File); });

class PictureFileFolder : public ::testing::Test
{
protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(PictureFileFolder, ReadsAMixedCaseTgaNameWithTheTargaReader)
{
    // Qt's own Targa reader cannot read this file (no TGA 2.0 footer); the
    // six-bit palette shows the program's reader did.
    WriteBytes(Path("x.Tga"), test::FixtureBytes("tga8_mapped_rle_topdown.tga"));
    const Bitmap picture = LoadPictureFile(Path("x.Tga"));
    test::ExpectMatchesReference(picture, test::ReadReferencePpm("tga8_mapped_rle_topdown.tga.ppm"),
                                 Expect::SixBitPalette);
}

TEST_F(PictureFileFolder, WritesTheFormatOfTheFilterWhateverTheExtensionSays)
{
    const Bitmap picture = test::PatternPicture(5, 3);
    SavePictureFile(Path("x.bmp"), picture, kSaveTarga);
    // The Targa filter wins over the ".bmp" name: the file holds exactly EncodeTGA's bytes.
    EXPECT_EQ(ReadBytes(Path("x.bmp")), EncodeTGA(picture));
    SavePictureFile(Path("y.jpg"), picture, kSaveTiff);
    EXPECT_EQ(ReadBytes(Path("y.jpg")), EncodeTIFF(picture));
    SavePictureFile(Path("z.tga"), picture, kSaveJpeg);
    // JPEG saving uses quality 80.
    EXPECT_EQ(ReadBytes(Path("z.tga")), EncodeJPEG(picture, 80));

    // BMP and PNG are checked only by their headers, not against an encoder's whole output.
    SavePictureFile(Path("b.tif"), picture, kSaveBmp);
    const QByteArray bmp = ReadBytes(Path("b.tif"));
    ASSERT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(test::U16At(bmp, 28), 24); // bits per pixel

    SavePictureFile(Path("p.bmp"), picture, kSavePng);
    EXPECT_TRUE(ReadBytes(Path("p.bmp")).startsWith("\x89PNG"));
}

TEST_F(PictureFileFolder, ReadsBackWhatItWroteLosslessly)
{
    const Bitmap picture = test::PatternPicture(9, 4);
    // Only lossless formats are round-tripped. JPEG would change pixels, and a saved .tif would be
    // read as an Unknown kind.
    const std::pair<const char*, int> cases[] = {
        {"r.bmp", kSaveBmp}, {"r.tga", kSaveTarga}, {"r.png", kSavePng}};
    for (const auto& [name, filter] : cases) {
        SavePictureFile(Path(name), picture, filter);
        EXPECT_EQ(LoadPictureFile(Path(name)), picture) << name;
    }
}

TEST_F(PictureFileFolder, NamesTheFileWhenItCannotBeRead)
{
    // Cut-off and mislabelled files, one per reader, each expected to fail with a message quoting
    // its name.
    WriteBytes(Path("broken.tga"), test::FixtureBytes("tga24.tga").left(100));
    WriteBytes(Path("pcx.bmp"), test::FixtureBytes("pcx_mono.pcx"));
    WriteBytes(Path("broken.png"), test::FixtureBytes("png_colour.png").left(80));
    // Qt's reader would return the cut pictures with made-up rows.
    WriteBytes(Path("cut24.bmp"), test::FixtureBytes("bmp24.bmp").left(200));
    WriteBytes(Path("cut8.bmp"), test::FixtureBytes("bmp8.bmp").left(1150));
    WriteBytes(Path("notes.txt"), "text");
    const std::pair<const char*, const char*> cases[] = {
        {"broken.tga", "ends before"},       {"pcx.bmp", "not a BMP"},
        {"broken.png", "ends before"},       {"notes.txt", "file type cannot be read"},
        {"cut24.bmp", "ends before"},        {"cut8.bmp", "ends before"},
        {"missing.pcx", "cannot be opened"},
    };
    for (const auto& [name, part] : cases) {
        const std::string text = ErrorOf([&] { LoadPictureFile(Path(name)); });
        EXPECT_NE(text.find(std::string("\"") + name + "\""), std::string::npos)
            << name << ": " << text;
        EXPECT_NE(text.find(part), std::string::npos) << text;
    }
}

TEST_F(PictureFileFolder, KeepsThePreviousFileWhenSavingFails)
{
    const QString target = Path("keep.tga");
    WriteBytes(target, "previous");
    const Bitmap picture = test::PatternPicture(2, 2);
    // Filter numbers 0 and 6 are refused and quoted, and so is an empty Bitmap; none of these may
    // touch the existing file.
    EXPECT_NE(ErrorOf([&] { SavePictureFile(target, picture, 0); }).find("number 0"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { SavePictureFile(target, picture, 6); }).find("number 6"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { SavePictureFile(target, Bitmap(), kSaveTarga); }).find("no picture"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(target), QByteArray("previous"));
    EXPECT_NE(ErrorOf([&] {
                  // The folder does not exist, so the write fails.
                  SavePictureFile(Path("no/such/folder/x.tga"), picture, kSaveTarga);
              }).find("cannot be written"),
              std::string::npos);
    // After all five failures the folder holds only the original file, so no failed save left a
    // partial or temporary file behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"keep.tga"}));
}

TEST(SaveFilterForExtension, MapsTheWrittenExtensionsToTheirFilters)
{
    // Extensions are matched in any case, and ".jpeg" and ".tiff" count as well. An extension with
    // no save format, or no extension at all, gives 0, the filter number that SavePictureFile
    // refuses.
    const std::pair<const char*, int> cases[] = {
        {"a.BMP", kSaveBmp},   {"a.jpg", kSaveJpeg}, {"a.jpeg", kSaveJpeg},
        {"a.Tga", kSaveTarga}, {"a.tif", kSaveTiff}, {"a.TIFF", kSaveTiff},
        {"a.png", kSavePng},   {"a.pcx", 0},         {"a", 0},
    };
    for (const auto& [name, filter] : cases)
        EXPECT_EQ(SaveFilterForExtension(QString::fromUtf8(name)), filter) << name;
}

} // namespace
} // namespace lumora
