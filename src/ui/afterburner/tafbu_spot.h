#pragma once
// TAfBu_Spot: the dialog of the viewing-aid spots (kind 5): their width and
// height, shape, inner and border colour, border size, position (top or
// bottom) and margin. It has no preview.

#include "ui/afterburner/afbu_dialog.h"

#include <QButtonGroup>

class QSpinBox;

namespace lumora {

class TAfBu_Spot : public AfBuDialog
{
public:
    static constexpr char kHelpPage[] = "ab_tool_spot.l2h";

    explicit TAfBu_Spot(QWidget* parent = nullptr);

protected:
    std::unique_ptr<Tool_ab> NewObject() const override;
    void LoadControls() override;

private:
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QButtonGroup* shape_ = nullptr;
    ColourControls* fill_ = nullptr;
    ColourControls* outline_ = nullptr;
    QSpinBox* outlineSize_ = nullptr;
    QButtonGroup* position_ = nullptr;
    QSpinBox* margin_ = nullptr;
};

} // namespace lumora
