/*
 * Builds the half-elliptical gradient dialog by adding one angle list of five entries to the
 * GradientDialog base. It maps that list and the two depths to and from a
 * Tool_dm_Gradient_Ellipse. The list row and the stored angle are tied by a factor of 90.
 * ExecuteNew wraps Execute around a new object.
 */
#include "ui/depthmap/ttool_grtrel.h"

#include "depthmap/tool_dm_gradient_ellipse.h"

#include <QComboBox>

namespace lumora {

TTool_GrTrEl::TTool_GrTrEl(QWidget* parent)
    : GradientDialog(QStringLiteral("Tool_GrTrEl"), QStringLiteral("Gardient Treppe  Ellipse"),
                     QString::fromLatin1(kHelpPage), parent)
{
    const int row = NextRow();
    AddCaption(row, QStringLiteral("WinkelLabel"), QStringLiteral("Winkel:"));
    // The entries step by 90 degrees, so a row index times 90 is the angle.
    angle_ = AddChoiceRow(row, QStringLiteral("WinkelList"),
                          {QStringLiteral("0 °"), QStringLiteral("90 °"), QStringLiteral("180 °"),
                           QStringLiteral("270 °"), QStringLiteral("360 °")});
    FinishLayout();
}

std::unique_ptr<Tool_dm_Gradient_Ellipse> TTool_GrTrEl::ExecuteNew(const IntRect& rect)
{
    auto object =
        std::make_unique<Tool_dm_Gradient_Ellipse>(0, rect.Left, rect.Top, rect.Width, rect.Height);
    if (!Execute(*object))
        return nullptr;
    return object;
}

bool TTool_GrTrEl::Execute(Tool_dm_Gradient_Ellipse& object)
{
    return RunOn(object);
}

void TTool_GrTrEl::LoadValues(const Tool_dm& object)
{
    const auto& g = static_cast<const Tool_dm_Gradient_Ellipse&>(object);
    LoadDepths(g.StartDepth, g.EndDepth);
    // 180 shows as row 2; 45, 450 or -90 match no entry and show no row (-1).
    angle_->setCurrentIndex(g.Angle % 90 == 0 && g.Angle >= 0 && g.Angle <= 360 ? g.Angle / 90
                                                                                : -1);
}

void TTool_GrTrEl::StoreValues(Tool_dm& object) const
{
    auto& g = static_cast<Tool_dm_Gradient_Ellipse&>(object);
    StoreDepths(g.StartDepth, g.EndDepth);
    // With no row chosen, the stored angle is kept, so a loaded 45 stays 45 unless the user picks
    // an entry.
    if (angle_->currentIndex() >= 0)
        g.Angle = angle_->currentIndex() * 90;
}

} // namespace lumora
