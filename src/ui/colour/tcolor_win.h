#pragma once
// TColor_win: the colour chooser with its hue and saturation box and its
// value bar, the one the colour swatches open (in the tile dialogs and in
// the colour-choice window of the afterburner dialogs). It is given
// the current colour and answers the chosen one, or nothing when the user
// cancels ("Abbruch", the title bar's close box or Escape).

#include "rendering/pixel_font.h" // Colour

#include <QColorDialog>
#include <optional>

namespace lumora {

class TColor_win : public QColorDialog
{
public:
    explicit TColor_win(QWidget* parent = nullptr);

    // Modal; colour and answer as 0x00BBGGRR.
    std::optional<Colour> Execute(Colour colour);
};

// The colour as 0x00BBGGRR.
Colour ColourFromQColor(const QColor& colour);

} // namespace lumora
