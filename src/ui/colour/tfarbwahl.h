#pragma once
// TFarbwahl: the colour-choice window behind the colour buttons of the
// afterburner dialogs (text, background, spot, border and key colours). It
// offers a palette of basic colours, the red, green and blue values of the
// colour being chosen and, through that colour's swatch, the colour chooser
// (TColor_win) for any other colour. It is given a colour and answers the
// chosen one or, when cancelled, nothing.

#include "ui/widgets/colour_controls.h"
#include "ui/widgets/lumo_dialog.h"

#include <optional>
#include <vector>

class QPushButton;

namespace lumora {

class TFarbwahl : public LumoDialog
{
public:
    static constexpr char kHelpPage[] = "Color_picker.l2h";
    static constexpr int kPaletteColumns = 8;

    explicit TFarbwahl(QWidget* parent = nullptr);

    // The chooser the colour's swatch opens.
    void SetChooser(ColourControls::Chooser chooser);

    // Modal; colour and answer as 0x00BBGGRR.
    std::optional<Colour> Execute(Colour colour);

    // The basic colours, left to right and top to bottom.
    static const std::vector<Colour>& BasicColours();
    ColourControls* Choice() const { return choice_; }

private:
    ColourControls* choice_ = nullptr;
    std::vector<QPushButton*> palette_;
};

} // namespace lumora
