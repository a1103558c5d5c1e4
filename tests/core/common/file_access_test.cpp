/*
 * Tests the file helpers ReadWholeFile, ReadFileStart and WriteWholeFile on regular files,
 * size-less system files, pipes, devices, folders, symbolic links and missing paths. Each test
 * works in its own temporary folder through the fixture's helpers, which write, read back and stat
 * files there. Calls that might block run through ErrorWithinSeconds on a detached thread. That
 * helper returns the FileAccessError text, "no error", or "blocked" after ten seconds, so a hang
 * fails the test instead of stalling it. Expected error messages are matched as substrings.
 */
#include "common/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace lumora {
namespace {

// Error texts name the file by this role, as in "The test file \"path\"", which the refusal test
// checks for.
constexpr FileRole kRole{"test file"};

class FileAccess : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadBack(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A failed stat gives mode 0, so checks on a missing path fail both the S_IS tests and the
    // permission comparison.
    static mode_t ModeOf(const QString& path)
    {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
    }

    QTemporaryDir dir_;
};

// The error text of a call that must fail within seconds; a call that
// blocks is reported (its thread is left behind, the test goes on).
template <typename Call> std::string ErrorWithinSeconds(Call call)
{
    // The promise is shared with the detached thread, so it stays alive if this function gives up
    // and returns first; the thread also keeps its own copy of the call.
    auto result = std::make_shared<std::promise<std::string>>();
    std::future<std::string> text = result->get_future();
    std::thread([result, call] {
        try {
            call();
            result->set_value("no error");
        } catch (const FileAccessError& e) {
            result->set_value(e.what());
        }
    }).detach();
    // Ten seconds is the limit for a call that must fail at once; past it the thread is abandoned
    // and "blocked" is returned.
    if (text.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return "blocked";
    return text.get();
}

TEST_F(FileAccess, ReadsARegularFileWhole)
{
    // The explicit length 9 keeps the leading zero byte and what follows it, and ReadFileStart(…,
    // 4) must return only the first four bytes.
    Write("a.bin", QByteArray("\x00\x01payload", 9));
    EXPECT_EQ(ReadWholeFile(Path("a.bin"), 9, kRole), QByteArray("\x00\x01payload", 9));
    EXPECT_EQ(ReadFileStart(Path("a.bin"), 4), QByteArray("\x00\x01pa", 4));
}

// A system file tells no size; it is read to its end all the same.
TEST_F(FileAccess, ReadsAFileThatTellsNoSizeToItsEnd)
{
    // On Linux, stat reports size 0 for /proc files although they have content. Reading with a 1
    // MiB cap must still return the whole text, and a cap of 10 must fail as "too large", so the
    // cap is applied to the bytes actually read.
    const QByteArray status = ReadWholeFile("/proc/self/status", 1 << 20, kRole);
    EXPECT_TRUE(status.contains("Name:")) << status.left(100).toStdString();
    EXPECT_TRUE(status.contains("VmRSS:") || status.contains("Pid:"));
    EXPECT_NE(
        ErrorWithinSeconds([] { ReadWholeFile("/proc/self/status", 10, kRole); }).find("too large"),
        std::string::npos);
}

TEST_F(FileAccess, RefusesWhatIsNoRegularFileWithoutBlocking)
{
    // A FIFO with no writer, a link to /dev/zero that never ends, a folder and a missing path must
    // each be refused promptly, with the reason and the role-named path in the text.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    const std::pair<const char*, const char*> cases[] = {
        {"pipe", "it is a pipe, not a file"},
        {"zero", "it is a device, not a file"},
        {"folder", "it is a folder"},
        {"missing", "cannot be opened: No such file or directory"},
    };
    for (const auto& [name, reason] : cases) {
        const QString path = Path(name);
        const std::string text =
            ErrorWithinSeconds([path] { ReadWholeFile(path, 1 << 20, kRole); });
        EXPECT_NE(text.find(reason), std::string::npos) << name << ": " << text;
        EXPECT_NE(text.find("The test file \"" + path.toStdString() + "\""), std::string::npos)
            << text;
        // ReadFileStart gives an empty array for each of these instead of throwing.
        EXPECT_EQ(ReadFileStart(path, 8), QByteArray()) << name;
    }
}

TEST_F(FileAccess, RefusesAFileBeyondTheCapBeforeReadingIt)
{
    // 101 bytes against a cap of 100 is refused, while a cap equal to the size reads it all.
    Write("big.bin", QByteArray(101, 'x'));
    const std::string text =
        ErrorWithinSeconds([this] { ReadWholeFile(Path("big.bin"), 100, kRole); });
    EXPECT_NE(text.find("too large"), std::string::npos) << text;
    EXPECT_EQ(ReadWholeFile(Path("big.bin"), 101, kRole).size(), 101);
}

// After replacing a file, its mode must still be 0640. Writing a new file must create it, and the
// folder must then hold only the two files, with no temporary left.
TEST_F(FileAccess, ReplacesARegularFileKeepingItsPermissions)
{
    Write("keep.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(Path("keep.txt")).constData(), 0640), 0);
    WriteWholeFile(Path("keep.txt"), "new content", kRole);
    EXPECT_EQ(ReadBack(Path("keep.txt")), QByteArray("new content"));
    EXPECT_EQ(ModeOf(Path("keep.txt")) & 0777, 0640u);
    WriteWholeFile(Path("fresh.txt"), "fresh", kRole);
    EXPECT_EQ(ReadBack(Path("fresh.txt")), QByteArray("fresh"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"fresh.txt", "keep.txt"}));
}

// Writing through the link changes the target's content, and the link itself stays a symbolic
// link.
TEST_F(FileAccess, WritesThroughALinkAndKeepsIt)
{
    Write("target.txt", "old");
    ASSERT_TRUE(QFile::link(Path("target.txt"), Path("link.txt")));
    WriteWholeFile(Path("link.txt"), "through", kRole);
    EXPECT_TRUE(QFileInfo(Path("link.txt")).isSymLink());
    EXPECT_EQ(ReadBack(Path("target.txt")), QByteArray("through"));
}

// The message must carry the full path and name the missing parent folder. Writing onto a folder
// is refused, and the folder must still exist afterwards.
TEST_F(FileAccess, AFailedWriteNamesTheFullPathAndTheReason)
{
    const std::string missing =
        ErrorWithinSeconds([this] { WriteWholeFile(Path("no/such/out.png"), "x", kRole); });
    EXPECT_NE(missing.find(Path("no/such/out.png").toStdString()), std::string::npos) << missing;
    EXPECT_NE(missing.find("the folder \"" + Path("no/such").toStdString() + "\" does not exist"),
              std::string::npos)
        << missing;
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    const std::string folder =
        ErrorWithinSeconds([this] { WriteWholeFile(Path("folder"), "x", kRole); });
    EXPECT_NE(folder.find("it is a folder"), std::string::npos) << folder;
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

// With no reader the write must fail within the time limit instead of blocking. Once a
// non-blocking reader holds the pipe open, the 16 bytes of "through the pipe" arrive, and the path
// is still a FIFO afterwards.
TEST_F(FileAccess, APipeIsWrittenIntoOrRefusedWhenNobodyReads)
{
    const QString pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::string alone = ErrorWithinSeconds([pipe] { WriteWholeFile(pipe, "x", kRole); });
    EXPECT_NE(alone.find("nothing reads from that pipe"), std::string::npos) << alone;

    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteWholeFile(pipe, "through the pipe", kRole);
    // Zero-filling the buffer gives the 16 bytes read a terminating zero for the std::string
    // comparison.
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 16);
    ::close(reader);
    EXPECT_EQ(std::string(buffer), "through the pipe");
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
}

// Device nodes of our own (where the system lets us make them), so that a
// failure could never replace one under /dev.
TEST_F(FileAccess, ADeviceIsWrittenIntoNeverReplaced)
{
    const QString full = Path("full");
    const QString null = Path("null");
    // Major 1, minors 7 and 3, are Linux's full and null devices. Making such nodes usually needs
    // privileges, hence the skip.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    WriteWholeFile(null, "discarded", kRole);
    const std::string text = ErrorWithinSeconds([full] { WriteWholeFile(full, "x", kRole); });
    // The full device rejects every write with ENOSPC, and both nodes must stay character devices
    // instead of being replaced by regular files.
    EXPECT_NE(text.find("cannot be written: No space left on device"), std::string::npos) << text;
    EXPECT_TRUE(S_ISCHR(ModeOf(full)));
    EXPECT_TRUE(S_ISCHR(ModeOf(null)));
}

} // namespace
} // namespace lumora
