// The renderer's own PNG writer (the pixels as they are, a cancelled or
// failed write leaving the previous file), Ctrl+C stopping lumora-render
// without a partial file, and a render without text running without Qt's
// GUI.
#include "common/lumora_error.h"
#include "png_file_writer.h"
#include "rendering/lumo_pixelengine.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <random>

namespace lumora::cli {
namespace {

// Lists every file in the test folder, hidden and system ones too, sorted by name, so a temporary
// file left beside the output shows up in the final comparisons.
QStringList FilesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A missing or unreadable file gives an empty array instead of failing here, so the comparison
// that follows reports the mismatch.
QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixed seed 3 makes the same picture on every run. Masking with 0xFFFFFF keeps the top byte
// zero, matching the 0x00BBGGRR layout the read-back check takes apart.
std::unique_ptr<TPixelEngine> NoisePicture(int w, int h)
{
    auto picture = std::make_unique<TPixelEngine>(w, h);
    std::mt19937 random(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture->SetPixel(x, y, random() & 0xFFFFFFu);
    return picture;
}

// Every pixel decoded by Qt's own reader must equal the engine's pixel, with red taken from the
// low byte and blue from bits 16 to 23. For example, 0x00332211 must read back as qRgb(0x11, 0x22,
// 0x33).
TEST(PngFileWriter, WritesThePixelsTopRowFirstInRedGreenBlue)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("out.png");
    // One band, and many bands deflated side by side.
    for (const auto& [w, h] :
         {std::pair{1, 1}, std::pair{37, 150}, std::pair{64, 3}, std::pair{1001, 2100}}) {
        const auto picture = NoisePicture(w, h);
        ASSERT_TRUE(WritePngFile(path, *picture));
        const QImage read(path);
        ASSERT_EQ(read.size(), QSize(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Colour c = picture->Pixel(x, y); // 0x00BBGGRR
                ASSERT_EQ(read.pixel(x, y), qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
                    << w << " x " << h << " at " << x << ", " << y;
            }
    }
    // All four sizes reuse one path, so rewriting an existing file must leave nothing beside it
    // either.
    EXPECT_EQ(FilesIn(dir), QStringList{"out.png"});
}

TEST(PngFileWriter, ACancelledWriteKeepsThePreviousFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("out.png");
    // Bands of about a megabyte, as many at a time as there are cores.
    const auto picture = NoisePicture(1000, 6000);
    // A recognisable old file lets the test see that it survives the cancelled write untouched.
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the previous file");
    previous.close();
    int asked = 0;
    // The callback answers false on its first call (asked becomes 1) and true on its second (2 >
    // 1). So the write gets past the first check and is stopped at a later one, and asked == 2
    // shows it was polled more than once.
    EXPECT_FALSE(WritePngFile(path, *picture, [&] { return ++asked > 1; }));
    EXPECT_EQ(asked, 2); // between bands, not only at the start
    EXPECT_EQ(ContentOf(path), QByteArray("the previous file"));
    EXPECT_EQ(FilesIn(dir), QStringList{"out.png"});
}

// A path inside a missing folder and a 0 x 0 picture must both throw LumoraError, and neither may
// leave a file in the folder.
TEST(PngFileWriter, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    const auto picture = NoisePicture(4, 4);
    EXPECT_THROW(WritePngFile(QDir(dir.path()).filePath("no/such/folder/out.png"), *picture),
                 LumoraError);
    const TPixelEngine empty(0, 0);
    EXPECT_THROW(WritePngFile(QDir(dir.path()).filePath("empty.png"), empty), LumoraError);
    EXPECT_TRUE(FilesIn(dir).isEmpty());
}

class LumoraRenderStops : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The depth map is black except for a square of value 200 from a quarter to half of each side;
    // for 120 x 80 that is x 30 to 59 and y 20 to 39. The tile's x * 8 and y * 8 reach at most
    // 232, so they stay within a byte.
    void WriteInputs(int w, int h)
    {
        QImage depth(w, h, QImage::Format_Grayscale8);
        depth.fill(0);
        for (int y = h / 4; y < h / 2; ++y)
            for (int x = w / 4; x < w / 2; ++x)
                depth.scanLine(y)[x] = 200;
        ASSERT_TRUE(depth.save(Path("depth.png")));
        QImage tile(30, 30, QImage::Format_RGB888);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                tile.setPixel(x, y, qRgb(x * 8, y * 8, (x * y) % 256));
        ASSERT_TRUE(tile.save(Path("tile.png")));
    }

    QTemporaryDir dir;
};

TEST_F(LumoraRenderStops, CtrlCEndsTheRenderWithoutAPartialFile)
{
    WriteInputs(4000, 2000);
    const QString out = Path("out.png");
    QFile previous(out);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the previous picture");
    previous.close();

    QProcess process;
    // The progress text is looked for on standard error, so waitForReadyRead must wake on that
    // channel.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(LUMORA_BIN_DIR "/lumora-render"),
                  {"--depth", Path("depth.png"), "--tile", Path("tile.png"), "--quality", "4",
                   "--progress", "-o", out});
    ASSERT_TRUE(process.waitForStarted());
    // Interrupted once the rows are under way.
    QByteArray err;
    // Output is gathered until "rendering" appears or 60 seconds pass with nothing new, so the
    // signal only comes once the rows are being rendered.
    while (!err.contains("rendering") && process.waitForReadyRead(60000))
        err += process.readAllStandardError();
    ASSERT_TRUE(err.contains("rendering")) << err.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
    EXPECT_TRUE(err.contains("lumora-render: interrupted")) << err.toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty()); // no path printed
    EXPECT_EQ(ContentOf(out), QByteArray("the previous picture"));
    // Only the two inputs and the untouched old output remain, so the interrupted render left no
    // temporary file.
    EXPECT_EQ(FilesIn(dir), (QStringList{"depth.png", "out.png", "tile.png"}));
}

TEST_F(LumoraRenderStops, APictureWithoutTextNeedsNoWindowSystem)
{
    WriteInputs(120, 80);
    // A platform that does not exist stops any program that starts Qt's GUI.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With a platform name Qt cannot load, a program that creates Qt's GUI would abort, so exit
    // code 0 and a 120 x 80 picture show this render never started it.
    environment.insert("QT_QPA_PLATFORM", "no-such-platform");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMORA_BIN_DIR "/lumora-render"),
                  {"--depth", Path("depth.png"), "--tile", Path("tile.png"), "--border", "5", "-o",
                   Path("out.png")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(Path("out.png")).size(), QSize(120, 80));
}

} // namespace
} // namespace lumora::cli
