/*
 * Builds the simple-border dialog: four checkable side buttons, a size spin box and a colour row.
 * Each one writes into the working Tool_ab_border_simple and calls Changed(), and every handler
 * returns early while Loading() is true. The side buttons share one handler through the kSides
 * table of pointers to members. The constructor and LoadControls walk the same four entries in the
 * same order, so sides_[i] always belongs to kSides[i].
 */
#include "ui/afterburner/tafbu_bordersimple.h"

#include "afterburner/tool_ab_border_simple.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace lumora {

namespace {
using Simple = Tool_ab_border_simple;
// The toggle buttons of "Border Sites:" and the side each one switches.
struct SideButton
{
    // Object name given to the button.
    const char* Name;
    // Visible caption, read as UTF-8.
    const char* Caption;
    // Points to the byte field that this button sets to 1 or 0.
    uint8_t Simple::*Side;
};
// This order fixes the order of the buttons on screen and their index in sides_.
const SideButton kSides[4] = {
    {"SideLeft", "Links", &Simple::SideLeft},
    {"SideRight", "Rechts", &Simple::SideRight},
    {"SideTop", "Oben", &Simple::SideTop},
    {"SideBottom", "Unten", &Simple::SideBottom},
};
} // namespace

TAfBu_BorderSimple::TAfBu_BorderSimple(QWidget* parent)
    : AfBuDialog(QStringLiteral("AfBu_BorderSimple"), QStringLiteral("Border"),
                 QString::fromLatin1(kHelpPage), parent)
{
    // Row 0 pairs this caption in column 0 with the button line added in column 1.
    AddCaption(0, QStringLiteral("Sides"), QStringLiteral("Border Sites:"));
    auto* line = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kSides[i].Caption), this);
        button->setObjectName(QString::fromLatin1(kSides[i].Name));
        button->setCheckable(true);
        line->addWidget(button);
        sides_[i] = button;
        // i is captured by value, so each lambda keeps its own side after the loop ends.
        connect(button, &QPushButton::toggled, this, [this, i](bool on) {
            if (Loading())
                return;
            // Writes through the member pointer of entry i.
            WorkingAs<Simple>().*(kSides[i].Side) = on ? 1 : 0;
            Changed();
        });
    }
    Grid()->addLayout(line, 0, 1);
    // The bounds come from the tool's own kMinBorderSize and kMaxBorderSize.
    size_ = AddNumber(1, QStringLiteral("Size"), QStringLiteral("Size:"), Simple::kMinBorderSize,
                      Simple::kMaxBorderSize);
    connect(size_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Simple>().BorderSize = value;
        Changed();
    });
    colour_ = AddColour(2, QStringLiteral("Farbe"), QStringLiteral("Farbe:"));
    colour_->SetOnChanged([this] {
        if (Loading())
            return;
        Simple& border = WorkingAs<Simple>();
        const Colour c = colour_->Value();
        border.ColourRed = static_cast<uint8_t>(RedOf(c));
        border.ColourGreen = static_cast<uint8_t>(GreenOf(c));
        border.ColourBlue = static_cast<uint8_t>(BlueOf(c));
        Changed();
    });
    AddPreview();
    FinishLayout();
}

std::unique_ptr<Tool_ab> TAfBu_BorderSimple::NewObject() const
{
    return std::make_unique<Simple>();
}

void TAfBu_BorderSimple::LoadControls()
{
    const Simple& border = WorkingAs<Simple>();
    for (int i = 0; i < 4; ++i)
        sides_[i]->setChecked(border.*(kSides[i].Side) != 0);
    size_->setValue(border.BorderSize);
    colour_->SetValue(MakeColour(border.ColourRed, border.ColourGreen, border.ColourBlue));
}

} // namespace lumora
