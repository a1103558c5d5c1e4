#pragma once
// TTool_Welle: the parameter dialog of the wave (kind 10): the two bounds of its depth, the
// direction of its crests, the number of waves and the shift of their
// phase.

#include "common/numeric.h"
#include "ui/depthmap/pictured_object_dialog.h"

#include <memory>

namespace lumora {

class Tool_dm_Wave;

class TTool_Welle : public PicturedObjectDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_wave.l2h";

    explicit TTool_Welle(QWidget* parent = nullptr);

    // For a new object in rect: the controls at its defaults; "OK" answers
    // it (Id 0 and no name yet: the caller gives them), cancel nothing.
    std::unique_ptr<Tool_dm_Wave> ExecuteNew(const IntRect& rect);
    // On an object: its values; "OK" writes the edited values back and
    // answers true, cancel leaves the object as it was.
    bool Execute(Tool_dm_Wave& object);

protected:
    void LoadValues(const Tool_dm& object) override;
    void StoreValues(Tool_dm& object) const override;

private:
    LumoGreyField* bound1_ = nullptr;
    LumoGreyField* bound2_ = nullptr;
    SliderRow angle_;
    SliderRow count_;
    SliderRow phase_;
};

} // namespace lumora
