/*
 * Reads and writes the project file: a header (magic bytes, version byte, description text,
 * progress total), three int32 section offsets, the render options, then the depth, tile and
 * afterburner sections with the rendered flag between the last two. Saving writes zero
 * placeholders for the offsets and patches them once each section's start is known; reading checks
 * that each stored offset equals the reader's position when that section begins. Opening reads the
 * whole file into a freshly reset Project and turns every format error into
 * DamagedProjectFileError. Only after the whole read succeeds does it move the loaded parts into
 * the current project. ProgressScope shows one progress window per operation and closes it on
 * every exit.
 */
#include "project/project_file.h"

#include "project/composer_size.h"
#include "project/project.h"
#include "project/render_options_record.h"
#include "stream/project_stream_reader.h"
#include "stream/project_stream_writer.h"

#include "common/file_access.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace lumora {

namespace {

// The fixed steps of the progress besides one per object: the composer
// size, the background depth, the two switches and the three counts.
constexpr int32_t kFixedProgressSteps = 7;
// The smallest depth entry: a kind code and the base record's first field.
constexpr size_t kMinDepthEntryBytes = 8;
// Offsets are int32 values: a larger file cannot be one this program wrote.
constexpr qint64 kMaxProjectFileBytes = std::numeric_limits<int32_t>::max();
// All the pictures the depth objects of one file keep, together (2 G
// pixels): each is limited on its own, but a few hundred bytes of records
// can ask for many of them.
constexpr int64_t kMaxDepthPicturePixels = int64_t(1) << 31;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Only the last path component goes into the error messages; the full path is kept in the error
// object.
QString FileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Shows the progress window for the operation and closes it however the
// operation ends.
class ProgressScope
{
public:
    explicit ProgressScope(ProjectFileProgress* progress) : progress_(progress) {}
    // CloseProgress is called only if Show actually opened the window, so a read that fails before
    // its total is known closes nothing.
    ~ProgressScope()
    {
        if (progress_ && shown_)
            progress_->CloseProgress();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    // When reading, the maximum comes from the file, so a negative stored total is shown as 0.
    void Show(ProjectFileProgress::Operation operation, int32_t maximum)
    {
        if (!progress_)
            return;
        progress_->ShowProgress(operation, std::max(maximum, 0));
        shown_ = true;
    }
    void Advance() const
    {
        if (progress_)
            progress_->IncPosition();
    }

private:
    ProjectFileProgress* progress_;
    bool shown_ = false;
};

// For example, 3 depth objects, 2 tiles and 1 afterburner object give 3 + 2 + 1 + 7 = 13. The
// total is stored in the header and reused as the maximum when the file is opened.
int32_t ProgressTotal(const Project& project)
{
    return project.Depth.Count() + project.Tiles.Count() + project.Afterburner.Count() +
           kFixedProgressSteps;
}

// ReadProjectBytes reads these four fields in the same order.
void WriteHeader(ProjectStreamWriter& stream, int32_t progressTotal)
{
    stream.WriteBytes(
        std::span(reinterpret_cast<const uint8_t*>(kProjectFileMagic), kProjectFileMagicSize));
    stream.WriteByte(kProjectFileVersion);
    stream.WriteText(QString::fromLatin1(kProjectFileDescription));
    stream.WriteInt32(progressTotal);
}

// The field order must match ReadBody exactly. Each object is preceded by its Kind code, which the
// reader hands to Kinds.Read to pick the object type.
void WriteDepthSection(ProjectStreamWriter& stream, const Project& project,
                       const ProgressScope& progress)
{
    const DepthObjects& depth = project.Depth;
    stream.WriteInt32(depth.VorlageWidth);
    stream.WriteInt32(depth.VorlageHeight);
    progress.Advance();
    stream.WriteByte(depth.BackgroundDepth);
    progress.Advance();
    stream.WriteBool(project.ScaleObjects);
    progress.Advance();
    stream.WriteBool(project.AspectLink);
    progress.Advance();
    stream.WriteInt32(depth.Count());
    progress.Advance();
    for (const auto& object : depth.Items()) {
        stream.WriteInt32(object->Kind);
        object->SaveToStream(stream);
        progress.Advance();
    }
}

void CheckSectionOffset(const ProjectStreamReader& stream, int32_t stored, const char* what)
{
    // A negative value is refused before the cast, so it cannot wrap to a huge size_t. For
    // example, a stored 120 passes only when the reader is at byte 120.
    if (stored < 0 || static_cast<size_t>(stored) != stream.Position())
        throw LumoraError(std::string("The section offset of the ") + what +
                          " does not match the data: the file is damaged.");
}

int32_t ReadComposerDimension(ProjectStreamReader& stream, const char* what)
{
    const int32_t value = stream.ReadInt32();
    // The editor's range: anything else cannot have been saved.
    if (value < 1 || value > 100000)
        throw LumoraError(std::string("The depth map's ") + what + " of " + std::to_string(value) +
                          " pixels is out of range: the file is damaged.");
    return value;
}

void ReadDepthObjects(ProjectStreamReader& stream, DepthObjects& depth,
                      const ProgressScope& progress)
{
    const int32_t count = stream.ReadInt32();
    // Each entry takes at least 8 bytes, so with 800 bytes left at most 100 objects can fit. A
    // larger count is refused before the loop starts.
    if (count < 0 || static_cast<size_t>(count) > stream.Remaining() / kMinDepthEntryBytes)
        throw LumoraError("The depth section counts " + std::to_string(count) +
                          " objects, more than the file holds.");
    progress.Advance();
    // Ids must be positive and unique within the file; insert().second is false for a repeat.
    std::unordered_set<int32_t> ids;
    // This is summed in int64 and checked after each object, so the refusal names the first object
    // that crosses the limit.
    int64_t picturePixels = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = stream.ReadInt32();
        std::unique_ptr<Tool_dm> object = depth.Kinds.Read(kind, stream);
        if (!object)
            throw LumoraError("Depth object " + std::to_string(i + 1) + " has the unknown kind " +
                              std::to_string(kind) + ".");
        if (object->Id < 1 || !ids.insert(object->Id).second)
            throw LumoraError("Depth object " + std::to_string(i + 1) + " carries the id " +
                              std::to_string(object->Id) + ", which is invalid or used twice.");
        picturePixels += object->HeldPicturePixels();
        if (picturePixels > kMaxDepthPicturePixels)
            throw LumoraError("The pictures of the depth objects up to object " +
                              std::to_string(i + 1) + " would take more than " +
                              std::to_string(kMaxDepthPicturePixels) + " pixels of memory.");
        depth.Append(std::move(object));
        progress.Advance();
    }
    // This runs once, after every object has been appended.
    depth.FinishLoading();
}

// Fields 4 to 17 of a version 1 file into the fresh project.
void ReadBody(ProjectStreamReader& stream, Project& project, ProgressScope& progress)
{
    // The stored progress total becomes the window's maximum.
    progress.Show(ProjectFileProgress::Operation::Opening, stream.ReadInt32());
    // The three offsets come before the render options but can only be checked once the reader
    // reaches each section.
    const int32_t offset1 = stream.ReadInt32();
    const int32_t offset2 = stream.ReadInt32();
    const int32_t offset3 = stream.ReadInt32();
    project.Options = ReadRenderOptions(stream);

    CheckSectionOffset(stream, offset1, "project section");
    DepthObjects& depth = project.Depth;
    depth.VorlageWidth = ReadComposerDimension(stream, "width");
    depth.VorlageHeight = ReadComposerDimension(stream, "height");
    // The editor holds a depth buffer of this size: one beyond what any
    // picture of the program may take is refused before it is allocated.
    CheckComposerPixels(depth.VorlageWidth, depth.VorlageHeight);
    progress.Advance();
    depth.BackgroundDepth = stream.ReadByte();
    progress.Advance();
    project.ScaleObjects = stream.ReadBool();
    progress.Advance();
    project.AspectLink = stream.ReadBool();
    progress.Advance();
    ReadDepthObjects(stream, depth, progress);

    CheckSectionOffset(stream, offset2, "tile section");
    project.Tiles.LoadFromStream(stream, [&progress] { progress.Advance(); });

    CheckSectionOffset(stream, offset3, "rendered flag");
    // The rendered flag sits between the tile and afterburner sections, as WriteProjectBytes
    // places it.
    const bool rendered = stream.ReadBool();
    project.Afterburner.LoadFromStream(stream, [&progress] { progress.Advance(); });
    // The afterburner must end exactly at the end of the data; any trailing bytes mark the file as
    // damaged.
    if (!stream.AtEnd())
        throw LumoraError(std::to_string(stream.Remaining()) +
                          " bytes follow the last afterburner object.");
    project.SetFlags(rendered, false, !depth.IsEmpty());
}

} // namespace

