#pragma once
// AttributePanel: the right-hand panel of the depth-map window. Nothing
// selected, it shows the background (Hintergrund_Pan: the background depth
// with its grey picker, and the composer size); otherwise the selection
// (Objekte_Pan: X, Y, W, H, the check boxes "Invertieren", "Horizontal",
// "Vertikal" and "Sichtbar", and the buttons). "Objekt" and "Hierarchie"
// switch between the two halves of each. The panel holds values only; the
// window applies them through the depth objects' operations.

#include "depthmap/depth_selection.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace lumora {

class ComposerSizePanel;

class AttributePanel : public QWidget
{
public:
    explicit AttributePanel(QWidget* parent = nullptr);

    // Showing the selection: the background (with the composer size of
    // sizes) or the object panel.
    void ShowBackground(const QString& title, uint8_t backgroundDepth);
    void ShowSelection(const SelectionDisplay& display, const QString& title);
    bool ShowsBackground() const;

    // What the object panel holds now (typed values included).
    ObjectPanelValues Values() const;
    void SetValues(const ObjectPanelValues& values);
    void SetBounds(const Box& box);
    // The background depth field.
    int BackgroundDepth() const;
    void SetBackgroundDepth(int depth);
    // The composer size fields follow the size panel.
    void ShowComposerSize(const ComposerSizePanel& sizes);
    // "Editieren" is offered for exactly one selected object.
    void SetEditAvailable(bool available);
    QPushButton* DepthPickerButton() const { return depthPicker_; }

    std::function<void()> OnApply;
    std::function<void()> OnDefaults;
    std::function<void()> OnEdit;
    std::function<void()> OnWidthToComposer;
    std::function<void()> OnHeightToComposer;
    std::function<void(bool)> OnDepthPicker;
    std::function<void()> OnPickBackgroundDepth;
    std::function<void(int)> OnBackgroundDepthEntered;
    // The composer size fields: a typed width or height, the field that
    // took the focus (1 width, 2 height), the link button, "Zuweisen".
    std::function<void(int)> OnComposerWidth;
    std::function<void(int)> OnComposerHeight;
    std::function<void(int)> OnComposerFieldEntered;
    std::function<void()> OnComposerLink;
    std::function<void(bool)> OnScaleObjects;
    std::function<void()> OnComposerApply;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildBackgroundPanel();
    QWidget* BuildObjectPanel();
    QSpinBox* AddField(QWidget* parent, const char* name, int minimum, int maximum);
    void ShowHalf(int half);
    void ShowBackgroundSwatch(int depth);

    QLabel* title_ = nullptr;
    QPushButton* objectHalf_ = nullptr;
    QPushButton* hierarchyHalf_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QWidget* background_ = nullptr;
    QWidget* objects_ = nullptr;
    QStackedWidget* backgroundHalves_ = nullptr;
    QStackedWidget* objectHalves_ = nullptr;
    QSpinBox* backgroundDepth_ = nullptr;
    QFrame* backgroundSwatch_ = nullptr;
    QSpinBox* composerWidth_ = nullptr;
    QSpinBox* composerHeight_ = nullptr;
    QPushButton* composerLink_ = nullptr;
    QCheckBox* scaleObjects_ = nullptr;
    QSpinBox* x_ = nullptr;
    QSpinBox* y_ = nullptr;
    QSpinBox* w_ = nullptr;
    QSpinBox* h_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QCheckBox* mirrorH_ = nullptr;
    QCheckBox* mirrorV_ = nullptr;
    QCheckBox* visible_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* depthPicker_ = nullptr;
    bool loading_ = false;
};

} // namespace lumora
