// lumora-render against hostile input: files that block, files that
// declare gigabytes, targets that are no regular files, damaged pictures
// and models. Every input is built here; each run must end quickly with one
// clear line, or do exactly what a regular file would.

#include "imageio/bitmap.h"
#include "imageio/jpeg_codec.h"
#include "plugins/plugin_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace lumora::cli {
namespace {

// ExitCode stays -1 for a run that was killed after the time limit.
struct Result
{
    int ExitCode = -1;
    QByteArray Out;
    QString Err;
    qint64 Milliseconds = 0;
};

class HostileInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QImage tile(16, 16, QImage::Format_RGB888);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                tile.setPixel(x, y, qRgb(x * 15, y * 15, (x * y) % 256));
        ASSERT_TRUE(tile.save(Path("tile.png")));
        // An all-black depth picture of 160 x 80, which gives a flat map.
        QImage depth(160, 80, QImage::Format_RGB888);
        depth.fill(Qt::black);
        ASSERT_TRUE(depth.save(Path("flat.png")));
    }

    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // A run that must end within a minute whatever it is given.
    Result Run(const QStringList& arguments)
    {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(LUMORA_BIN_DIR "/lumora-render"), arguments);
        // A minute in milliseconds. On timeout the process is killed and reaped before the failure
        // is recorded, and the result keeps ExitCode -1, so the caller's checks fail as well.
        const bool finished = process.waitForFinished(60000);
        Result r;
        r.Milliseconds = timer.elapsed();
        if (!finished) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "still running after a minute: " << arguments.join(' ').toStdString();
            return r;
        }
        r.ExitCode = process.exitCode();
        r.Out = process.readAllStandardOutput();
        // The error stream is decoded in the local 8-bit encoding.
        r.Err = QString::fromLocal8Bit(process.readAllStandardError());
        return r;
    }

    // The depth and tile pictures, and the output beside them.
    QStringList Flat(const QString& output = QStringLiteral("out.png")) const
    {
        return {"--depth", Path("flat.png"), "--tile", Path("tile.png"), "-o", Path(output)};
    }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        // A fatal assertion here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir_;
};

// A failure: exit code 2 and exactly one line on the error stream holding
// every part.
void ExpectOneLineFailure(const Result& r, std::initializer_list<const char*> parts,
                          const std::string& what)
{
    EXPECT_EQ(r.ExitCode, 2) << what << ": " << r.Err.toStdString();
    // Exactly one newline character, so a second line from any source is caught.
    EXPECT_EQ(r.Err.count('\n'), 1) << what << ": " << r.Err.toStdString();
    EXPECT_TRUE(r.Err.startsWith("lumora-render: ")) << what << ": " << r.Err.toStdString();
    // Under 400 characters, so any quoted input must have been shortened.
    EXPECT_LT(r.Err.size(), 400) << what;
    for (const char* part : parts)
        EXPECT_TRUE(r.Err.contains(QString::fromUtf8(part)))
            << what << ": '" << part << "' missing in " << r.Err.toStdString();
}

void AppendLe16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void AppendLe32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void AppendBe32(QByteArray& b, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// An RLE8 BMP: header, grey palette, then the given run-length data.
QByteArray RunLengthBmp(int width, int height, const QByteArray& data)
{
    QByteArray b("BM");
    // File size: 14 bytes of file header, 40 of info header and 1024 of palette (256 entries of 4
    // bytes), plus the data; the pixel data starts at 1078.
    AppendLe32(b, uint32_t(14 + 40 + 1024 + data.size()));
    AppendLe32(b, 0);
    AppendLe32(b, 14 + 40 + 1024);
    AppendLe32(b, 40);
    AppendLe32(b, uint32_t(width));
    AppendLe32(b, uint32_t(height));
    AppendLe16(b, 1);
    AppendLe16(b, 8);
    AppendLe32(b, 1); // RLE8
    AppendLe32(b, uint32_t(data.size()));
    AppendLe32(b, 2835);
    AppendLe32(b, 2835);
    AppendLe32(b, 256);
    AppendLe32(b, 0);
    // Entry i is grey level i, followed by a zero fourth byte.
    for (int i = 0; i < 256; ++i)
        b.append(char(i)).append(char(i)).append(char(i)).append('\0');
    return b + data;
}

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    AppendBe32(chunk, uint32_t(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    chunk += typed;
    // The check sum covers the type and the data but not the length, as PNG requires.
    AppendBe32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                     uInt(typed.size()))));
    return chunk;
}