NotAProjectFileError::NotAProjectFileError(const QString& path)
    : LumoraError(Utf8("\"" + FileNameOf(path) + "\" is not a Lumora R2 project file.")),
      path_(path)
{
}

DamagedProjectFileError::DamagedProjectFileError(const QString& path, const QString& problem)
    : LumoraError(Utf8("\"" + FileNameOf(path) + "\" cannot be opened: " + problem)), path_(path),
      problem_(problem)
{
}

// Data shorter than the magic, including empty data, is not a project file.
bool IsProjectFile(std::span<const uint8_t> data)
{
    return data.size() >= static_cast<size_t>(kProjectFileMagicSize) &&
           std::memcmp(data.data(), kProjectFileMagic, kProjectFileMagicSize) == 0;
}

bool IsProjectFile(const QString& path)
{
    // Only the first kProjectFileMagicSize bytes are read; a shorter file fails the size test.
    const QByteArray start = ReadFileStart(path, kProjectFileMagicSize);
    return IsProjectFile(
        std::span(reinterpret_cast<const uint8_t*>(start.constData()), size_t(start.size())));
}

std::vector<uint8_t> WriteProjectBytes(Project& project, int32_t imageQuality,
                                       ProjectFileProgress* progressWindow)
{
    // Group expansion is stored and the objects renumbered before anything is written, so the file
    // carries the renumbered ids.
    project.Depth.StoreGroupExpansion();
    project.Depth.RenumberObjects();

    ProgressScope progress(progressWindow);
    // The total is computed before writing because the header stores it ahead of every section.
    const int32_t total = ProgressTotal(project);
    ProjectStreamWriter stream;
    WriteHeader(stream, total);
    progress.Show(ProjectFileProgress::Operation::Saving, total);

    // These are placeholders: each is patched below with the offset where its section begins.
    const size_t offset1 = stream.Position();
    stream.WriteInt32(0);
    const size_t offset2 = stream.Position();
    stream.WriteInt32(0);
    const size_t offset3 = stream.Position();
    stream.WriteInt32(0);
    WriteRenderOptions(stream, project.Options);

    // The patched offset is the depth section's start, right after the render options, which is
    // where ReadBody checks offset1.
    stream.PatchInt32(offset1, stream.CurrentOffset());
    WriteDepthSection(stream, project, progress);
    stream.PatchInt32(offset2, stream.CurrentOffset());
    project.Tiles.SaveToStream(stream, imageQuality, [&progress] { progress.Advance(); });
    stream.PatchInt32(offset3, stream.CurrentOffset());
    stream.WriteBool(project.Rendered());
    project.Afterburner.SaveToStream(stream, imageQuality, [&progress] { progress.Advance(); });
    // The offsets are int32: a project beyond 2 GiB cannot be stored.
    (void)stream.CurrentOffset();
    return stream.TakeData();
}

