/*
 * Builds the modal colour-choice dialog: a grid of fixed basic-colour buttons above a
 * ColourControls editor named "Wahl", followed by OK and Cancel. A click on a palette button
 * writes its colour into the editor. Execute seeds the editor, runs the dialog and, if it is
 * accepted, answers the editor's value. SetChooser only forwards to the editor.
 */
#include "ui/colour/tfarbwahl.h"

#include "ui/widgets/colour_value.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

namespace {
// Side length in pixels of each square palette button.
constexpr int kPaletteSide = 22;
} // namespace

// Built once on the first call and shared afterwards. The order sets each colour's grid position
// and its Grundfarbe number; the 32 entries over kPaletteColumns 8 fill four full rows.
const std::vector<Colour>& TFarbwahl::BasicColours()
{
    // Greys, the primaries and secondaries at full and half strength, and
    // a few soft tones.
    static const std::vector<Colour> colours = {
        MakeColour(0, 0, 0),       MakeColour(64, 64, 64),    MakeColour(128, 128, 128),
        MakeColour(160, 160, 160), MakeColour(192, 192, 192), MakeColour(224, 224, 224),
        MakeColour(255, 255, 255), MakeColour(128, 64, 0),    MakeColour(255, 0, 0),
        MakeColour(255, 128, 0),   MakeColour(255, 255, 0),   MakeColour(0, 255, 0),
        MakeColour(0, 255, 255),   MakeColour(0, 0, 255),     MakeColour(128, 0, 255),
        MakeColour(255, 0, 255),   MakeColour(128, 0, 0),     MakeColour(128, 64, 64),
        MakeColour(128, 128, 0),   MakeColour(0, 128, 0),     MakeColour(0, 128, 128),
        MakeColour(0, 0, 128),     MakeColour(64, 0, 128),    MakeColour(128, 0, 128),
        MakeColour(255, 128, 128), MakeColour(255, 192, 128), MakeColour(255, 255, 128),
        MakeColour(128, 255, 128), MakeColour(128, 255, 255), MakeColour(128, 128, 255),
        MakeColour(192, 128, 255), MakeColour(255, 128, 192),
    };
    return colours;
}

TFarbwahl::TFarbwahl(QWidget* parent)
    : LumoDialog(QStringLiteral("Farbwahl"), QStringLiteral("Farbwahl"),
                 QString::fromLatin1(kHelpPage), parent)
{
    setModal(true);
    auto* paletteLabel = new QLabel(QStringLiteral("Grundfarben:"), this);
    paletteLabel->setObjectName(QStringLiteral("GrundfarbenLabel"));
    BodyLayout()->addWidget(paletteLabel);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    const std::vector<Colour>& colours = BasicColours();
    for (size_t i = 0; i < colours.size(); ++i) {
        auto* button = new QPushButton(this);
        // Numbering starts at 1, so the first button is Grundfarbe1 and the last is Grundfarbe32.
        button->setObjectName(QStringLiteral("Grundfarbe%1").arg(i + 1));
        button->setFixedSize(kPaletteSide, kPaletteSide);
        button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                  .arg(ToQColor(colours[i]).name()));
        const Colour colour = colours[i];
        // Each lambda captures its own colour by value, so every button sets its own entry.
        // Nothing closes the dialog; the user still has to confirm with OK.
        connect(button, &QPushButton::clicked, this, [this, colour] { choice_->SetValue(colour); });
        const int index = static_cast<int>(i);
        // Placement is row-major: index 9 with 8 columns lands in row 1, column 1.
        grid->addWidget(button, index / kPaletteColumns, index % kPaletteColumns);
        palette_.push_back(button);
    }
    BodyLayout()->addLayout(grid);
    auto* choiceLabel = new QLabel(QStringLiteral("Farbe:"), this);
    choiceLabel->setObjectName(QStringLiteral("FarbeLabel"));
    BodyLayout()->addWidget(choiceLabel);
    choice_ = new ColourControls(QStringLiteral("Wahl"), this);
    BodyLayout()->addWidget(choice_);
    AddOkCancelButtons();
}

void TFarbwahl::SetChooser(ColourControls::Chooser chooser)
{
    choice_->SetChooser(std::move(chooser));
}

std::optional<Colour> TFarbwahl::Execute(Colour colour)
{
    // Masks to the low 24 bits so any high byte is cleared before it reaches the editor; for
    // example, 0xFF0000FF becomes 0x000000FF.
    choice_->SetValue(colour & 0xFFFFFF);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // On acceptance, answers whatever the editor holds at that moment, including a palette click
    // made during this run.
    return choice_->Value();
}

} // namespace lumora