// A PNG that declares its size, with the first bytes of its pixel data.
QByteArray DeclaringPng(uint32_t width, uint32_t height)
{
    QByteArray header;
    AppendBe32(header, width);
    AppendBe32(header, height);
    // Bit depth 8 and colour type 2 (truecolour RGB), then compression, filter and interlace bytes
    // of 0.
    header.append(char(8)).append(char(2)).append('\0').append('\0').append('\0');
    // 100000 zero bytes are a sliver of what 16384 x 16384 declares: 16384 rows of 49153 bytes,
    // 805322752 in all, so only a check of the header can refuse the file in time.
    const QByteArray zeros(100000, '\0');
    QByteArray compressed(int(compressBound(uLong(zeros.size()))), '\0');
    uLongf length = uLongf(compressed.size());
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length,
             reinterpret_cast<const Bytef*>(zeros.constData()), uLong(zeros.size()));
    compressed.truncate(qsizetype(length));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", compressed) + PngChunk("IEND", QByteArray());
}

// A run-length Targa declaring its size, with a few packets.
QByteArray DeclaringTarga(int width, int height)
{
    QByteArray b;
    // Image type 10 is run-length truecolour; five zero colour-map bytes follow.
    b.append('\0').append('\0').append(char(10));
    b.append(QByteArray(5, '\0'));
    AppendLe16(b, 0);
    AppendLe16(b, 0);
    AppendLe16(b, width);
    AppendLe16(b, height);
    // 24 bits per pixel, and descriptor 0x20 puts row 0 at the top.
    b.append(char(24)).append(char(0x20));
    // Each packet header 0xFF repeats the following pixel 128 times, so 1000 packets cover 128000
    // of the 268435456 pixels declared.
    for (int i = 0; i < 1000; ++i)
        b.append(char(0xFF)).append(char(1)).append(char(2)).append(char(3));
    return b;
}

// An 8-bit PCX declaring its size.
QByteArray DeclaringPcx(int width, int height)
{
    QByteArray b;
    b.append(char(10)).append(char(5)).append(char(1)).append(char(8));
    AppendLe16(b, 0);
    AppendLe16(b, 0);
    // The header stores the last column and the last row, hence width - 1 and height - 1.
    AppendLe16(b, width - 1);
    AppendLe16(b, height - 1);
    // Then come 53 zero bytes, the plane count 1 and the bytes per line, which makes 68 bytes;
    // padding brings the header to 128.
    b.append(QByteArray(4 + 48 + 1, '\0'));
    b.append(char(1));
    AppendLe16(b, width);
    b.append(QByteArray(128 - b.size(), '\0'));
    // 4000 bytes of run data, far less than the declared picture needs.
    b.append(QByteArray(4000, char(0xC1)));
    return b;
}

QByteArray PlugInWithScript(const QStringList& script)
{
    PlugInFile plugIn;
    plugIn.PlugInName = QStringLiteral("Hostile");
    plugIn.Script = script;
    return EncodePlugIn(plugIn);
}

