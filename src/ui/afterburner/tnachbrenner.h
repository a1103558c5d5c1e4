#pragma once
// TNachbrenner: the afterburner window. It shows the afterburner picture
// at 1:1 with scroll bars, rulers and the mouse position, lists the
// afterburner objects (the last index at the top), offers the tool panels
// "Border", "Text" and "Viewing aids" that create them through their
// dialogs, the edit, selection and arrangement commands with the
// afterburner clipboard, and reads and writes whole pictures (menu
// "Stereogramm": "Öffnen..." and "Speichern unter..."). Undo is not offered
// here.

#include "afterburner/afterburner_ui.h"
#include "ui/afterburner/afbu_dialog.h"
#include "ui/app/stage_window.h"

#include <QPoint>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace lumora {

class PictureView;
class TAfBu_BorderFrame;
class TAfBu_BorderImage;
class TAfBu_BorderSimple;
class TAfBu_DepthMap;
class TAfBu_Spot;
class TAfBu_Text;
class TColor_win;
class TFarbwahl;
class Tool_ab;

class TNachbrenner : public StageWindow, public AfterburnerUi
{
public:
    explicit TNachbrenner(ProgramContext& context);
    ~TNachbrenner() override;

    // Repaint_Stereo: the picture composed anew and shown.
    void RepaintStage() override;
    PictureView* PictureArea() const { return area_; }
    QTreeWidget* ObjectTree() const { return tree_; }
    QLabel* PositionLabel() const { return position_; }
    // The marker lines in the rulers that follow the mouse over the picture.
    QWidget* TopMarker() const { return topMarker_; }
    QWidget* LeftMarker() const { return leftMarker_; }
    QWidget* FocusField() const { return focusField_; }
    bool ClipboardHoldsObject() const { return clipboard_ != nullptr; }

    // The dialogs of the six kinds and the two colour dialogs.
    TAfBu_BorderSimple& BorderSimpleDialog() const { return *borderSimple_; }
    TAfBu_BorderFrame& BorderFrameDialog() const { return *borderFrame_; }
    TAfBu_BorderImage& BorderImageDialog() const { return *borderImage_; }
    TAfBu_Text& TextDialog() const { return *text_; }
    TAfBu_Spot& SpotDialog() const { return *spot_; }
    TAfBu_DepthMap& DepthMapDialog() const { return *depthMap_; }
    TFarbwahl& Farbwahl() const { return *farbwahl_; }
    TColor_win& Color_win() const { return *colorWin_; }
    // The dialog of that name (the section of a language file), or nullptr.
    QWidget* DialogNamed(const QString& name) const;

    // "Öffnen..." and "Speichern unter..." of the menu "Stereogramm".
    void OpenPicture();
    void SavePicture();

    // The create commands: the kind's dialog for a new object.
    void CreateObject(int32_t kind);
    // "Editieren...": the selected object's dialog; "OK" writes it back.
    void EditObject();
    // "Umbenennen...".
    void RenameObject();
    // The edit commands on the selected object.
    void CopyObject();
    void CutObject();
    void PasteObject();
    void DeleteObject();
    void DuplicateObject();

    // AfterburnerUi
    QString DefaultAfterburnerName(int32_t kind) const override;
    void ObjectListChanged() override;
    void SelectionChanged(int32_t index) override;
    void PictureComposed() override;
    void ResizeAfterBurner() override { ShowPicture(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildEditMenu();
    void BuildObjectMenu();
    void BuildSelectionMenu();
    void BuildArrangeMenu();
    QWidget* BuildSidePanel();
    QWidget* BuildToolPanels();
    QWidget* BuildPictureColumn();
    void CreateDialogs();
    AfBuDialog* DialogOfKind(int32_t kind) const;
    QString ChooseFramePicture(QWidget* parent);
    bool ChooseLibraryPicture(const QString& folder, const QString& caption,
                              std::unique_ptr<TPixelEngine>& picture);
    void ShowPicture();
    QString StereogramFolder() const;
    void UpdateObjectCommands();
    void ShowMousePosition(const QPoint& canvasPoint);
    QPoint PicturePoint(const QPoint& canvasPoint) const;

    PictureView* area_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* position_ = nullptr;
    QWidget* topMarker_ = nullptr;
    QWidget* leftMarker_ = nullptr;
    QWidget* focusField_ = nullptr;
    QButtonGroup* panelChoice_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QPushButton* editButton_ = nullptr;
    std::vector<QAction*> objectCommands_;
    QAction* paste_ = nullptr;
    QMenu* selectionMenu_ = nullptr;
    QMenu* arrangeMenu_ = nullptr;
    std::unique_ptr<Tool_ab> clipboard_;
    // Ctrl-drag scrolling: where the drag last was, in global coordinates.
    bool dragging_ = false;
    QPoint dragFrom_;

    AfBuDialogServices services_;
    std::unique_ptr<TAfBu_BorderSimple> borderSimple_;
    std::unique_ptr<TAfBu_BorderFrame> borderFrame_;
    std::unique_ptr<TAfBu_BorderImage> borderImage_;
    std::unique_ptr<TAfBu_Text> text_;
    std::unique_ptr<TAfBu_Spot> spot_;
    std::unique_ptr<TAfBu_DepthMap> depthMap_;
    std::unique_ptr<TColor_win> colorWin_;
    std::unique_ptr<TFarbwahl> farbwahl_;
};

} // namespace lumora
