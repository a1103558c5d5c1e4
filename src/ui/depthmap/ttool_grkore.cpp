/*
 * Builds the concentric rectangle gradient dialog by adding two percentage slider rows, tip size
 * and roundness, to the GradientDialog base. It maps them and the two depths to and from a
 * Tool_dm_Gradient_Radial_Rectangle. ExecuteNew wraps Execute around a new object, and Execute
 * hands the object to the base's RunOn.
 */
#include "ui/depthmap/ttool_grkore.h"

#include "depthmap/tool_dm_gradient_radial_rectangle.h"

#include <QSlider>
#include <QSpinBox>

namespace lumora {

TTool_GrKoRe::TTool_GrKoRe(QWidget* parent)
    : GradientDialog(QStringLiteral("Tool_GrKoRe"), QStringLiteral("Gardient Konus Rechteck"),
                     QString::fromLatin1(kHelpPage), parent)
{
    int row = NextRow();
    AddCaption(row, QStringLiteral("SpitzeLabel"), QStringLiteral("Größe der Spitze:"));
    tip_ = AddSliderRow(row, QStringLiteral("Spitze"), 0, 100);
    AddUnit(row, QStringLiteral("SpitzeUnitLabel"), QStringLiteral("%"));
    // The roundness row goes directly below the tip row, one past the row NextRow gave.
    ++row;
    AddCaption(row, QStringLiteral("RoundnessLabel"), QStringLiteral("Roundness:"));
    roundness_ = AddSliderRow(row, QStringLiteral("Roundness"), 0, 100);
    AddUnit(row, QStringLiteral("RoundnessUnitLabel"), QStringLiteral("%"));
    FinishLayout();
}

std::unique_ptr<Tool_dm_Gradient_Radial_Rectangle> TTool_GrKoRe::ExecuteNew(const IntRect& rect)
{
    // The object gets Id 0 and the rectangle's place and size; on cancel it is destroyed here and
    // null is returned.
    auto object = std::make_unique<Tool_dm_Gradient_Radial_Rectangle>(0, rect.Left, rect.Top,
                                                                      rect.Width, rect.Height);
    if (!Execute(*object))
        return nullptr;
    return object;
}

bool TTool_GrKoRe::Execute(Tool_dm_Gradient_Radial_Rectangle& object)
{
    return RunOn(object);
}

void TTool_GrKoRe::LoadValues(const Tool_dm& object)
{
    // The cast is unchecked, so the object must be the rectangle gradient this dialog was run on.
    const auto& g = static_cast<const Tool_dm_Gradient_Radial_Rectangle&>(object);
    LoadDepths(g.StartDepth, g.EndDepth);
    tip_.Edit->setValue(g.TipSize);
    roundness_.Edit->setValue(g.Roundness);
}

void TTool_GrKoRe::StoreValues(Tool_dm& object) const
{
    auto& g = static_cast<Tool_dm_Gradient_Radial_Rectangle&>(object);
    StoreDepths(g.StartDepth, g.EndDepth);
    // Both sliders run 0..100, so narrowing them to uint8_t keeps their values.
    g.TipSize = static_cast<uint8_t>(tip_.Edit->value());
    g.Roundness = static_cast<uint8_t>(roundness_.Edit->value());
}

} // namespace lumora
