/*
 * Exports a model's triangles, each moved by the model offset and its part's placement, either as
 * DXF text or as a 3D Studio file. ToDXF returns the text directly. Write3DS merges shared corners
 * into one point list, builds a one-mesh lib3ds file, has lib3ds write it through
 * MemoryWriteStream into a byte buffer, then saves that buffer with WriteWholeFile.
 * ForEachPlacedTriangle is the one path by which both exporters see the geometry.
 */
#include "models/model_writers.h"

#include "common/file_access.h"
#include "common/lumora_error.h"

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace lumora {

namespace {

// A lib3ds stream into memory; the writer seeks back to patch chunk
// lengths, so the buffer is written at the position, not appended.
struct MemoryWriteStream
{
    // Bytes written so far; a seek past the end followed by a write leaves the gap zero-filled,
    // since resize value-initialises the new chars.
    std::vector<char> bytes;
    // Next write position; Seek keeps it at zero or above.
    long pos = 0;

    // Answers LIB3DS_FALSE on every call.
    static Lib3dsBool Error(void*) { return LIB3DS_FALSE; }
    static long Seek(void* self, long offset, Lib3dsIoSeek origin)
    {
        auto* s = static_cast<MemoryWriteStream*>(self);
        const long size = static_cast<long>(s->bytes.size());
        // Offsets count from the start, the current position or the end. A target before byte 0 is
        // refused with -1 and leaves pos unchanged: size 100, pos 40, SEEK_CUR -50 gives -10 and
        // is refused.
        const long base = origin == LIB3DS_SEEK_SET ? 0 : origin == LIB3DS_SEEK_CUR ? s->pos : size;
        if (base + offset < 0)
            return -1;
        s->pos = base + offset;
        return 0;
    }
    static long Tell(void* self) { return static_cast<MemoryWriteStream*>(self)->pos; }
    // Nothing is ever read back; the stream only serves writing.
    static size_t Read(void*, void*, size_t) { return 0; }
    static size_t Write(void* self, const void* buffer, size_t size)
    {
        auto* s = static_cast<MemoryWriteStream*>(self);
        // Overwrites at pos and grows the buffer only as far as the write reaches: a 4-byte length
        // patched at pos 2 of a 100-byte buffer leaves the size at 100.
        const auto end = static_cast<size_t>(s->pos) + size;
        if (end > s->bytes.size())
            s->bytes.resize(end);
        std::memcpy(s->bytes.data() + s->pos, buffer, size);
        s->pos = static_cast<long>(end);
        return size;
    }
};

// Lets unique_ptr release the lib3ds stream with lib3ds_io_free on every exit, including the
// throws in Write3DS.
struct IoDeleter
{
    void operator()(Lib3dsIo* io) const { lib3ds_io_free(io); }
};

template <typename F> void ForEachPlacedTriangle(const Model3D& model, F&& visit)
{
    // The model offset and each part's placement are combined into one matrix per part, so each
    // vertex is transformed only once.
    const Matrix4 offset = Matrix4::Translation(model.Offset.x, model.Offset.y, model.Offset.z);
    for (const ModelPart& part : model.Parts) {
        // Parts without a triangle list contribute nothing.
        if (!part.Triangles)
            continue;
        const Matrix4 m = part.Placement * offset;
        for (const Triangle& t : *part.Triangles)
            visit(Triangle{{m.Transform(t.v[0]), m.Transform(t.v[1]), m.Transform(t.v[2])}});
    }
}

QByteArray Number(float v)
{
    // Fixed notation with six decimals and "." as separator: 1.5 becomes 1.500000, never an
    // exponent form.
    return QByteArray::number(double(v), 'f', 6);
}

struct FileDeleter
{
    void operator()(Lib3dsFile* f) const { lib3ds_file_free(f); }
};

} // namespace

QByteArray ToDXF(const Model3D& model)
{
    // One ENTITIES section; every triangle becomes a 3DFACE on layer 0.
    QByteArray out = "  0\nSECTION\n  2\nENTITIES\n";
    ForEachPlacedTriangle(model, [&](const Triangle& t) {
        out += "  0\n3DFACE\n  8\n0\n";
        for (int corner = 0; corner < 4; ++corner) {
            // A 3DFACE has four corners; the fourth repeats the third, which is how a triangle is
            // written.
            const Vec3& v = t.v[std::min(corner, 2)];
            const float xyz[3] = {v.x, v.y, v.z};
            // Group codes are 10 + corner for x, 20 + corner for y and 30 + corner for z, so the y
            // of corner 3 goes under code 23.
            for (int axis = 0; axis < 3; ++axis)
                out += " " + QByteArray::number((axis + 1) * 10 + corner) + "\n" +
                       Number(xyz[axis]) + "\n";
        }
    });
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

void Write3DS(const Model3D& model, const QString& fileName, const QString& meshName)
{
    std::vector<Vec3> points;
    std::vector<std::array<uint32_t, 3>> faces;
    // Keyed by exact coordinates, so a corner shared by several triangles becomes one point;
    // corners differing in any bit stay separate.
    std::map<std::array<float, 3>, uint32_t> index;
    ForEachPlacedTriangle(model, [&](const Triangle& t) {
        std::array<uint32_t, 3> face{};
        for (int c = 0; c < 3; ++c) {
            const std::array<float, 3> key{t.v[c].x, t.v[c].y, t.v[c].z};
            // emplace keeps the first index for a key, so later uses of the same corner reuse that
            // point.
            auto [it, added] = index.emplace(key, uint32_t(points.size()));
            if (added)
                points.push_back(t.v[c]);
            face[size_t(c)] = it->second;
        }
        faces.push_back(face);
    });
    // Faces hold Lib3dsWord indices, so neither count may exceed 65535; the check comes before any
    // lib3ds object exists.
    if (points.size() > 65535 || faces.size() > 65535)
        throw LumoraError("A 3D Studio mesh holds at most 65535 vertices and faces");

    std::unique_ptr<Lib3dsFile, FileDeleter> file(lib3ds_file_new());
    // The mesh name is cut to its first ten characters and converted to Latin-1.
    Lib3dsMesh* mesh = lib3ds_mesh_new(meshName.left(10).toLatin1().constData());
    lib3ds_matrix_identity(mesh->matrix);
    lib3ds_mesh_new_point_list(mesh, Lib3dsDword(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        mesh->pointL[i].pos[0] = points[i].x;
        mesh->pointL[i].pos[1] = points[i].y;
        mesh->pointL[i].pos[2] = points[i].z;
    }
    lib3ds_mesh_new_face_list(mesh, Lib3dsDword(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            mesh->faceL[i].points[c] = Lib3dsWord(faces[i][size_t(c)]);
        // Every face goes into smoothing group 1.
        mesh->faceL[i].smoothing = 1;
    }
    lib3ds_file_insert_mesh(file.get(), mesh);

    // Made in memory, then saved as every file is: a failed write leaves
    // the previous file, a device or a pipe is written into.
    MemoryWriteStream stream;
    std::unique_ptr<Lib3dsIo, IoDeleter> io(lib3ds_io_new(
        &stream, &MemoryWriteStream::Error, &MemoryWriteStream::Seek, &MemoryWriteStream::Tell,
        &MemoryWriteStream::Read, &MemoryWriteStream::Write));
    // Failing to create the stream or to build the chunks in memory is reported with the file name
    // as given.
    if (!io || !lib3ds_file_write(file.get(), io.get()))
        throw LumoraError("Cannot write \"" + fileName.toStdString() + "\"");
    try {
        WriteWholeFile(fileName, QByteArray(stream.bytes.data(), qsizetype(stream.bytes.size())),
                       FileRole{"model file"});
    } catch (const FileAccessError& error) {
        // A failure of the save itself names the full path and the file layer's reason.
        throw LumoraError("Cannot write \"" + FullPathOf(fileName) + "\": " + error.Reason());
    }
}

} // namespace lumora
