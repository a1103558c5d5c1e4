/*
 * Makes a project's thumbnail by opening the project and choosing a picture: a fresh render when
 * the project held a stereogram it can still render, otherwise its painted depth map. The picture
 * is scaled so its longer side has the requested size. It is encoded as PNG in memory and then
 * written whole to the output path.
 */
#include "project_thumbnail.h"

#include "common/file_access.h"
#include "common/lumora_error.h"
#include "common/random_generator.h"
#include "project/project.h"
#include "project/project_file.h"
#include "project/render_stereogram.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"
#include "tilemap/tile_random_source.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

namespace lumora::cli {

namespace {

// Every thumbnail render passes this same seed to the tile source.
constexpr uint32_t kThumbnailSeed = 1;

QImage RenderedStereogram(Project& project)
{
    RandomGenerator random;
    TileRandomSource tiles(random, kThumbnailSeed);
    RenderStereogram(project, tiles);
    // After rendering, the picture is read back from the project's afterburner.
    return project.Afterburner.Picture()->ToQImage();
}

// What the file manager shows: the stereogram when the project held one
// (and can be rendered again), otherwise the depth map as designed.
QImage ThumbnailPicture(Project& project)
{
    if (project.Rendered() && project.CanRender())
        return RenderedStereogram(project);
    return project.PaintWorkingDepthMap().ToQImage();
}

} // namespace

QSize ThumbnailSizeOf(const QSize& pictureSize, int size)
{
    // Example: a 1200×800 picture at size 256 has width ≥ height, giving 256 × round(800·256/1200)
    // = 256 × 171. The max with 1 keeps a very thin side at one pixel or more.
    const int longer = std::max(pictureSize.width(), pictureSize.height());
    const auto scaled = [longer, size](int side) {
        return std::max(1,
                        static_cast<int>(std::lround(static_cast<double>(side) * size / longer)));
    };
    if (pictureSize.width() >= pictureSize.height())
        return QSize(size, scaled(pictureSize.height()));
    return QSize(scaled(pictureSize.width()), size);
}

QImage ProjectThumbnail(const QString& projectPath, int size)
{
    Project project;
    OpenProject(project, projectPath, project.Depth.VorlageWidth, project.Depth.VorlageHeight);
    const QImage picture = ThumbnailPicture(project);
    // The target size already keeps the aspect ratio, so Qt is told to ignore it rather than fit
    // the image a second time.
    return picture.scaled(ThumbnailSizeOf(picture.size(), size), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

void WriteProjectThumbnail(const QString& projectPath, int size, const QString& outputPath)
{
    const QImage thumbnail = ProjectThumbnail(projectPath, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // If encoding fails, this throws before the output path is touched, so nothing is written.
    if (!buffer.open(QIODevice::WriteOnly) || !thumbnail.save(&buffer, "PNG"))
        throw LumoraError(
            QStringLiteral("cannot make the thumbnail %1").arg(outputPath).toStdString());
    // A file manager may hand a pipe or a device as the output: written
    // into, never replaced.
    WriteWholeFile(outputPath, bytes, FileRole{"thumbnail"});
}

} // namespace lumora::cli
