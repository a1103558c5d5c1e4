// Picture files built to hurt, read by the core: sizes declared beyond the
// caller's limits, damage that decoders would pass as a picture, and files
// that are no regular files.
#include "common/lumora_error.h"
#include "imageio/jpeg_codec.h"
#include "imageio/picture_file.h"
#include "imageio/png_check.h"
#include "imageio/targa.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumora {
namespace {

void AppendLe16(QByteArray& b, int v)
{
    // Writes the low byte first, as the BMP and Targa headers built below need.
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void AppendLe32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// 1,080 bytes: header, grey palette and the end-of-picture code.
QByteArray GiantRunLengthBmp()
{
    QByteArray b("BM");
    AppendLe32(b, 1080);
    AppendLe32(b, 0);
    AppendLe32(b, 1078);
    AppendLe32(b, 40);
    // The declared width and height are 16384 each, the figures the error must quote. They are far
    // past every role's 10000 limit, while the file itself stays 1,080 bytes.
    AppendLe32(b, 16384);
    AppendLe32(b, 16384);
    AppendLe16(b, 1);
    AppendLe16(b, 8);
    AppendLe32(b, 1);
    AppendLe32(b, 2);
    b.append(QByteArray(16, '\0'));
    for (int i = 0; i < 256; ++i)
        b.append(char(i)).append(char(i)).append(char(i)).append('\0');
    b.append('\0').append(char(1));
    return b;
}

// Gives the text of a LumoraError, or "no error" if the call returns. Any other exception escapes
// and fails the test.
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const LumoraError& e) {
        return e.what();
    }
    return "no error";
}

class HostilePictures : public ::testing::Test
{
protected:
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(name); }
    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        // ASSERT_TRUE inside a void helper only leaves the helper, so the test checks the written
        // size itself.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir_;
};

TEST_F(HostilePictures, TheDeclaredSizeIsCheckedByRole)
{
    Write("giant.bmp", GiantRunLengthBmp());
    // Confirms the tiny file on disk, so the refusal can only come from the declared size and not
    // from the amount of data.
    ASSERT_EQ(QFileInfo(Path("giant.bmp")).size(), 1080);
    const std::pair<PictureLimits, const char*> roles[] = {
        {kDepthPicture, "a depth picture is at most 10000 x 10000 pixels"},
        {kTilePicture, "a tile picture is at most 10000 x 10000 pixels"},
        {kFramePicture, "a frame picture is at most 10000 x 10000 pixels"},
        {kObjectPicture, "a picture is at most 10000 x 10000 pixels"},
    };
    // Each role must give the declared size and its own wording of the limit. The object role's
    // wording names no role.
    for (const auto& [limits, text] : roles) {
        const std::string error = ErrorOf([&] { LoadPictureFile(Path("giant.bmp"), limits); });
        EXPECT_NE(error.find("16384 x 16384"), std::string::npos) << error;
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST_F(HostilePictures, APipeIsRefusedUnread)
{
    // Opening a named pipe for reading blocks until a writer appears. The load must see the file
    // type and refuse the pipe without opening it, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.png")).constData(), 0600), 0);
    const std::string error = ErrorOf([&] { LoadPictureFile(Path("pipe.png")); });
    EXPECT_NE(error.find("\"pipe.png\" cannot be read: it is a pipe, not a file"),
              std::string::npos)
        << error;
}

TEST(HostileJpeg, CorruptDataWarningsAreDamage)
{
    Bitmap picture = Bitmap::TrueColour(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64 * 3; ++x)
            picture.Row(y)[x] = uint8_t(x * 5 + y * 11);
    const QByteArray good = EncodeJPEG(picture, 90);
    ASSERT_NO_THROW(DecodeJPEG(good));
    QByteArray garbage = good;
    // Three stray bytes go just before the start-of-scan marker. libjpeg still decodes this but
    // warns "Corrupt JPEG data", and the codec must turn that warning into an error.
    garbage.insert(good.indexOf("\xFF\xDA"), QByteArray("\x01\x02\x03", 3));
    const std::string error = ErrorOf([&] { DecodeJPEG(garbage); });
    EXPECT_NE(error.find("The JPEG file is damaged: Corrupt JPEG data"), std::string::npos)
        << error;
}

TEST(HostileTarga, ADepthByteThatDoesNotFitTheDataIsAnError)
{
    QByteArray targa;
    // Targa header: no ID field, no colour map, image type 2 and five zero colour-map bytes.
    targa.append('\0').append('\0').append(char(2)).append(QByteArray(5, '\0'));
    AppendLe16(targa, 0);
    AppendLe16(targa, 0);
    AppendLe16(targa, 32);
    AppendLe16(targa, 16);
    targa.append(char(24)).append(char(0x20));
    // Exactly 32 x 16 pixels of 3 bytes each, so the 24-bit header fits the data with no bytes
    // left over.
    targa.append(QByteArray(32 * 16 * 3, char(100)));
    ASSERT_NO_THROW(DecodeTGA(targa));
    QByteArray sixteen = targa;
    // Byte 16 is the pixel depth. At 16 bits the same data holds half again as many bytes as the
    // pixels need.
    sixteen[16] = char(16);
    EXPECT_NE(ErrorOf([&] { DecodeTGA(sixteen); }).find("pixel depth is wrong"), std::string::npos);
    // A TGA 2.0 footer after the pixels is no sign of a wrong depth.
    QByteArray footer = targa;
    // The length 18 takes in the signature's closing null. Eight zero offset bytes come first, and
    // together they make the 26-byte footer.
    footer.append(QByteArray(8, '\0')).append("TRUEVISION-XFILE.", 18);
    EXPECT_NO_THROW(DecodeTGA(footer));
}

TEST(HostilePng, ACutFileIsCalledCutAndLibpngStaysSilent)
{
    QImage image(40, 30, QImage::Format_RGB888);
    image.fill(qRgb(10, 20, 30));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    EXPECT_NO_THROW(CheckPngFile(png, kAnyPicture));
    // Cutting 20 bytes removes more than the 12-byte closing chunk, so the cut reaches into the
    // picture data.
    EXPECT_EQ(ErrorOf([&] { CheckPngFile(png.left(png.size() - 20), kAnyPicture); }),
              "The PNG file is damaged: it ends before its picture does.");
    QByteArray crc = png;
    // Byte 20 lies inside the header chunk's data, so its stored CRC no longer matches.
    crc[20] = char(crc[20] ^ 0x55);
    EXPECT_NE(ErrorOf([&] { CheckPngFile(crc, kAnyPicture); }).find("CRC error"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  // The same good 40 x 30 PNG breaks these narrower limits, and the error names
                  // the role given in them.
                  CheckPngFile(png, PictureLimits{"tile picture", 20, 400});
              }).find("a tile picture is at most"),
              std::string::npos);
}

} // namespace
} // namespace lumora