bool MakeFifo(const QString& path)
{
    // Only the owner may read or write the FIFO.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// The largest resident size of the programs run so far, in kilobytes.
long PeakChildKilobytes()
{
    // RUSAGE_CHILDREN covers every child waited for in this test process, so the value also
    // includes runs from earlier tests.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST_F(HostileInput, APlugInThatDrawsForEverStopsWithinSeconds)
{
    // The script loops, drawing rectangles over the whole picture; the run must stop on its own
    // with a message that the drawing does not seem to end.
    Write("loop.lpi",
          PlugInWithScript({"REPEAT", "RECTANGLE(0,0,XMAX,YMAX,200)", "UNTIL(#01,<,0)"}));
    QImage depth(600, 450, QImage::Format_RGB888);
    depth.fill(Qt::black);
    ASSERT_TRUE(depth.save(Path("depth.png")));
    const Result r = Run({"--depth", Path("depth.png"), "--tile", Path("tile.png"), "--plugin",
                          Path("loop.lpi"), "-o", Path("out.png")});
    ExpectOneLineFailure(r, {"does not seem to end", "pixels"}, "drawing loop");
    // Well under Run's one-minute limit.
    EXPECT_LT(r.Milliseconds, 20000);
    // A stopped run leaves no output file.
    EXPECT_FALSE(QFile::exists(Path("out.png")));
}

TEST_F(HostileInput, FifosAsInputAreRefusedAtOnce)
{
    ASSERT_TRUE(MakeFifo(Path("pipe.png")));
    ASSERT_TRUE(MakeFifo(Path("pipe.l2p")));
    ASSERT_TRUE(MakeFifo(Path("pipe.lpi")));
    ASSERT_TRUE(MakeFifo(Path("pipe.3ds")));
    ASSERT_TRUE(MakeFifo(Path("pipe.dxf")));
    const QStringList depthAndTile = {"--depth", Path("flat.png"), "--tile", Path("tile.png")};
    // Every role that reads a file gets a FIFO with no writer; reading one would wait forever, so
    // each run must be refused with a message naming a pipe.
    const std::pair<const char*, QStringList> cases[] = {
        {"depth", {"--depth", Path("pipe.png"), "--tile", Path("tile.png"), "-o", Path("a.png")}},
        {"tile", {"--depth", Path("flat.png"), "--tile", Path("pipe.png"), "-o", Path("a.png")}},
        {"frame", depthAndTile + QStringList{"--frame", Path("pipe.png"), "-o", Path("a.png")}},
        {"project", {Path("pipe.l2p"), "-o", Path("a.png")}},
        {"plug-in", depthAndTile + QStringList{"--plugin", Path("pipe.lpi"), "-o", Path("a.png")}},
        {"3ds model", depthAndTile + QStringList{"--model", Path("pipe.3ds"), "-o", Path("a.png")}},
        {"dxf model", depthAndTile + QStringList{"--model", Path("pipe.dxf"), "-o", Path("a.png")}},
    };
    for (const auto& [role, arguments] : cases) {
        const Result r = Run(arguments);
        ExpectOneLineFailure(r, {"pipe"}, role);
        EXPECT_LT(r.Milliseconds, 20000) << role;
    }
}

TEST_F(HostileInput, LinksToDevicesAreRefusedUnread)
{
    // Symbolic links named like a picture and like a project lead to a device whose reads never
    // end.
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.png")));
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.l2p")));
    ExpectOneLineFailure(
        Run({"--depth", Path("zero.png"), "--tile", Path("tile.png"), "-o", Path("a.png")}),
        {"device", "zero.png"}, "picture");
    ExpectOneLineFailure(Run({Path("zero.l2p"), "-o", Path("a.png")}), {"device", "zero.l2p"},
                         "project");
    // The runs peaked under 200 MiB, so neither device was read into memory.
    EXPECT_LT(PeakChildKilobytes(), 200 * 1024);
}

// Reads everything written into a pipe while a run writes it: the read end
// is open before the run starts, so the program finds a reader.
class PipeReader
{
public:
    // fd_ is declared before thread_, so it is open before Drain starts; O_NONBLOCK lets the open
    // succeed with no writer present.
    explicit PipeReader(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK)),
          thread_([this] { Drain(); })
    {
    }
    ~PipeReader()
    {
        // Finish may already have run; the second time the thread is no longer joinable and the
        // join is skipped.
        Finish();
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Call once the writer has ended.
    QByteArray Finish()
    {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        // received_ is read only after the join, once the drain thread no longer writes to it.
        return received_;
    }

private:
    void Drain()
    {
        char buffer[65536];
        for (;;) {
            // done_ is read before the read, so after Finish sets it the loop drains once more and
            // stops only at a read that brings nothing.
            const bool last = done_;
            const ssize_t n = fd_ >= 0 ? ::read(fd_, buffer, sizeof buffer) : -1;
            if (n > 0) {
                received_.append(buffer, n);
                continue;
            }
            if (last)
                return;
            // With nothing to read yet, polls again after 2 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int fd_;
    std::atomic<bool> done_{false};
    QByteArray received_;
    std::thread thread_;
};

TEST_F(HostileInput, OutputIntoAPipeIsWrittenAndThePipeStays)
{
    ASSERT_TRUE(MakeFifo(Path("out.png")));
    ASSERT_TRUE(MakeFifo(Path("out.l2p")));
    for (const QString& name : {QStringLiteral("out.png"), QStringLiteral("out.l2p")}) {
        // The reader opens before Run starts, so the program finds a reader at the pipe.
        PipeReader reader(Path(name));
        const QStringList arguments = name.endsWith(".png")
                                          ? QStringList{"--example", "-o", Path(name)}
                                          : QStringList{"--example", "--save-project", Path(name)};
        const Result r = Run(arguments);
        const QByteArray received = reader.Finish();
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(Path(name)).constData(), &info), 0);
        // The program wrote into the pipe and left it a pipe, not a regular file in its place.
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << name.toStdString();
        EXPECT_GT(received.size(), 1000) << name.toStdString();
        if (name.endsWith(".png")) {
            // 600 x 450 is the size --example produces here.
            EXPECT_EQ(QImage::fromData(received, "PNG").size(), QSize(600, 450));
        }
    }
}

TEST_F(HostileInput, APipeNobodyReadsIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(MakeFifo(Path("out.png")));
    const Result r = Run({"--example", "-o", Path("out.png")});
    // With no reader at the pipe, the program must refuse at once and name the path.
    ExpectOneLineFailure(r, {"nothing reads from that pipe", qPrintable(Path("out.png"))}, "pipe");
}

TEST_F(HostileInput, StandardOutputTakesThePicture)
{
    const Result r = Run({"--example", "-o", "/dev/stdout"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    // The picture alone: no line naming the output follows it.
    EXPECT_TRUE(r.Out.endsWith(QByteArray("IEND\xAE\x42\x60\x82", 8)));
    // The whole standard output must decode as the PNG.
    const QImage picture = QImage::fromData(r.Out, "PNG");
    EXPECT_EQ(picture.size(), QSize(600, 450));
}

// A device node of our own, so that a failure could never touch /dev.
TEST_F(HostileInput, DeviceNodesAreWrittenIntoNeverReplaced)
{
    const QString full = Path("full.png");
    const QString null = Path("null.l2p");
    // Making a character device needs privileges, so the test is skipped where mknod fails.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    // Writing into full.png must fail with the device's error, and the message must name the node.
    ExpectOneLineFailure(Run({"--example", "-o", full}),
                         {"No space left on device", qPrintable(full)}, "full device");
    // null.l2p takes the project, and the run succeeds.
    const Result saved = Run({"--example", "--save-project", null});
    EXPECT_EQ(saved.ExitCode, 0) << saved.Err.toStdString();
    for (const QString& node : {full, null}) {
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(node).constData(), &info), 0);
        // Both nodes are still character devices afterwards, not replaced by regular files.
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << node.toStdString();
    }
}

TEST_F(HostileInput, DeclaredGiantPicturesFailFastInEveryRole)
{
    QByteArray endOfPicture;
    // The RLE8 escape 0, 1 ends the bitmap, so the file holds no pixels at all.
    endOfPicture.append('\0').append(char(1));
    Write("giant.bmp", RunLengthBmp(16384, 16384, endOfPicture));
    // 1078 header bytes plus the 2 data bytes.
    ASSERT_EQ(QFileInfo(Path("giant.bmp")).size(), 1080);
    Write("giant.png", DeclaringPng(16384, 16384));
    Write("giant.tga", DeclaringTarga(16384, 16384));
    Write("giant.pcx", DeclaringPcx(16384, 16384));
    // Four formats in three roles make twelve runs; each must refuse on the declared 16384 x 16384
    // size within 10 seconds.
    for (const char* name : {"giant.bmp", "giant.png", "giant.tga", "giant.pcx"}) {
        const QString giant = Path(name);
        const std::pair<const char*, QStringList> roles[] = {
            {"depth", {"--depth", giant, "--tile", Path("tile.png"), "-o", Path("a.png")}},
            {"tile", {"--depth", Path("flat.png"), "--tile", giant, "-o", Path("a.png")}},
            {"frame", Flat("a.png") + QStringList{"--frame", giant}},
        };
        for (const auto& [role, arguments] : roles) {
            const Result r = Run(arguments);
            ExpectOneLineFailure(r, {"too large", "16384 x 16384"},
                                 std::string(name) + " as " + role);
            EXPECT_LT(r.Milliseconds, 10000) << name << " as " << role;
        }
    }
    // A peak under 100 MiB shows that no run allocated the picture it declared.
    EXPECT_LT(PeakChildKilobytes(), 100 * 1024);
}

TEST_F(HostileInput, DamagedJpegDepthPicturesAreRefused)
{
    const Bitmap picture = [] {
        Bitmap b = Bitmap::TrueColour(160, 80);
        // Each row holds 160 pixels of 3 bytes.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160 * 3; ++x)
                b.Row(y)[x] = uint8_t((x * 7 + y * 3) % 256);
        return b;
    }();
    const QByteArray good = EncodeJPEG(picture, 90);
    Write("good.jpg", good);
    // The undamaged JPEG must work as a depth picture, so the failures below come from the damage
    // alone.
    ASSERT_EQ(Run(Flat("good.png") + QStringList{"--depth", Path("good.jpg")}).ExitCode, 0);

    const qsizetype scan = good.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    QByteArray garbage = good;
    // Three bytes are inserted right before the marker found at scan.
    garbage.insert(scan, QByteArray("\x12\x34\x56", 3));
    Write("garbage.jpg", garbage);
    ExpectOneLineFailure(
        Run({"--depth", Path("garbage.jpg"), "--tile", Path("tile.png"), "-o", Path("a.png")}),
        {"damaged", "garbage.jpg"}, "garbage before a marker");
    QByteArray flipped = good;
    ASSERT_GT(flipped.size(), scan + 400);
    // Ten bytes starting 300 past the marker are flipped with 0x5A, which needs the file to reach
    // at least 400 bytes past it.
    for (qsizetype i = scan + 300; i < scan + 310; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    Write("flipped.jpg", flipped);
    ExpectOneLineFailure(
        Run({"--depth", Path("flipped.jpg"), "--tile", Path("tile.png"), "-o", Path("a.png")}),
        {"damaged", "flipped.jpg"}, "flipped scan bytes");
    // Neither refused run wrote its output.
    EXPECT_FALSE(QFile::exists(Path("a.png")));
}

TEST_F(HostileInput, CutAndMislabelledPicturesAreRefused)
{
    // RLE8 rows of 16 pixels; the last row stops after 8 of them.
    QByteArray rows;
    // Each row is a run of 16 pixels of value 200, followed by the end-of-line escape 0, 0.
    for (int y = 0; y < 3; ++y)
        rows.append(char(16)).append(char(200)).append('\0').append('\0');
    rows.append(char(8)).append(char(200));
    Write("cut.bmp", RunLengthBmp(16, 4, rows));
    QByteArray whole = rows;
    // whole.bmp completes the last row and ends the bitmap with 0, 1.
    whole.append(char(8)).append(char(200)).append('\0').append(char(1));
    Write("whole.bmp", RunLengthBmp(16, 4, whole));

    // A 24-bit Targa, and the same with its depth byte saying 16.
    QByteArray targa;
    // Image type 2, uncompressed truecolour, 64 x 32.
    targa.append('\0').append('\0').append(char(2)).append(QByteArray(5, '\0'));
    AppendLe16(targa, 0);
    AppendLe16(targa, 0);
    AppendLe16(targa, 64);
    AppendLe16(targa, 32);
    targa.append(char(24)).append(char(0x20));
    for (int i = 0; i < 64 * 32; ++i)
        targa.append(char(120)).append(char(80)).append(char(i % 256));
    Write("right.tga", targa);
    QByteArray wrongDepth = targa;
    // Byte 16 is the pixel depth: it follows 3 bytes for the ID length, map type and image type, 5
    // colour-map bytes, and 4 origin and 4 size bytes.
    wrongDepth[16] = char(16);
    Write("wrong.tga", wrongDepth);

    const QByteArray png = [&] {
        QFile file(Path("tile.png"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The first half of a valid PNG.
    Write("cut.png", png.left(png.size() / 2));

    // The intact files must be read, so the failures below come from the damage.
    for (const char* name : {"whole.bmp", "right.tga"}) {
        const Result fine =
            Run({"--depth", Path(name), "--tile", Path("tile.png"), "-o", Path("a.png")});
        EXPECT_EQ(fine.ExitCode, 0) << name << ": " << fine.Err.toStdString();
    }
    const std::pair<const char*, const char*> cases[] = {
        {"cut.bmp", "ends before"},
        {"wrong.tga", "pixel depth"},
        {"cut.png", "ends before"},
    };
    for (const auto& [name, part] : cases)
        ExpectOneLineFailure(
            Run({"--depth", Path(name), "--tile", Path("tile.png"), "-o", Path("b.png")}),
            {part, name}, name);
}

TEST_F(HostileInput, ModelFilesWithoutAMeshAreRefused)
{
    Write("empty.asc", "");
    Write("junk.asc", "junk\njunk\n");
    Write("empty.rpl", "");
    Write("junk.rpl", "junk\n");
    Write("word.dxf", "3DFACE\n");
    // A 3D Studio file of one empty editor chunk: no mesh.
    QByteArray meshless;
    AppendLe16(meshless, 0x4D4D);
    // The outer chunk's length 12 counts its own 6-byte header and the inner chunk; the inner
    // length 6 is its header alone, so it holds nothing.
    AppendLe32(meshless, 12);
    AppendLe16(meshless, 0x3D3D);
    AppendLe32(meshless, 6);
    Write("meshless.3ds", meshless);
    // Each file must fail with one line that names it.
    for (const char* name :
         {"empty.asc", "junk.asc", "empty.rpl", "junk.rpl", "word.dxf", "meshless.3ds"}) {
        const Result r = Run(Flat() + QStringList{"--model", Path(name)});
        ExpectOneLineFailure(r, {name}, name);
    }
    // The DXF holding only a face keyword must also say that it holds no model.
    ExpectOneLineFailure(Run(Flat() + QStringList{"--model", Path("word.dxf")}),
                         {"holds no 3D model"}, "word");
}

// Each installed primitive, the teapot among them, raises the flat map.
TEST_F(HostileInput, EveryInstalledPrimitiveDraws)
{
    const char* primitives[] = {"Cube.dxf",         "Sphere.dxf",      "Torus.dxf",
                                "Cone.dxf",         "Tetrahedron.dxf", "Octahedron.dxf",
                                "Dodecahedron.dxf", "Icosahedron.dxf", "teapot.3ds"};
    for (const char* name : primitives) {
        const QString model = QStringLiteral(LUMORA_SHARE_DIR "/data/") + name;
        // --seed 1 makes every run repeatable.
        const Result r = Run(Flat() + QStringList{"--model", model, "--seed", "1"});
        ASSERT_EQ(r.ExitCode, 0) << name << ": " << r.Err.toStdString();
        const QImage out = QImage(Path("out.png")).convertToFormat(QImage::Format_RGB888);
        // A flat map repeats every 90 pixels; the model breaks that.
        int breaks = 0;
        // x runs from 0 to 69, comparing each pixel of row 40 with the one 90 to its right; more
        // than 5 differences show the model drew.
        for (int x = 0; x + 90 < 160; ++x)
            breaks += out.pixel(x, 40) != out.pixel(x + 90, 40);
        EXPECT_GT(breaks, 5) << name;
    }
}

TEST_F(HostileInput, MessagesSayWhatAndWhere)
{
    // A missing folder is named in full.
    const Result folder = Run({"--example", "-o", Path("no/such/folder/e.png")});
    ExpectOneLineFailure(folder, {qPrintable(Path("no/such/folder")), "does not exist"},
                         "missing folder");
    // A huge number in a plug-in is quoted shortly.
    Write("long.lpi", PlugInWithScript({"RECTANGLE(" + QString(1 << 20, '7') + ",0,1,1,1)"}));
    // The number has 1048576 digits, yet the whole message must stay under 400 characters.
    const Result number = Run(Flat() + QStringList{"--plugin", Path("long.lpi")});
    ExpectOneLineFailure(number, {"not a valid integer value"}, "long number");
    // A damaged model names its file.
    Write("bad.l3m", "[Header]\n1\n1\nA\n[Header End]\n\n1,5\n");
    // The seventh line of the model, '1,5', is quoted together with its line number.
    ExpectOneLineFailure(Run(Flat() + QStringList{"--model", Path("bad.l3m")}),
                         {"bad.l3m", "line 7: '1,5' is not a valid floating point value"}, "model");
    // A damaged PNG prints the program's line only, not libpng's as well.
    QByteArray png = [&] {
        QFile file(Path("tile.png"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Byte 20 follows the 8-byte signature and the header chunk's 4-byte length and 4-byte type.
    png[20] = char(png[20] ^ 0x55); // inside the header chunk: its check sum fails
    Write("crc.png", png);
    ExpectOneLineFailure(
        Run({"--depth", Path("crc.png"), "--tile", Path("tile.png"), "-o", Path("a.png")}),
        {"crc.png"}, "damaged PNG");
}

} // namespace
} // namespace lumora::cli
