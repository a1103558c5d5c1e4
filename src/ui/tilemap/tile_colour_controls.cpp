/*
 * Edits one colour as a swatch button followed by three 0–255 spin boxes for red, green and blue.
 * Every spin-box change repaints the swatch from the three values. Only a change the user makes,
 * by typing or through the colour dialog opened by the swatch, is reported through the change
 * callback. SetValue loads a colour under the loading_ flag so that loading never reports.
 */
#include "ui/tilemap/tile_colour_controls.h"

#include "ui/widgets/colour_value.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace lumora {

namespace {
constexpr int kSwatchSide = 22;

// Red goes in the low byte, green in the second and blue in the third; for example (255, 128, 0)
// packs to 0x0080FF.
Colour ColourOf(int red, int green, int blue)
{
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
           (static_cast<Colour>(blue) << 16);
}
} // namespace

TileColourControls::TileColourControls(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Controls"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    swatch_ = new QPushButton(this);
    swatch_->setObjectName(name + QStringLiteral("Farbe"));
    swatch_->setFixedSize(kSwatchSide, kSwatchSide);
    row->addWidget(swatch_);
    red_ = AddChannel(name + QStringLiteral("Rot"), QStringLiteral("R:"));
    green_ = AddChannel(name + QStringLiteral("Gruen"), QStringLiteral("G:"));
    blue_ = AddChannel(name + QStringLiteral("Blau"), QStringLiteral("B:"));
    row->addStretch(1);
    connect(swatch_, &QPushButton::clicked, this, [this] { ChooseColour(); });
    ShowSwatch();
}

QSpinBox* TileColourControls::AddChannel(const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name + QStringLiteral("Label"));
    auto* field = new QSpinBox(this);
    field->setObjectName(name);
    field->setRange(0, 255);
    // layout() is the row created in the constructor, so AddChannel must only run after that row
    // exists; each label and field is appended after the swatch.
    layout()->addWidget(label);
    layout()->addWidget(field);
    // The handler also fires for programmatic setValue calls; loading_ is what keeps SetValue's
    // updates from being reported.
    connect(field, &QSpinBox::valueChanged, this, [this] {
        ShowSwatch();
        if (!loading_)
            ReportChange();
    });
    return field;
}

Colour TileColourControls::Value() const
{
    return ColourOf(red_->value(), green_->value(), blue_->value());
}

void TileColourControls::SetValue(Colour colour)
{
    // The flag covers all three setValue calls, and the unpacking uses the same byte order as
    // ColourOf. A channel whose value does not change emits nothing, so the final ShowSwatch still
    // refreshes the swatch.
    loading_ = true;
    red_->setValue(static_cast<int>(colour & 0xFF));
    green_->setValue(static_cast<int>((colour >> 8) & 0xFF));
    blue_->setValue(static_cast<int>((colour >> 16) & 0xFF));
    loading_ = false;
    ShowSwatch();
}

void TileColourControls::ChooseColour()
{
    const QColor chosen = QColorDialog::getColor(ToQColor(Value()), this, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour, which leaves the value unchanged and reports
    // nothing.
    if (!chosen.isValid())
        return;
    SetValue(ColourOf(chosen.red(), chosen.green(), chosen.blue()));
    // SetValue suppressed the per-channel reports, so the dialog choice is reported exactly once,
    // even if the chosen colour equals the old one.
    ReportChange();
}

void TileColourControls::ShowSwatch()
{
    // QColor::name() gives the "#rrggbb" form that the style sheet expects.
    swatch_->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                               .arg(ToQColor(Value()).name()));
}

void TileColourControls::ReportChange()
{
    if (onChanged_)
        onChanged_();
}

} // namespace lumora
