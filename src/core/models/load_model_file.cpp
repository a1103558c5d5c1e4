/*
 * Chooses a model reader by the lowercased suffix of the file name, reads the whole file, parses
 * it and checks the result before returning it. A suffix outside the five known ones gives no
 * model rather than an error. Any LumoraError raised while parsing or checking is thrown again
 * with the file's full path in front, and a ModelTextError also puts its line number into the
 * message. The check refuses models with no triangles, or with a coordinate, offset or placement
 * entry that is not finite.
 */
#include "models/model_readers.h"

#include "common/file_access.h"
#include "common/lumora_error.h"
#include "models/model_text.h"

#include <QFileInfo>

#include <cmath>

namespace lumora {

namespace {

bool IsFinite(const Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A model that would draw nothing, or draw from coordinates that are no
// numbers, is refused rather than rendered as an empty picture.
void CheckModelIsUsable(const Model3D& model)
{
    // Empty counts the triangles of every part, so a model whose parts all hold null or empty
    // lists is refused here.
    if (model.Empty())
        throw LumoraError("it holds no 3D model: no triangle could be read from it.");
    if (!IsFinite(model.Offset))
        throw LumoraError("its coordinates are no numbers.");
    for (const ModelPart& part : model.Parts) {
        // The placement is checked even for a part without triangles, which is only skipped after
        // this loop.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (!std::isfinite(part.Placement.m[r][c]))
                    throw LumoraError("a placement of its keyframes is no number.");
        if (!part.Triangles)
            continue;
        for (const Triangle& t : *part.Triangles)
            for (const Vec3& corner : t.v)
                if (!IsFinite(corner))
                    throw LumoraError("a coordinate of its triangles is no number.");
    }
}

bool IsModelExtension(const QString& extension)
{
    return extension == "dxf" || extension == "3ds" || extension == "asc" || extension == "rpl" ||
           extension == "l3m";
}

// Only called after IsModelExtension, so the final fall-through case means the suffix is "l3m".
std::optional<Model3D> ParseByExtension(const QString& extension, std::string_view bytes,
                                        ModelLoadProgress* progress)
{
    if (extension == "dxf")
        return ParseDXF(bytes, progress);
    if (extension == "3ds")
        return Parse3DS(bytes, progress);
    if (extension == "asc")
        return ParseASC(bytes, progress);
    if (extension == "rpl")
        return ParseRPL(bytes, progress);
    return ParseL3M(bytes, progress);
}

} // namespace

std::optional<Model3D> LoadModelFile(const QString& fileName, ModelLoadProgress* progress)
{
    // The suffix is the text after the last dot, so "Scene.Tar.ASC" gives "asc".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!IsModelExtension(extension))
        return std::nullopt;
    // Reading the file raises its own error naming it; what the readers
    // find wrong with the content gets the file's name in front here.
    const std::string bytes = ReadModelFile(fileName);
    std::optional<Model3D> model;
    try {
        model = ParseByExtension(extension, bytes, progress);
        // A reader that finds no model returns nullopt, which skips the check and is handed back
        // unchanged.
        if (model)
            CheckModelIsUsable(*model);
    } catch (const ModelTextError& error) {
        throw LumoraError("The model file \"" + FullPathOf(fileName) + "\" cannot be used: line " +
                          std::to_string(error.Line()) + ": " + error.what());
    } catch (const LumoraError& error) {
        throw LumoraError("The model file \"" + FullPathOf(fileName) +
                          "\" cannot be used: " + error.what());
    }
    return model;
}

QString ModelFileFilter()
{
    // Entries are separated by ";;", each a name followed by its patterns in parentheses; the
    // first entry offers all five suffixes.
    return QStringLiteral("Alle 3D Dateien (*.*) (*.3ds *.dxf *.asc *.rpl *.l3m);;"
                          "3D Studio Modell (*.3ds) (*.3ds);;"
                          "AutoCAD (*.dxf) (*.dxf);;"
                          "3D Studio ASCII (*.asc) (*.asc);;"
                          "Real 3D (*.rpl) (*.rpl);;"
                          "Lumora Modell (*.l3m) (*.l3m)");
}

} // namespace lumora
