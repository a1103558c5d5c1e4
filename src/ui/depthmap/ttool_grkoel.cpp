/*
 * Builds the concentric ellipse gradient dialog by adding one tip-size slider row, on the row
 * NextRow hands out, to the GradientDialog base. It maps that slider and the two depths to and
 * from a Tool_dm_Gradient_Radial_Ellipse. ExecuteNew wraps Execute around a new object, and
 * Execute hands the object to the base's RunOn.
 */
#include "ui/depthmap/ttool_grkoel.h"

#include "depthmap/tool_dm_gradient_radial_ellipse.h"

#include <QSlider>
#include <QSpinBox>

namespace lumora {

TTool_GrKoEl::TTool_GrKoEl(QWidget* parent)
    : GradientDialog(QStringLiteral("Tool_GrKoEl"), QStringLiteral("Gardient Konus Ellipse"),
                     QString::fromLatin1(kHelpPage), parent)
{
    const int row = NextRow();
    AddCaption(row, QStringLiteral("SpitzeLabel"), QStringLiteral("Größe der Spitze:"));
    // The 0..100 range keeps the value within uint8_t when StoreValues narrows it.
    tip_ = AddSliderRow(row, QStringLiteral("Spitze"), 0, 100);
    AddUnit(row, QStringLiteral("SpitzeUnitLabel"), QStringLiteral("%"));
    FinishLayout();
}

std::unique_ptr<Tool_dm_Gradient_Radial_Ellipse> TTool_GrKoEl::ExecuteNew(const IntRect& rect)
{
    // The object gets Id 0 and the rectangle's place and size; if Execute answers false, it is
    // destroyed here and null is returned.
    auto object = std::make_unique<Tool_dm_Gradient_Radial_Ellipse>(0, rect.Left, rect.Top,
                                                                    rect.Width, rect.Height);
    if (!Execute(*object))
        return nullptr;
    return object;
}

bool TTool_GrKoEl::Execute(Tool_dm_Gradient_Radial_Ellipse& object)
{
    return RunOn(object);
}

void TTool_GrKoEl::LoadValues(const Tool_dm& object)
{
    // The cast is unchecked, so the object must be the ellipse gradient this dialog was run on.
    const auto& g = static_cast<const Tool_dm_Gradient_Radial_Ellipse&>(object);
    LoadDepths(g.StartDepth, g.EndDepth);
    tip_.Edit->setValue(g.TipSize);
}

void TTool_GrKoEl::StoreValues(Tool_dm& object) const
{
    auto& g = static_cast<Tool_dm_Gradient_Radial_Ellipse&>(object);
    StoreDepths(g.StartDepth, g.EndDepth);
    // Narrowed to a byte for storage; the slider's 0..100 range fits.
    g.TipSize = static_cast<uint8_t>(tip_.Edit->value());
}

} // namespace lumora
