/*
 * Builds the 3D model and 3D text objects. Each sets up a Scene3D, renders it once with
 * Paint_final into a pixel-engine picture that the new object's constructor receives, and then
 * copies the scene's view settings into the object through Finish. The scale of a model scene
 * comes from the model's fitting extent. The scale, position, font and extrusion of a text scene
 * are fixed values.
 */
#include "models/model_object_factory.h"

#include "common/lumora_error.h"
#include "depthmap/depth_kinds.h"
#include "models/model_readers.h"
#include "models/scene_3d.h"
#include "rendering/lumo_pixelengine256.h"

namespace lumora {

namespace {

template <typename T> void Finish(T& object, const Scene3D& scene, const IntRect& rect)
{
    // Shared by both object types; T must supply KindCode and every field set here.
    object.Name = DefaultNameKey(T::KindCode);
    object.Transparent = true;
    object.StartDepthPos = scene.View.StartDepthPosition();
    object.EndDepthPos = scene.View.EndDepthPosition();
    object.ScaleValue = scene.View.GetScaleValue();
    object.ViewMatrix = scene.View.ModelMatrix;
    object.SetSize(rect.Width, rect.Height, true);
}

} // namespace

std::unique_ptr<Tool_dm_3d_model> MakeModelObject(const QString& fileName, int32_t id,
                                                  const IntRect& rect)
{
    std::optional<Model3D> model = LoadModelFile(fileName);
    // LoadModelFile returns nullopt for an unknown suffix, and ParseDXF returns it for a file
    // without "3DFACE". Errors from reading or parsing pass through unchanged.
    if (!model)
        throw LumoraError("\"" + fileName.toStdString() + "\" holds no 3D model");
    Scene3D scene;
    scene.Model = std::move(*model);
    // The 3D Studio reader measures no extent: the placed model is measured
    // then, so that it fills the view as the other formats do.
    const double extent = scene.Model.FittingExtent();
    // For example, an extent of 0.3 is below 0.5 and gives the scale 10; larger extents are
    // rounded first.
    scene.View.SetScaleValue(extent >= 0.5 ? double(Round(extent)) : 10.0);
    const auto picture = ToPixelEngine(scene.Paint_final());
    auto object = std::make_unique<Tool_dm_3d_model>(id, rect.Left, rect.Top, rect.Width,
                                                     rect.Height, picture.get());
    object->ModelFileName = fileName;
    Finish(*object, scene, rect);
    return object;
}

std::unique_ptr<Tool_dm_3d_text> MakeTextObject(const QString& text, int32_t id,
                                                const IntRect& rect, const QString& fontName)
{
    Scene3D scene;
    scene.ShowText = true;
    scene.View.SetScaleValue(0.7);
    // Both factors are translations, so together they move the text by -0.95 in x and -0.2 in y.
    scene.View.ModelMatrix = Matrix4::Translation(-0.95f, 0, 0) * Matrix4::Translation(0, -0.2f, 0);
    scene.Font.FontName = fontName;
    scene.SetExtrusionPosition(50);
    scene.Text_laden(text);
    const auto picture = ToPixelEngine(scene.Paint_final());
    auto object = std::make_unique<Tool_dm_3d_text>(id, rect.Left, rect.Top, rect.Width,
                                                    rect.Height, picture.get());
    object->Text = text;
    object->FontName = fontName;
    // This is read back from the scene rather than copied from the 50 set above, so the object
    // holds the value the scene keeps.
    object->Extrusion = scene.ExtrusionPosition();
    Finish(*object, scene, rect);
    return object;
}

} // namespace lumora
