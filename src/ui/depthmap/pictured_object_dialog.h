#pragma once
// PicturedObjectDialog: what the parameter dialogs of the gradients and the
// waves share. Below the title band a grid of captioned rows (grey fields,
// sliders with number fields, choice lists), a preview of the object built
// from the values shown, and "OK" / "Abbruch". A dialog loads an object's
// values into its controls and writes them back on "OK" only; it records
// no undo step (the command that opens it does).

#include "ui/widgets/lumo_dialog.h"

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;
class QSpinBox;

namespace lumora {

class LumoGreyField;
class PicturedDepthObject;
class ShapePreview;
class Tool_dm;

class PicturedObjectDialog : public LumoDialog
{
public:
    ~PicturedObjectDialog() override;

    enum Column
    {
        kCaptionColumn = 0,
        kControlColumn = 1,
        kFieldColumn = 2,
        kUnitColumn = 3,
    };
    static constexpr int kPreviewSize = 128;

    ShapePreview* Preview() const { return preview_; }

protected:
    PicturedObjectDialog(const QString& objectName, const QString& caption, const QString& helpPage,
                         QWidget* parent);

    QGridLayout* Grid() const { return grid_; }
    int NextRow() const;

    QLabel* AddCaption(int row, const QString& name, const QString& caption);
    // A caption over the whole width of the grid.
    QLabel* AddHeading(int row, const QString& name, const QString& caption);
    QLabel* AddUnit(int row, const QString& name, const QString& unit);
    LumoGreyField* AddGreyRow(int row, const QString& name);
    struct SliderRow
    {
        QSlider* Slider = nullptr;
        QSpinBox* Edit = nullptr;
    };
    SliderRow AddSliderRow(int row, const QString& name, int minimum, int maximum);
    QComboBox* AddChoiceRow(int row, const QString& name, const QStringList& items);
    // The preview row and OK / Abbruch; called once the dialog's own rows
    // are in place.
    void FinishLayout();

    // Shows object's values (LoadValues), runs the dialog modally and on
    // "OK" writes them back (StoreValues). True for "OK".
    bool RunOn(PicturedDepthObject& object);
    virtual void LoadValues(const Tool_dm& object) = 0;
    virtual void StoreValues(Tool_dm& object) const = 0;
    // Builds the preview anew from the values shown.
    void RefreshPreview();

private:
    void WatchForPreview(QWidget* control);

    QGridLayout* grid_ = nullptr;
    ShapePreview* preview_ = nullptr;
    // The object being shown, at the preview's size, with its flags.
    std::unique_ptr<PicturedDepthObject> shown_;
    bool loading_ = false;
};

} // namespace lumora