void SaveProject(Project& project, const QString& path, int32_t imageQuality,
                 ProjectFileProgress* progress)
{
    // The whole file is built in memory first, so an exception while serialising leaves the file
    // on disk untouched.
    const std::vector<uint8_t> bytes = WriteProjectBytes(project, imageQuality, progress);
    // A regular file is replaced only when everything was written; a device
    // or a pipe is written into.
    try {
        WriteWholeFile(path,
                       QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size())),
                       FileRole{"project file"});
    } catch (const FileAccessError& error) {
        // A FileAccessError is rethrown as a LumoraError that names the full path.
        throw LumoraError("The project cannot be saved as \"" + FullPathOf(path) +
                          "\": " + error.Problem());
    }
    // The path and modified state change only after a successful write.
    project.FilePath = path;
    project.SetModified(false);
}

ReadProjectResult ReadProjectBytes(std::span<const uint8_t> data, const QString& path,
                                   int32_t resetWidth, int32_t resetHeight,
                                   ProjectFileProgress* progressWindow)
{
    // This check runs outside the try block, so NotAProjectFileError reaches the caller without
    // being wrapped as damage.
    if (!IsProjectFile(data))
        throw NotAProjectFileError(path);
    ReadProjectResult result;
    result.Loaded = std::make_unique<Project>();
    Project& project = *result.Loaded;
    // The project is reset before reading, so a file of another version returns a reset project
    // with BodyRead not set.
    project.Reset(resetWidth, resetHeight);
    project.FilePath = path;

    ProjectStreamReader stream(data);
    // The magic was already checked by IsProjectFile; reading starts at the version byte.
    stream.Seek(kProjectFileMagicSize);
    ProgressScope progress(progressWindow);
    try {
        const uint8_t version = stream.ReadByte();
        if (version != kProjectFileVersion) {
            // Another version's body is not read: the project stays reset.
            (void)stream.ReadTextOrEmpty();
            return result;
        }
        (void)stream.ReadText();
        ReadBody(stream, project, progress);
    } catch (const NotAProjectFileError&) {
        // NotAProjectFileError is itself a LumoraError and must be caught first, or the next
        // handler would wrap it.
        throw;
    } catch (const LumoraError& e) {
        // Stream read errors and every check in ReadBody arrive here, and their message becomes
        // the problem text.
        throw DamagedProjectFileError(path, QString::fromStdString(e.what()));
    } catch (const std::bad_alloc&) {
        // A size read from the file can ask for a huge allocation, so running out of memory is
        // reported as a damaged file.
        throw DamagedProjectFileError(path, "The file needs more memory than is available.");
    }
    result.BodyRead = true;
    return result;
}

