#pragma once
// TTile_RDGr: the dialog of the random-dot gradient tile (kind 2): the
// density, the background colour and the "Gradient Designer" with its
// strip of stop markers, the preset list, the colour of the current marker
// and the row the current marker falls on. The preview follows every
// change. The designer edits a working copy of the stops; "OK" hands them
// to the object.

#include "ui/tilemap/tile_dialog.h"

#include <memory>

class QComboBox;

namespace lumora {

class GradientDesigner;
class GradientStrip;
class Tile_tm_RandomDotGradient;
class ColourControls;

class TTile_RDGr : public TileDialog
{
public:
    static constexpr char kHelpPage[] = "tm_tool_randomdotgradient.l2h";

    explicit TTile_RDGr(TileRandomSource& random, QWidget* parent = nullptr);
    ~TTile_RDGr() override;

    // For a new object: "Höhe:" 300, density 50, black background, the
    // preset "Simple"; "OK" answers the object, cancel nothing.
    std::unique_ptr<Tile_tm_RandomDotGradient> ExecuteNew(int32_t tileWidth);
    // On an object: its values and stops, the preset list at "Custom";
    // "OK" writes everything back and answers true.
    bool Execute(Tile_tm_RandomDotGradient& object, int32_t tileWidth);

    GradientStrip* Strip() const { return strip_; }
    // The stops as the designer holds them while the dialog is open.
    const Tile_tm_RandomDotGradient* Working() const { return working_.get(); }

private:
    QWidget* BuildDesignerGroup();
    bool Run(Tile_tm_RandomDotGradient& object, int32_t tileWidth, int presetIndex);
    void Store(Tile_tm_RandomDotGradient& object) const;
    void PresetChosen(int index);
    void MarkerColourChanged();
    // After the designer changed anything: the strip, the list, the marker
    // colour, the row label and the preview.
    void ShowDesigner();
    void ShowMarkerRow();
    void UpdatePreview();

    GradientStrip* strip_ = nullptr;
    QComboBox* presets_ = nullptr;
    ColourControls* marker_ = nullptr;
    QLabel* markerRow_ = nullptr;
    ColourControls* background_ = nullptr;
    SliderRow density_;
    std::unique_ptr<Tile_tm_RandomDotGradient> working_;
    std::unique_ptr<GradientDesigner> designer_;
    bool loading_ = false;
};

} // namespace lumora
