#pragma once
// TFarbwahl: the colour-choice window behind the "..." buttons of the
// afterburner dialogs (text, background, spot and key colours). Like the
// colour chooser it is given a colour and answers the chosen one or, when
// cancelled, nothing.

#include "ui/colour/tcolor_win.h"

namespace lumora {

class TFarbwahl : public TColor_win
{
public:
    explicit TFarbwahl(QWidget* parent = nullptr);
};

} // namespace lumora
