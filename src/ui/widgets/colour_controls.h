#pragma once
// ColourControls: a colour of an object dialog as a swatch, which opens
// the colour chooser, and red, green and blue fields 0..255 beside it.
// Every change by the user is reported through the stored callback; a
// colour shown by the dialog is not.

#include "rendering/pixel_font.h" // Colour

#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;

namespace lumora {

class ColourControls : public QWidget
{
public:
    // name prefixes the controls' names: name + "Farbe" (the swatch),
    // name + "Rot", name + "Gruen", name + "Blau".
    ColourControls(const QString& name, QWidget* parent = nullptr);

    // 0x00BBGGRR.
    Colour Value() const;
    void SetValue(Colour colour);
    void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
    // The chooser the swatch opens (a colour in, the chosen one or nothing
    // out); without one a colour chooser of its own.
    using Chooser = std::function<std::optional<Colour>(Colour)>;
    void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    QPushButton* Swatch() const { return swatch_; }

private:
    QSpinBox* AddChannel(const QString& name, const QString& caption);
    void ChooseColour();
    void ShowSwatch();
    void ReportChange();

    QPushButton* swatch_ = nullptr;
    QSpinBox* red_ = nullptr;
    QSpinBox* green_ = nullptr;
    QSpinBox* blue_ = nullptr;
    bool loading_ = false;
    std::function<void()> onChanged_;
    Chooser chooser_;
};

} // namespace lumora
