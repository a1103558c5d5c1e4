// Model files built to hurt: long keyframe tracks, deep and wide node
// hierarchies, coordinates that are no numbers, files without a mesh. Each
// reads in linear time or is refused with the file's name.
#include "common/lumora_error.h"
#include "core/models/fixture_3ds.h"
#include "models/model_readers.h"
#include "models/model_writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>

namespace lumora {
namespace {

// Builds one chunk of a 3D Studio file: the two-byte id, then a four-byte length that counts the
// six header bytes as well as the body, both low byte first. For example, Chunk(0x4000, "A\0") is
// eight bytes long and its length field reads 8.
std::string Chunk(uint16_t id, const std::string& body)
{
    std::string c{char(id & 0xff), char(id >> 8)};
    // The length includes the header, so a body of 3 bytes gives 9; any chunk's length is at least
    // 6.
    const uint32_t length = uint32_t(body.size() + 6);
    for (int i = 0; i < 4; ++i)
        c += char((length >> (8 * i)) & 0xff);
    return c + body;
}

// Two bytes, low byte first.
std::string Word(uint16_t v)
{
    return std::string{char(v & 0xff), char(v >> 8)};
}

// The low word comes first, so 0x00010002 becomes the bytes 02 00 01 00.
std::string Dword(uint32_t v)
{
    return Word(uint16_t(v & 0xffff)) + Word(uint16_t(v >> 16));
}

// Copies the four bytes of the float as they lie in memory.
std::string Float(float v)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}

// The named object "A": one triangle with a corner at (2, 0, 0).
std::string TriangleObject()
{
    // A count of 3, then three x, y, z triples: (0, 0, 0), (2, 0, 0) and (0, 2, 0).
    const std::string points = Word(3) + Float(0) + Float(0) + Float(0) + Float(2) + Float(0) +
                               Float(0) + Float(0) + Float(2) + Float(0);
    // A count of 1, then the corner indices 0, 1, 2, then a fourth word 0.
    const std::string faces = Word(1) + Word(0) + Word(1) + Word(2) + Word(0);
    // The object's body is its zero-terminated name, followed by a 0x4100 chunk that holds the
    // point list (0x4110) and the face list (0x4120).
    return Chunk(0x4000, std::string("A") + '\0' +
                             Chunk(0x4100, Chunk(0x4110, points) + Chunk(0x4120, faces)));
}

// A node named "A" with the given parent id (0xFFFF for none) and extra
// sub-chunks.
std::string Node(uint16_t id, uint16_t parent, const std::string& extra = {})
{
    // The zero-terminated name, two zero words, then the parent id that links this node into the
    // hierarchy.
    const std::string header = std::string("A") + '\0' + Word(0) + Word(0) + Word(parent);
    // The node's id sits in its own 0xB030 chunk ahead of the header, so a node built with the
    // same name can still be told apart by its id.
    return Chunk(0xB002, Chunk(0xB030, Word(id)) + Chunk(0xB010, header) + extra);
}

std::string File(const std::string& nodes)
{
    // One file holds the single triangle object in its 0x3D3D section and the given nodes in its
    // 0xB000 section; the nodes in every test here are named "A" after that object.
    return Chunk(0x4D4D, Chunk(0x3D3D, TriangleObject()) + Chunk(0xB000, nodes));
}

// A position track: each key is a frame, no spline values, and a position.
std::string PositionTrack(const std::vector<std::pair<int32_t, float>>& keys)
{
    // A zero word, eight zero bytes, then the key count as a Dword.
    std::string body = Word(0) + std::string(8, '\0') + Dword(uint32_t(keys.size()));
    for (const auto& [frame, x] : keys)
        body += Dword(uint32_t(frame)) + Word(0) + Float(x) + Float(0) + Float(0);
    return Chunk(0xB020, body);
}

// Returns the text of a LumoraError, or "no error" when the call returns; any other exception
// passes through and fails the test.
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const LumoraError& e) {
        return e.what();
    }
    return "no error";
}

