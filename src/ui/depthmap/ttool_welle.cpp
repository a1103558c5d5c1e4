/*
 * Builds the wave dialog on PicturedObjectDialog with six fixed rows: a heading, two grey bounds,
 * a direction, a wave count and a phase shift. It maps them to and from a Tool_dm_Wave. ExecuteNew
 * wraps Execute around a new object, and Execute hands the object to the base's RunOn.
 */
#include "ui/depthmap/ttool_welle.h"

#include "depthmap/tool_dm_wave.h"
#include "ui/widgets/lumo_grey_field.h"

#include <QSlider>
#include <QSpinBox>

namespace lumora {

TTool_Welle::TTool_Welle(QWidget* parent)
    : PicturedObjectDialog(QStringLiteral("Tool_Welle"), QStringLiteral("Welle"),
                           QString::fromLatin1(kHelpPage), parent)
{
    // Rows are numbered directly, 0 to 5, so each caption shares its row with its control.
    AddHeading(0, QStringLiteral("EbenenBereichLabel"), QStringLiteral("Ebenen Bereich:"));
    AddCaption(1, QStringLiteral("Grenze1Label"), QStringLiteral("Grenze 1:"));
    bound1_ = AddGreyRow(1, QStringLiteral("Grenze1"));
    AddCaption(2, QStringLiteral("Grenze2Label"), QStringLiteral("Grenze 2:"));
    bound2_ = AddGreyRow(2, QStringLiteral("Grenze2"));
    AddCaption(3, QStringLiteral("RichtungLabel"), QStringLiteral("Richtung:"));
    // The direction and phase sliders both run 0..360 degrees and are stored unchanged.
    angle_ = AddSliderRow(3, QStringLiteral("Richtung"), 0, 360);
    AddUnit(3, QStringLiteral("RichtungUnitLabel"), QStringLiteral("°"));
    AddCaption(4, QStringLiteral("AnzahlLabel"), QStringLiteral("Anzahl der Wellen:"));
    // The count starts at 1, so the dialog never stores a wave count of zero.
    count_ = AddSliderRow(4, QStringLiteral("Anzahl"), 1, 30);
    AddCaption(5, QStringLiteral("VerschiebenLabel"), QStringLiteral("Verschieben:"));
    phase_ = AddSliderRow(5, QStringLiteral("Verschieben"), 0, 360);
    AddUnit(5, QStringLiteral("VerschiebenUnitLabel"), QStringLiteral("°"));
    FinishLayout();
}

std::unique_ptr<Tool_dm_Wave> TTool_Welle::ExecuteNew(const IntRect& rect)
{
    // The object gets Id 0 and the rectangle's place and size; on cancel it is destroyed here and
    // null is returned.
    auto object = std::make_unique<Tool_dm_Wave>(0, rect.Left, rect.Top, rect.Width, rect.Height);
    if (!Execute(*object))
        return nullptr;
    return object;
}

bool TTool_Welle::Execute(Tool_dm_Wave& object)
{
    return RunOn(object);
}

void TTool_Welle::LoadValues(const Tool_dm& object)
{
    // The cast is unchecked, so the object must be the wave this dialog was run on.
    const auto& g = static_cast<const Tool_dm_Wave&>(object);
    bound1_->SetValue(g.Bound1);
    bound2_->SetValue(g.Bound2);
    angle_.Edit->setValue(g.Angle);
    count_.Edit->setValue(g.WaveCount);
    phase_.Edit->setValue(g.Phase);
}

void TTool_Welle::StoreValues(Tool_dm& object) const
{
    auto& g = static_cast<Tool_dm_Wave&>(object);
    // The grey values are narrowed to a byte for the object's fields.
    g.Bound1 = static_cast<uint8_t>(bound1_->Value());
    g.Bound2 = static_cast<uint8_t>(bound2_->Value());
    g.Angle = angle_.Edit->value();
    g.WaveCount = count_.Edit->value();
    g.Phase = phase_.Edit->value();
}

} // namespace lumora
