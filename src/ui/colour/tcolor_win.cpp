/*
 * Wraps the Qt colour dialog as a modal chooser that takes and answers colours packed as
 * 0x00BBGGRR. ColourFromQColor converts a QColor to that packing, and Execute seeds the dialog,
 * runs it and converts the answer back.
 */
#include "ui/colour/tcolor_win.h"

#include "ui/widgets/colour_value.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace lumora {

Colour ColourFromQColor(const QColor& colour)
{
    // Red goes in the low byte, green is shifted by 8 and blue by 16, and alpha is dropped;
    // QColor(0x12, 0x34, 0x56) gives 0x00563412.
    return static_cast<Colour>(colour.red()) | (static_cast<Colour>(colour.green()) << 8) |
           (static_cast<Colour>(colour.blue()) << 16);
}

TColor_win::TColor_win(QWidget* parent) : QColorDialog(parent)
{
    setObjectName(QStringLiteral("Color_win"));
    setWindowTitle(QStringLiteral("Farbe"));
    // The same chooser on every desktop, and one a language file can reach.
    setOption(QColorDialog::DontUseNativeDialog);
    setModal(true);
    // The search only succeeds because the dialog is non-native; if no button box is found, the
    // buttons keep Qt's default names.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setObjectName(QStringLiteral("OKButton"));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setObjectName(QStringLiteral("AbbruchButton"));
    }
}

std::optional<Colour> TColor_win::Execute(Colour colour)
{
    setCurrentColor(ToQColor(colour));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Falls back to the current colour if acceptance reports no valid selected colour.
    const QColor chosen = selectedColor().isValid() ? selectedColor() : currentColor();
    return ColourFromQColor(chosen);
}

} // namespace lumora