TEST(HostileModels, ALongKeyframeTrackKeepsItsEarliestKey)
{
    // A million keys, the frame-0 key last in the file: it places the part.
    std::vector<std::pair<int32_t, float>> keys;
    // Frames 1 to 2^20 - 1 give 1,048,575 keys at x = 1000, and the frame-0 key then brings the
    // total to 1,048,576. At 18 bytes each, the track alone is close to 19 MB.
    for (int32_t k = 1; k < (1 << 20); ++k)
        keys.push_back({k, 1000.0f});
    keys.push_back({0, 5.0f});
    // Node 0 is the root, with 0xFFFF as its parent and no track; node 1 hangs below it and
    // carries the long track.
    const std::string file = File(Node(0, 0xFFFF) + Node(1, 0, PositionTrack(keys)));
    const Model3D model = Parse3DS(file);
    // One part comes from each node.
    ASSERT_EQ(model.Parts.size(), 2u);
    // The child's placement moves by its parent's (absent) keys and its own.
    EXPECT_FLOAT_EQ(model.Parts[1].Placement.m[3][0], 5.0f);
}

TEST(HostileModels, AChainOfNodesWithinTheLimitReads)
{
    // The root is followed by 4095 nodes, each the child of the one before and each with a single
    // frame-0 key at x = 1, which makes 4096 nodes in all.
    std::string nodes = Node(0, 0xFFFF);
    for (uint16_t id = 1; id < 4096; ++id)
        nodes += Node(id, uint16_t(id - 1), PositionTrack({{0, 1.0f}}));
    const Model3D model = Parse3DS(File(nodes));
    // All 4096 are accepted, and every one becomes a part.
    ASSERT_EQ(model.Parts.size(), 4096u);
    // Each node moves by its own key and those of its ancestors but the root.
    EXPECT_FLOAT_EQ(model.Parts.back().Placement.m[3][0], 4095.0f);
}

TEST(HostileModels, TooManyNodesOrObjectsAreRefused)
{
    // Ids 0 to 4096 make 4097 nodes, one more than the chain that reads in the test before.
    std::string chain = Node(0, 0xFFFF);
    for (uint16_t id = 1; id <= 4096; ++id)
        chain += Node(id, uint16_t(id - 1));
    EXPECT_EQ(ErrorOf([&] { Parse3DS(File(chain)); }),
              "The 3D Studio file is damaged: the file has too many keyframe nodes");

    // Indices 0 to 16384 make 16385 objects, each holding only its name "B0", "B1" and so on, with
    // no mesh.
    std::string objects;
    for (int i = 0; i <= 16384; ++i)
        objects += Chunk(0x4000, "B" + std::to_string(i) + '\0');
    EXPECT_EQ(ErrorOf([&] { Parse3DS(Chunk(0x4D4D, Chunk(0x3D3D, objects))); }),
              "The 3D Studio file is damaged: the file has too many objects");
}

