/*
 * Builds the spot dialog: width, height, shape, inner and border colour, border size, position and
 * margin. Each control writes into the working Tool_ab_spot and calls Changed(). The integer spin
 * boxes share the numberInto helper, which ties one box to one int32_t member of the spot.
 * LoadControls fills the controls back from the spot, and shows the stored colours masked to their
 * low 24 bits.
 */
#include "ui/afterburner/tafbu_spot.h"

#include "afterburner/tool_ab_spot.h"

#include <QAbstractButton>
#include <QSpinBox>

namespace lumora {

namespace {
using Spot = Tool_ab_spot;
} // namespace

TAfBu_Spot::TAfBu_Spot(QWidget* parent)
    : AfBuDialog(QStringLiteral("AfBu_Spot"), QStringLiteral("Spot"),
                 QString::fromLatin1(kHelpPage), parent)
{
    // Taking a pointer to member lets one lambda serve every integer field. The inner handler
    // skips its write while Loading() is true.
    auto numberInto = [this](QSpinBox* field, int32_t Spot::*member) {
        connect(field, &QSpinBox::valueChanged, this, [this, member](int value) {
            if (Loading())
                return;
            WorkingAs<Spot>().*member = value;
            Changed();
        });
    };
    // Width and height are given a range starting at 1, while the border size and margin below
    // start at 0.
    width_ = AddNumber(0, QStringLiteral("Width"), QStringLiteral("Width:"), 1, Spot::kMaxSpotSize);
    numberInto(width_, &Spot::SpotWidth);
    height_ =
        AddNumber(1, QStringLiteral("Height"), QStringLiteral("Height:"), 1, Spot::kMaxSpotSize);
    numberInto(height_, &Spot::SpotHeight);
    // The id of the clicked button is stored in Shape, and LoadControls looks the button up by
    // that same id.
    shape_ = AddChoice(2, QStringLiteral("Shape"), QStringLiteral("Shape:"),
                       {QStringLiteral("Ellipse"), QStringLiteral("Rechteck")});
    connect(shape_, &QButtonGroup::idClicked, this, [this](int id) {
        WorkingAs<Spot>().Shape = id;
        Changed();
    });
    fill_ = AddColour(3, QStringLiteral("Inner"), QStringLiteral("Inner Color:"));
    fill_->SetOnChanged([this] {
        // The colour is stored in the spot as a signed int32_t.
        WorkingAs<Spot>().FillColour = static_cast<int32_t>(fill_->Value());
        Changed();
    });
    outline_ = AddColour(4, QStringLiteral("Border"), QStringLiteral("Border Color:"));
    outline_->SetOnChanged([this] {
        WorkingAs<Spot>().OutlineColour = static_cast<int32_t>(outline_->Value());
        Changed();
    });
    outlineSize_ = AddNumber(5, QStringLiteral("BorderSize"), QStringLiteral("Border Size:"), 0,
                             Spot::kMaxSpotSize);
    numberInto(outlineSize_, &Spot::OutlineSize);
    position_ = AddChoice(6, QStringLiteral("Position"), QStringLiteral("Spot Position:"),
                          {QStringLiteral("Oben"), QStringLiteral("Unten")});
    // Position, like shape, stores the clicked button's id unguarded, since idClicked does not
    // fire on setChecked.
    connect(position_, &QButtonGroup::idClicked, this, [this](int id) {
        WorkingAs<Spot>().SpotPosition = id;
        Changed();
    });
    margin_ =
        AddNumber(7, QStringLiteral("Margin"), QStringLiteral("Margin:"), 0, Spot::kMaxMargin);
    numberInto(margin_, &Spot::Margin);
    FinishLayout();
}

std::unique_ptr<Tool_ab> TAfBu_Spot::NewObject() const
{
    return std::make_unique<Spot>();
}

void TAfBu_Spot::LoadControls()
{
    const Spot& spot = WorkingAs<Spot>();
    width_->setValue(spot.SpotWidth);
    height_->setValue(spot.SpotHeight);
    if (QAbstractButton* button = shape_->button(spot.Shape))
        button->setChecked(true);
    // Only the low 24 bits are shown. Example: a stored 0xFF336699 appears as 0x336699.
    fill_->SetValue(static_cast<Colour>(spot.FillColour) & 0xFFFFFF);
    outline_->SetValue(static_cast<Colour>(spot.OutlineColour) & 0xFFFFFF);
    outlineSize_->setValue(spot.OutlineSize);
    if (QAbstractButton* button = position_->button(spot.SpotPosition))
        button->setChecked(true);
    margin_->setValue(spot.Margin);
}

} // namespace lumora
