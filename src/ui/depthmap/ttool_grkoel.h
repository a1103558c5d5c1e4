#pragma once
// TTool_GrKoEl: the parameter dialog of the concentric ellipse gradient (kind 9): its two depths
// and the size of the central plateau in percent.

#include "common/numeric.h"
#include "ui/depthmap/gradient_dialog.h"

#include <memory>

namespace lumora {

class Tool_dm_Gradient_Radial_Ellipse;

class TTool_GrKoEl : public GradientDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_gradient_radial_ellipse.l2h";

    explicit TTool_GrKoEl(QWidget* parent = nullptr);

    // For a new object in rect: the controls at its defaults; "OK" answers
    // it (Id 0 and no name yet: the caller gives them), cancel nothing.
    std::unique_ptr<Tool_dm_Gradient_Radial_Ellipse> ExecuteNew(const IntRect& rect);
    // On an object: its values; "OK" writes the edited values back and
    // answers true, cancel leaves the object as it was.
    bool Execute(Tool_dm_Gradient_Radial_Ellipse& object);

protected:
    void LoadValues(const Tool_dm& object) override;
    void StoreValues(Tool_dm& object) const override;

private:
    SliderRow tip_;
};

} // namespace lumora