ReadProjectResult ReadProjectFile(const QString& path, int32_t resetWidth, int32_t resetHeight,
                                  ProjectFileProgress* progress)
{
    QByteArray bytes;
    try {
        // The cap is int32 max, because any offset beyond it could not have been written by
        // WriteProjectBytes.
        bytes = ReadWholeFile(path, kMaxProjectFileBytes, FileRole{"project file"});
    } catch (const FileAccessError& error) {
        throw LumoraError(Utf8("\"" + path + "\" ") + error.Problem());
    }
    return ReadProjectBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), path,
        resetWidth, resetHeight, progress);
}

// The objects are moved out of loaded, which is left without its depth objects, tiles and
// afterburner objects.
void AdoptLoadedProject(Project& current, Project& loaded, const QString& path)
{
    current.Options = loaded.Options;
    // The depth map is reset to the loaded size before the objects are appended; FinishLoading
    // runs after all of them.
    current.ResetDepthMap(loaded.Depth.VorlageWidth, loaded.Depth.VorlageHeight);
    current.Depth.BackgroundDepth = loaded.Depth.BackgroundDepth;
    current.ScaleObjects = loaded.ScaleObjects;
    current.AspectLink = loaded.AspectLink;
    for (auto& object : loaded.Depth.TakeAll())
        current.Depth.Append(std::move(object));
    current.Depth.FinishLoading();

    current.ResetTiles();
    current.Tiles.AppendLoaded(loaded.Tiles.TakeAll());
    current.ResetAfterburner();
    current.Afterburner.AppendLoaded(loaded.Afterburner.TakeAll());

    current.FilePath = path;
    // The depth flag is taken from current after the move, since loaded's depth is now empty.
    current.SetFlags(loaded.Rendered(), false, !current.Depth.IsEmpty());
}

bool OpenProject(Project& current, const QString& path, int32_t resetWidth, int32_t resetHeight,
                 ProjectFileProgress* progress)
{
    // If the read throws, current is untouched. BodyRead is not consulted, so a file of another
    // version replaces current with the reset project.
    ReadProjectResult result = ReadProjectFile(path, resetWidth, resetHeight, progress);
    // Rendered is read before AdoptLoadedProject takes the loaded parts.
    const bool rendered = result.Loaded->Rendered();
    AdoptLoadedProject(current, *result.Loaded, path);
    return rendered;
}

} // namespace lumora
