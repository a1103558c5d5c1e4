#pragma once
// TTile_RD: the dialog of the random-dot tile (kind 1). The three mode
// buttons "Mehrfarbig", "Einfarbig" and "Graustufen" show the mode's panel
// (three colour limits, one dot colour, one grey limit); the background
// colour and the density are always shown. The preview follows every
// change.

#include "ui/tilemap/tile_dialog.h"

#include <memory>

class QButtonGroup;
class QStackedWidget;

namespace lumora {

class Tile_tm_RandomDot;
class ColourControls;

class TTile_RD : public TileDialog
{
public:
    static constexpr char kHelpPage[] = "tm_tool_randomdot.l2h";

    explicit TTile_RD(TileRandomSource& random, QWidget* parent = nullptr);
    ~TTile_RD() override;

    // For a new object: the controls at their defaults, "Höhe:" 100; "OK"
    // answers the object with the band height of "Höhe:", cancel nothing.
    std::unique_ptr<Tile_tm_RandomDot> ExecuteNew(int32_t tileWidth);
    // On an object: its values; "OK" writes the edited values and the band
    // height back and answers true, cancel leaves the object as it was.
    bool Execute(Tile_tm_RandomDot& object, int32_t tileWidth);

private:
    QWidget* BuildModePanels();
    void Load(const Tile_tm_RandomDot& object);
    void Store(Tile_tm_RandomDot& object) const;
    void ShowMode(int mode);
    void UpdatePreview();

    QButtonGroup* modes_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    SliderRow red_;
    SliderRow green_;
    SliderRow blue_;
    ColourControls* dotColour_ = nullptr;
    SliderRow grey_;
    ColourControls* background_ = nullptr;
    SliderRow density_;
    bool loading_ = false;
};

} // namespace lumora
