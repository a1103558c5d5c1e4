#pragma once
// TTool_GrTrRe: the parameter dialog of the linear gradient (kind 6): its two depths and its angle
// 0..360 degrees.

#include "common/numeric.h"
#include "ui/depthmap/gradient_dialog.h"

#include <memory>

namespace lumora {

class Tool_dm_Gradient_Rectangle;

class TTool_GrTrRe : public GradientDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_gradient_rectangle.l2h";

    explicit TTool_GrTrRe(QWidget* parent = nullptr);

    // For a new object in rect: the controls at its defaults; "OK" answers
    // it (Id 0 and no name yet: the caller gives them), cancel nothing.
    std::unique_ptr<Tool_dm_Gradient_Rectangle> ExecuteNew(const IntRect& rect);
    // On an object: its values; "OK" writes the edited values back and
    // answers true, cancel leaves the object as it was.
    bool Execute(Tool_dm_Gradient_Rectangle& object);

protected:
    void LoadValues(const Tool_dm& object) override;
    void StoreValues(Tool_dm& object) const override;

private:
    SliderRow angle_;
};

} // namespace lumora