class HostileModelFiles : public ::testing::Test
{
protected:
    // The temporary directory, and every file written to it, goes away with the fixture.
    QString Path(const char* name) const { return dir_.filePath(name); }
    void Write(const char* name, const std::string& bytes) const
    {
        QFile file(Path(name));
        // An ASSERT in a void helper returns only from the helper, so a failed open leaves the
        // test to go on with a missing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    QTemporaryDir dir_;
};

TEST_F(HostileModelFiles, CoordinatesThatAreNoNumbersAreRefused)
{
    test::MeshFixture mesh;
    mesh.name = "A";
    // The second corner's x is a quiet NaN, written into a real 3DS file by the fixture writer.
    mesh.points = {{0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 1, 0}};
    mesh.faces = {{0, 1, 2}};
    ASSERT_TRUE(test::Write3DS(Path("nan.3ds"), {mesh}));
    const std::string text = ErrorOf([&] { LoadModelFile(Path("nan.3ds")); });
    // The message must say "no number" and must also quote the file's full path.
    EXPECT_NE(text.find("no number"), std::string::npos) << text;
    EXPECT_NE(text.find(Path("nan.3ds").toStdString()), std::string::npos) << text;
}

TEST_F(HostileModelFiles, AFileWithoutAMeshHoldsNoModelInEveryFormat)
{
    // Five files, one per format: a 3DS file with an empty 3D section, a DXF whose 3DFACE entity
    // has no values, an L3M file with only its header, and an empty ASC and an empty RPL file.
    Write("meshless.3ds", Chunk(0x4D4D, Chunk(0x3D3D, "")));
    Write("word.dxf", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n");
    Write("empty.l3m", "[Header]\n[Header End]\n\n");
    Write("empty.asc", "");
    Write("empty.rpl", "");
    // Every one must throw, and the message must quote the full path and start its wording with
    // "The model file".
    for (const char* name : {"meshless.3ds", "word.dxf", "empty.l3m", "empty.asc", "empty.rpl"}) {
        const std::string text = ErrorOf([&] { LoadModelFile(Path(name)); });
        EXPECT_NE(text.find(Path(name).toStdString()), std::string::npos) << name << ": " << text;
        EXPECT_NE(text.find("The model file"), std::string::npos) << name << ": " << text;
    }
    EXPECT_NE(ErrorOf([&] { LoadModelFile(Path("meshless.3ds")); }).find("holds no 3D model"),
              std::string::npos);
    // Without the word 3DFACE a drawing exchange file answers no model at all.
    Write("lines.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n");
    // Here the same section holds only a LINE, and the loader returns an empty optional instead of
    // throwing.
    EXPECT_FALSE(LoadModelFile(Path("lines.dxf")).has_value());
}

TEST_F(HostileModelFiles, TextReaderErrorsNameTheFileAndTheLine)
{
    Write("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\nten\n1\n");
    Write("bad.l3m", "[Header]\n1\n1\nA\n[Header End]\n\n1\n2\n");
    const std::pair<const char*, const char*> cases[] = {
        {"bad.dxf", "line 7: 'ten' is not a valid integer value"},
        {"bad.l3m", "line 9: List index out of bounds (8)"},
    };
    for (const auto& [name, text] : cases) {
        const std::string error = ErrorOf([&] { LoadModelFile(Path(name)); });
        // LoadModelFile wraps the reader's own text after the quoted path and "cannot be used: ".
        EXPECT_EQ(error,
                  "The model file \"" + Path(name).toStdString() + "\" cannot be used: " + text);
    }
    // The readers themselves keep their texts.
    EXPECT_EQ(ErrorOf([] { ParseL3M("[Header]\n1\n1\nA\n[Header End]\n\n1\n2\n"); }),
              "List index out of bounds (8)");
}

TEST_F(HostileModelFiles, ExportingIntoAPipeNobodyReadsIsRefusedAndThePipeStays)
{
    Model3D model;
    // A part made of one triangle with its corners at (0, 0, 0), (1, 0, 0) and (0, 1, 0).
    model.AddPart({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}});
    // This creates a named pipe with mode 0600 at the export path and never opens its read end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.3ds")).constData(), 0600), 0);
    // The export has to return with an error here, or the test hangs.
    const std::string text = ErrorOf([&] { Write3DS(model, Path("pipe.3ds"), "A"); });
    EXPECT_NE(text.find("nothing reads from that pipe"), std::string::npos) << text;
    // The pipe still exists, and it has not been replaced by a regular file.
    EXPECT_TRUE(QFileInfo(Path("pipe.3ds")).exists());
    EXPECT_FALSE(QFileInfo(Path("pipe.3ds")).isFile());
    // A regular file in the same directory still exports, and it reads back as one triangle.
    Write3DS(model, Path("a.3ds"), "A");
    EXPECT_EQ(LoadModelFile(Path("a.3ds"))->TriangleCount(), 1u);
}

TEST(ModelExtent, ThePlacedExtentMeasuresWhatIsDrawn)
{
    Model3D model;
    // The translation of +10 in x and the Offset of -10 cancel, which leaves the corners where
    // they are given; the extent of 4 matches the corner (-4, 0, 0).
    model.AddPart({{{{1, 2, 3}, {-4, 0, 0}, {0, 0, 0}}}}, Matrix4::Translation(10, 0, 0));
    model.Offset = {-10, 0, 0};
    EXPECT_DOUBLE_EQ(model.PlacedExtent(), 4.0);
    EXPECT_DOUBLE_EQ(model.FittingExtent(), 4.0);
    // A measured point at distance 7 lifts the fitting extent above the 4 of the placed corners.
    model.MeasureExtent({7, 0, 0});
    EXPECT_DOUBLE_EQ(model.FittingExtent(), 7.0);
}

} // namespace
} // namespace lumora
