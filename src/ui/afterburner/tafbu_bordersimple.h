#pragma once
// TAfBu_BorderSimple: the dialog of the simple border (kind 1): a plain coloured
// border of "Size:" pixels on the sides switched on under "Border Sites:",
// with the stereogram previewed under it.

#include "ui/afterburner/afbu_dialog.h"

class QAbstractButton;
class QSpinBox;

namespace lumora {

class TAfBu_BorderSimple : public AfBuDialog
{
public:
    static constexpr char kHelpPage[] = "ab_tool_bordersimple.l2h";

    explicit TAfBu_BorderSimple(QWidget* parent = nullptr);

protected:
    std::unique_ptr<Tool_ab> NewObject() const override;
    void LoadControls() override;

private:
    QSpinBox* size_ = nullptr;
    QAbstractButton* sides_[4] = {};
    ColourControls* colour_ = nullptr;
};

} // namespace lumora
