#pragma once
// TAfBu_DepthMap: the dialog of the depth-map overlay (kind 6): the anchor, the
// margins, "Width:" and "Height:" and the link that keeps them in the
// proportions of the depth map as designed. It has no preview.

#include "ui/afterburner/afbu_dialog.h"

#include <QButtonGroup>
#include <QSize>

class QCheckBox;
class QSpinBox;

namespace lumora {

class TAfBu_DepthMap : public AfBuDialog
{
public:
    static constexpr char kHelpPage[] = "ab_tool_depthmap.l2h";

    explicit TAfBu_DepthMap(QWidget* parent = nullptr);

protected:
    std::unique_ptr<Tool_ab> NewObject() const override;
    void LoadControls() override;

private:
    QSize DepthMapSize() const;
    void ShowSize();

    QButtonGroup* anchor_ = nullptr;
    QSpinBox* marginV_ = nullptr;
    QSpinBox* marginH_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QCheckBox* link_ = nullptr;
};

} // namespace lumora
