#pragma once
// TTool_GrTrEl: the parameter dialog of the half-elliptical gradient (kind 7): its two depths and
// the edge its bands are centred on, chosen from the list 0, 90, 180, 270, 360 degrees. An angle
// the list does not hold (a damaged file) shows no choice and is kept unless the user picks one.

#include "common/numeric.h"
#include "ui/depthmap/gradient_dialog.h"

#include <memory>

class QComboBox;

namespace lumora {

class Tool_dm_Gradient_Ellipse;

class TTool_GrTrEl : public GradientDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_gradient_ellipse.l2h";

    explicit TTool_GrTrEl(QWidget* parent = nullptr);

    // For a new object in rect: the controls at its defaults; "OK" answers
    // it (Id 0 and no name yet: the caller gives them), cancel nothing.
    std::unique_ptr<Tool_dm_Gradient_Ellipse> ExecuteNew(const IntRect& rect);
    // On an object: its values; "OK" writes the edited values back and
    // answers true, cancel leaves the object as it was.
    bool Execute(Tool_dm_Gradient_Ellipse& object);

protected:
    void LoadValues(const Tool_dm& object) override;
    void StoreValues(Tool_dm& object) const override;

private:
    QComboBox* angle_ = nullptr;
};

} // namespace lumora
