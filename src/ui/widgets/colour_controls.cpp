/*
 * Builds a row of a clickable colour swatch and three spin boxes for red, green and blue, and
 * keeps them in step. The spin boxes hold the colour. Value packs them, and SetValue unpacks a
 * colour into them with loading_ set, so no change is reported. Every spin box change repaints the
 * swatch. Clicking the swatch runs the stored chooser, or a TColor_win dialog when none is set; a
 * chosen colour is loaded and then reported once through onChanged_.
 */
#include "ui/widgets/colour_controls.h"

#include "ui/colour/tcolor_win.h"
#include "ui/widgets/colour_value.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace lumora {

namespace {
// Side of the square swatch button, in pixels.
constexpr int kSwatchSide = 22;

Colour ColourOf(int red, int green, int blue)
{
    return ColourFromQColor(QColor(red, green, blue));
}
} // namespace

ColourControls::ColourControls(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Controls"));
    // The row layout is installed on this widget here, and AddChannel later reaches it through
    // layout(), so the channels can only be added after this line.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    swatch_ = new QPushButton(this);
    swatch_->setObjectName(name + QStringLiteral("Farbe"));
    swatch_->setFixedSize(kSwatchSide, kSwatchSide);
    row->addWidget(swatch_);
    red_ = AddChannel(name + QStringLiteral("Rot"), QStringLiteral("R:"));
    green_ = AddChannel(name + QStringLiteral("Gruen"), QStringLiteral("G:"));
    blue_ = AddChannel(name + QStringLiteral("Blau"), QStringLiteral("B:"));
    // The stretch after the three channels keeps the swatch and fields packed to the left when the
    // row is wider than they need.
    row->addStretch(1);
    connect(swatch_, &QPushButton::clicked, this, [this] { ChooseColour(); });
    ShowSwatch();
}

QSpinBox* ColourControls::AddChannel(const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name + QStringLiteral("Label"));
    auto* field = new QSpinBox(this);
    field->setObjectName(name);
    // The spin box clamps any value outside 0..255, so each channel always fits in one byte.
    field->setRange(0, 255);
    layout()->addWidget(label);
    layout()->addWidget(field);
    connect(field, &QSpinBox::valueChanged, this, [this] {
        ShowSwatch();
        // During SetValue the swatch still repaints, but loading_ keeps the change from being
        // reported, so only edits by the user reach the callback.
        if (!loading_)
            ReportChange();
    });
    return field;
}

Colour ColourControls::Value() const
{
    return ColourOf(red_->value(), green_->value(), blue_->value());
}

void ColourControls::SetValue(Colour colour)
{
    loading_ = true;
    // The low byte is red, the next green, the next blue: 0x00336699 gives red 153, green 102 and
    // blue 51.
    red_->setValue(static_cast<int>(colour & 0xFF));
    green_->setValue(static_cast<int>((colour >> 8) & 0xFF));
    blue_->setValue(static_cast<int>((colour >> 16) & 0xFF));
    loading_ = false;
    // Repaints once more with all three channels set, whichever of them emitted a change while
    // loading.
    ShowSwatch();
}

void ColourControls::ChooseColour()
{
    std::optional<Colour> chosen;
    // A chooser set through SetChooser takes precedence over the built-in dialog; both start from
    // the colour now shown.
    if (chooser_) {
        chosen = chooser_(Value());
    } else {
        TColor_win chooser(this);
        chosen = chooser.Execute(Value());
    }
    // No colour means the choice was cancelled: the fields stay as they were and nothing is
    // reported.
    if (!chosen)
        return;
    SetValue(*chosen);
    // SetValue loads the colour without reporting, so the change is reported here exactly once
    // rather than once per channel.
    ReportChange();
}

void ColourControls::ShowSwatch()
{
    swatch_->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                               .arg(ToQColor(Value()).name()));
}

void ColourControls::ReportChange()
{
    if (onChanged_)
        onChanged_();
}

} // namespace lumora
