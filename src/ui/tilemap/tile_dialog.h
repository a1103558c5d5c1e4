#pragma once
// TileDialog: what the three tile dialogs share. Below the title band the
// dialog's controls on the left ("Breite:", the tile width shown read-only,
// and "Höhe:", the band height, come first) and its preview on the right,
// then "OK" and "Abbruch". A dialog loads a tile object's values into its
// controls and, on "OK" only, writes them back; the tile map takes the
// object from there.

#include "ui/widgets/lumo_dialog.h"

#include <QImage>
#include <cstdint>
#include <vector>

class QGridLayout;
class QLabel;
class QSlider;
class QSpinBox;

namespace lumora {

class Tile_tm;
class TileRandomSource;

class TileDialog : public LumoDialog
{
public:
    // The size of the preview area.
    static constexpr int kPreviewWidth = 200;
    static constexpr int kPreviewHeight = 240;

    enum Column
    {
        kCaptionColumn = 0,
        kControlColumn = 1,
        kFieldColumn = 2,
        kUnitColumn = 3,
    };

    QSpinBox* HeightField() const { return height_; }
    QSpinBox* WidthField() const { return width_; }
    QLabel* PreviewArea() const { return preview_; }
    // What the preview shows; null while it shows no picture.
    const QImage& PreviewPicture() const { return previewPicture_; }

protected:
    TileDialog(const QString& objectName, const QString& caption, const QString& helpPage,
               TileRandomSource& random, QWidget* parent);

    QGridLayout* Grid() const { return grid_; }
    // A grid of caption, control, number field and unit whose columns line
    // up with those of the dialog's other grids.
    static QGridLayout* NewGrid(QWidget* parent = nullptr);
    int NextRow() const;
    // The column under the grid, for the dialog's groups.
    QVBoxLayout* ControlColumn() const { return column_; }
    // Puts the OK / Abbruch row under the controls and the preview.
    void FinishLayout();

    void ShowTileWidth(int32_t tileWidth);
    // Shows or hides "Breite:" and "Höhe:" with their fields and units.
    void SetSizeRowsVisible(bool visible);
    // The preview of a random tile: the object holding the dialog's values
    // generates a band of the preview's size, drawn 1:1.
    void ShowGeneratedPreview(const Tile_tm& values);
    void ShowPreviewPicture(const QImage& picture);

    // Modal; true for "OK", false for "Abbruch", "X" and Escape.
    bool RunModal();

    QLabel* AddCaption(QGridLayout* grid, int row, const QString& name, const QString& caption);
    QLabel* AddUnit(QGridLayout* grid, int row, const QString& name, const QString& unit);
    struct SliderRow
    {
        QSlider* Slider = nullptr;
        QSpinBox* Edit = nullptr;
    };
    // A slider and a number field over one range that follow each other.
    SliderRow AddSliderRow(QGridLayout* grid, int row, const QString& name, int minimum,
                           int maximum);
    QSpinBox* AddNumberField(QGridLayout* grid, int row, const QString& name, int minimum,
                             int maximum);

    TileRandomSource& Random() const { return random_; }

private:
    TileRandomSource& random_;
    QGridLayout* grid_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    std::vector<QWidget*> sizeRows_;
    QLabel* preview_ = nullptr;
    QImage previewPicture_;
};

} // namespace lumora
