#pragma once
// TAfBu_BorderFrame: the dialog of the frame border (kind 2): a frame picture
// ("Frame laden..." or "Bibliothek..." from the frame library) becomes
// the grey mask that is blended with the frame colour; "Frame invertieren",
// "Toleranz:" and "Transparency:" shape the blend. "OK" stays hidden
// until a frame is loaded; the preview shows the stereogram framed.

#include "ui/afterburner/afbu_dialog.h"

class QCheckBox;
class QPushButton;
class TPixelEngine;

namespace lumora {

class TAfBu_BorderFrame : public AfBuDialog
{
public:
    static constexpr char kHelpPage[] = "ab_tool_borderframe.l2h";

    explicit TAfBu_BorderFrame(QWidget* parent = nullptr);

protected:
    std::unique_ptr<Tool_ab> NewObject() const override;
    void LoadControls() override;
    bool Complete() const override;

public:
    void LoadFrameFile();
    void TakeFromLibrary();

private:
    void UsePicture(const TPixelEngine& picture);

    QPushButton* load_ = nullptr;
    QPushButton* library_ = nullptr;
    QCheckBox* invert_ = nullptr;
    ColourControls* colour_ = nullptr;
    SliderRow tolerance_;
    SliderRow transparency_;
};

} // namespace lumora
