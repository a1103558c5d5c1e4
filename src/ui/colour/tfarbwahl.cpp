#include "ui/colour/tfarbwahl.h"

namespace lumora {

TFarbwahl::TFarbwahl(QWidget* parent)
    : TColor_win(QStringLiteral("Farbwahl"), QStringLiteral("Farbwahl"), parent)
{
}

} // namespace lumora
