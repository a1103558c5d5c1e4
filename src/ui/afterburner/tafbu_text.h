#pragma once
// TAfBu_Text: the dialog of the afterburner text (kind 4): the text, its
// face, size and style, its colour and the optional background box, the
// anchor and the two margins. It has no preview.

#include "ui/afterburner/afbu_dialog.h"

#include <QButtonGroup>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace lumora {

class TAfBu_Text : public AfBuDialog
{
public:
    static constexpr char kHelpPage[] = "ab_tool_text.l2h";

    explicit TAfBu_Text(QWidget* parent = nullptr);

protected:
    std::unique_ptr<Tool_ab> NewObject() const override;
    void LoadControls() override;

private:
    void ChooseFont();

    QLineEdit* text_ = nullptr;
    QLineEdit* fontName_ = nullptr;
    QSpinBox* fontSize_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    ColourControls* textColour_ = nullptr;
    ColourControls* backColour_ = nullptr;
    QCheckBox* backOn_ = nullptr;
    QButtonGroup* anchor_ = nullptr;
    QSpinBox* marginV_ = nullptr;
    QSpinBox* marginH_ = nullptr;
};

} // namespace lumora
