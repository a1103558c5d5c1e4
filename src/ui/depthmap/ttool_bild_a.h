#pragma once
// TTool_Bild_a: the small window "Manuelle Farbwahl" of the picture dialog.
// "Original:" chooses an input grey, "Ergebnis:" the output for it, in a
// working copy of the tone map that "OK" hands over; cancel changes none.

#include "depthmap/tone_map.h"
#include "ui/widgets/lumo_dialog.h"

namespace lumora {

class LumoGreyField;

class TTool_Bild_a : public LumoDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_image_a.l2h";

    explicit TTool_Bild_a(QWidget* parent = nullptr);

    // Starts at the input grey original; on "OK" writes the working copy
    // into map and answers true.
    bool Execute(ToneMapTable& map, int original);

private:
    void ShowResultOfOriginal();

    LumoGreyField* original_ = nullptr;
    LumoGreyField* result_ = nullptr;
    ToneMapTable working_{};
    bool showing_ = false;
};

} // namespace lumora
