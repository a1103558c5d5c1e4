#pragma once
// AfBuDialog: what the six afterburner dialogs share. Opened for a new
// object (the controls at the kind's defaults) or for the selected object
// (the controls loaded from a copy of it); the controls edit that working
// copy, and only "OK" hands it out. "Abbruch", "X" and Escape hand out
// nothing. A border dialog shows the stereogram with the working copy
// applied and draws it anew on every change.

#include "afterburner/tool_ab.h"
#include "ui/widgets/colour_controls.h"
#include "ui/widgets/lumo_dialog.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QSlider;
class QSpinBox;

namespace lumora {

class LanguageTexts;
class TPixelEngine;

// What the afterburner window lends its dialogs.
struct AfBuDialogServices
{
    // The clean stereogram (null before the first render).
    std::function<const TPixelEngine*()> Stereogram;
    // What the objects are composed with.
    std::function<AfterburnerContext()> Composing;
    // The size of the depth map as designed (the overlay's proportions).
    std::function<QSize()> DepthMapSize;
    // A picture file to read (empty: cancelled).
    std::function<QString(QWidget*)> ChoosePictureFile;
    // The picture library of a folder below the program directory
    // ("library/frames"): answers whether a picture was taken.
    std::function<bool(const QString& folder, const QString& caption,
                       std::unique_ptr<TPixelEngine>& picture)>
        ChooseFromLibrary;
    std::function<void(const QString&)> Tell;
    ColourControls::Chooser ChooseColour;
    const LanguageTexts* Texts = nullptr;
};

class AfBuDialog : public LumoDialog
{
public:
    static constexpr int kPreviewWidth = 240;
    static constexpr int kPreviewHeight = 180;

    void SetServices(const AfBuDialogServices* services) { services_ = services; }

    // For a new object (existing null) or a copy of an existing one: the
    // dialog's values on "OK", nothing otherwise.
    std::unique_ptr<Tool_ab> Run(const Tool_ab* existing);

    // The working copy the controls edit (null while the dialog is closed).
    const Tool_ab* Working() const { return working_.get(); }
    // The border preview; null where the dialog has none or before a render.
    const QImage& PreviewPicture() const { return previewPicture_; }
    QLabel* PreviewArea() const { return preview_; }

protected:
    AfBuDialog(const QString& objectName, const QString& caption, const QString& helpPage,
               QWidget* parent);

    // The kind's new object, with its defaults.
    virtual std::unique_ptr<Tool_ab> NewObject() const = 0;
    // Shows the working copy in the controls (changes are not reported
    // meanwhile).
    virtual void LoadControls() = 0;
    // Whether "OK" may show (the frame needs its mask, the image border its
    // picture).
    virtual bool Complete() const { return true; }

    Tool_ab* WorkingObject() const { return working_.get(); }
    template <typename T> T& WorkingAs() const { return static_cast<T&>(*working_); }
    const AfBuDialogServices* Services() const { return services_; }
    bool Loading() const { return loading_; }

    // The layout: a grid of caption, control and field on the left, the
    // preview (when the dialog asks for one) on the right.
    QGridLayout* Grid() const { return grid_; }
    QVBoxLayout* Column() const { return column_; }
    void AddPreview();
    void FinishLayout();

    QLabel* AddCaption(int row, const QString& name, const QString& caption,
                       QGridLayout* grid = nullptr);
    QSpinBox* AddNumber(int row, const QString& name, const QString& caption, int minimum,
                        int maximum, QGridLayout* grid = nullptr);
    struct SliderRow
    {
        QSlider* Slider = nullptr;
        QSpinBox* Edit = nullptr;
    };
    // A slider, its value field and a small reset button ("0") that
    // follow each other.
    SliderRow AddSliderRow(int row, const QString& name, const QString& caption, int maximum);
    // Exclusive toggle buttons, named name + number, the ids 1 upwards.
    QButtonGroup* AddChoice(int row, const QString& name, const QString& caption,
                            const QStringList& captions, QGridLayout* grid = nullptr);
    // The six anchor buttons (top left to bottom right, in two rows), each
    // showing where its anchor puts the box.
    QButtonGroup* AddAnchorChoice(int row, const QString& name, const QString& caption);
    ColourControls* AddColour(int row, const QString& name, const QString& caption,
                              QGridLayout* grid = nullptr);
    QCheckBox* AddCheck(int row, const QString& name, const QString& caption,
                        QGridLayout* grid = nullptr);

    // Every control calls this after writing its value into the working
    // copy: "OK" follows Complete() and the preview is drawn anew.
    void Changed();
    void ShowPreviewPicture(const QImage& picture);
    void ShowOkState();

    // "Bild laden..." and "Bibliothek...": the chosen picture is handed to
    // take; a file that cannot be read, or an empty picture, is told
    // instead and nothing is taken.
    using TakePicture = std::function<void(const TPixelEngine&)>;
    void ChoosePictureFile(const TakePicture& take);
    void ChooseLibraryPicture(const QString& folder, const QString& caption,
                              const TakePicture& take);

    void accept() override;

private:
    void Take(const std::unique_ptr<TPixelEngine>& picture, const TakePicture& take);

    void ShowBorderPreview();

    const AfBuDialogServices* services_ = nullptr;
    std::unique_ptr<Tool_ab> working_;
    QGridLayout* grid_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QHBoxLayout* columns_ = nullptr;
    QLabel* preview_ = nullptr;
    QImage previewPicture_;
    bool loading_ = false;
};

} // namespace lumora
