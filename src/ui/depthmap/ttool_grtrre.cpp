/*
 * Builds the linear gradient dialog by adding one angle slider of 0..360 degrees to the
 * GradientDialog base. It maps that slider and the two depths to and from a
 * Tool_dm_Gradient_Rectangle. ExecuteNew wraps Execute around a new object, and Execute hands the
 * object to RunOn.
 */
#include "ui/depthmap/ttool_grtrre.h"

#include "depthmap/tool_dm_gradient_rectangle.h"

#include <QSlider>
#include <QSpinBox>

namespace lumora {

TTool_GrTrRe::TTool_GrTrRe(QWidget* parent)
    : GradientDialog(QStringLiteral("Tool_GrTrRe"), QStringLiteral("Gardient Treppe  Rechteck"),
                     QString::fromLatin1(kHelpPage), parent)
{
    const int row = NextRow();
    AddCaption(row, QStringLiteral("WinkelLabel"), QStringLiteral("Winkel:"));
    // The degree value is stored unchanged as the object's Angle.
    angle_ = AddSliderRow(row, QStringLiteral("Winkel"), 0, 360);
    AddUnit(row, QStringLiteral("WinkelUnitLabel"), QStringLiteral("°"));
    FinishLayout();
}

std::unique_ptr<Tool_dm_Gradient_Rectangle> TTool_GrTrRe::ExecuteNew(const IntRect& rect)
{
    // The object gets Id 0 and the rectangle's place and size; on cancel it is destroyed here and
    // null is returned.
    auto object = std::make_unique<Tool_dm_Gradient_Rectangle>(0, rect.Left, rect.Top, rect.Width,
                                                               rect.Height);
    if (!Execute(*object))
        return nullptr;
    return object;
}

bool TTool_GrTrRe::Execute(Tool_dm_Gradient_Rectangle& object)
{
    return RunOn(object);
}

void TTool_GrTrRe::LoadValues(const Tool_dm& object)
{
    // The cast is unchecked, so the object must be the linear gradient this dialog was run on.
    const auto& g = static_cast<const Tool_dm_Gradient_Rectangle&>(object);
    LoadDepths(g.StartDepth, g.EndDepth);
    angle_.Edit->setValue(g.Angle);
}

void TTool_GrTrRe::StoreValues(Tool_dm& object) const
{
    auto& g = static_cast<Tool_dm_Gradient_Rectangle&>(object);
    StoreDepths(g.StartDepth, g.EndDepth);
    g.Angle = angle_.Edit->value();
}

} // namespace lumora
