#pragma once
// TTool_RadWelle: the parameter dialog of the radial wave (kind 11): the two bounds of its
// depth, the number of waves from the edge to the centre and the shift of
// their phase.

#include "common/numeric.h"
#include "ui/depthmap/pictured_object_dialog.h"

#include <memory>

namespace lumora {

class Tool_dm_Radial_Wave;

class TTool_RadWelle : public PicturedObjectDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_radial_wave.l2h";

    explicit TTool_RadWelle(QWidget* parent = nullptr);

    // For a new object in rect: the controls at its defaults; "OK" answers
    // it (Id 0 and no name yet: the caller gives them), cancel nothing.
    std::unique_ptr<Tool_dm_Radial_Wave> ExecuteNew(const IntRect& rect);
    // On an object: its values; "OK" writes the edited values back and
    // answers true, cancel leaves the object as it was.
    bool Execute(Tool_dm_Radial_Wave& object);

protected:
    void LoadValues(const Tool_dm& object) override;
    void StoreValues(Tool_dm& object) const override;

private:
    LumoGreyField* bound1_ = nullptr;
    LumoGreyField* bound2_ = nullptr;
    SliderRow count_;
    SliderRow phase_;
};

} // namespace lumora
