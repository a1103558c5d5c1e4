#pragma once
// TVorlage: the depth-map window, the program's main window, in which the
// user composes the depth map. The composer area shows the map at 1:1 with
// rulers and the move handles around the selection; the tool palettes hold
// the create tools; the object tree and the attribute panel show the
// objects and the selection (or the background). The menus, the pop-up
// menu and the tool bar carry the edit, object, arrange and navigation
// commands. Each command is one user action and records at most one undo
// step through DepthEditCommands; the window adds no model logic.

#include "depthmap/depth_edit_commands.h"
#include "depthmap/depth_editor_ui.h"
#include "depthmap/editor_geometry.h"
#include "project/composer_size.h"
#include "ui/app/stage_window.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;

namespace lumora {

class AttributePanel;
class DepthCanvas;
class DepthComposerView;
class DepthObjects;
class ObjectTreeView;
class TPixelEngine256;
class ToolPalettes;

class TVorlage : public StageWindow, public DepthEditorUi
{
public:
    explicit TVorlage(ProgramContext& context);
    ~TVorlage() override;

    // Paint_Vorlage: the depth map composed anew and shown, with the tree
    // and the selection.
    void RepaintStage() override;
    void UpdateCommandState() override;
    // The small windows of the depth map (created after this window) wired
    // to it.
    void ConnectSmallWindows();

    DepthComposerView* ComposerView() const { return view_; }
    DepthCanvas* Canvas() const;
    ObjectTreeView* Tree() const { return tree_; }
    AttributePanel* Panel() const { return panel_; }
    ToolPalettes* Palettes() const { return palettes_; }
    QWidget* FocusControl() const { return focus_; }
    QLabel* PositionLabel() const { return position_; }
    QMenu* PopupMenu() const { return popup_; }
    const DepthClipboard& Clipboard() const { return clipboard_; }
    // The create tool in use (0 the pointer).
    int32_t CurrentTool() const;
    void SelectTool(int32_t kind);

    // The commands, as the menus run them.
    void UndoCommand();
    void RedoCommand();
    void CutCommand();
    void CopyCommand();
    void PasteCommand();
    void DeleteCommand();
    void DuplicateCommand();
    void GroupCommand();
    void UngroupCommand();
    void RenameCommand(bool group);
    void EditCommand();
    void ApplyCommand();
    void SelectAllCommand();
    void SelectNoneCommand();
    void NavigateCommand(int step); // 1 next, -1 previous, 2 first, -2 last
    void NudgeCommand(int dx, int dy);
    void ScaleToComposerCommand();
    void BackgroundDepthCommand(int depth);
    void PickBackgroundDepthCommand();
    void ComposerSizeCommand();

    // DepthEditorUi
    bool CreateViaForm(int32_t kind, const IntRect& rect, DepthObjects& objects) override;
    bool EditViaForm(Tool_dm& object, DepthObjects& objects) override;
    QString DefaultObjectName(int32_t kind) const override;
    void ProjectModified() override;
    void RefreshCommands() override;
    void RepaintVorlage(const Box& area, bool incremental) override;
    void SelectionShown() override;
    void TreeRebuilt() override;
    void ComposerResized() override;

    // Whether a kind can be created and edited here (it has its dialog).
    static bool KindAvailable(int32_t kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The editor state of the mouse tools.
    struct MouseState
    {
        bool Dragging = false;
        bool Panning = false;
        EditorPoint Start;
        EditorPoint Current;
        bool HandleDrag = false;
        EditorPoint HandleStart;
        Box Working;
        double Aspect = 1.0;
        Box MoveBox;
    };

    DepthObjects& Objects() const;
    DepthEditCommands Commands() const;
    // A command run with its failure shown in the message box.
    void Run(const std::function<void()>& command);

    // Building the window (tvorlage.cpp, tvorlage_commands.cpp).
    QWidget* BuildClient();
    QWidget* BuildRightColumn();
    void BuildToolBar();
    void BuildEditMenu();
    void BuildCreateMenu();
    void BuildObjectMenu();
    void BuildPopupMenu();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& caption,
                        const QKeySequence& shortcut, std::function<void()> command);
    void WirePanel();
    void InstallTextFieldRule();
    void UpdateEditorCommands();
    void ApplyLanguageTexts();

    // The picture and the selection.
    void EnsurePreview();
    void RefreshSelection(bool showHandles);
    void ShowDepthSlider(bool show);
    int32_t RenameTarget(bool group) const;
    // The parameter dialogs of the pictured and scripted kinds.
    bool EditObjectViaForm(Tool_dm& object);

    // The mouse tools (tvorlage_mouse.cpp).
    void CanvasPress(QMouseEvent& event);
    void CanvasMove(QMouseEvent& event);
    void CanvasRelease(QMouseEvent& event);
    void CanvasDoubleClick(QMouseEvent& event);
    void CanvasLeave();
    void HandlePress(int handle, QMouseEvent& event);
    void HandleMove(int handle, QMouseEvent& event);
    void HandleRelease(int handle, QMouseEvent& event);
    void PointerPress(EditorPoint at, Qt::KeyboardModifiers modifiers);
    void CreateToolPress(EditorPoint at);
    void PanBy(EditorPoint at);
    void ShowCreateOutline(EditorPoint end);
    void ShowPosition(EditorPoint at);
    void ShowToolCursor();
    void KeyCursor(const QKeyEvent& event, bool pressed);
    EditorPoint CanvasPoint(const QMouseEvent& event) const;

    ComposerSizePanel sizes_;
    std::unique_ptr<TPixelEngine256> preview_;
    DepthClipboard clipboard_;
    MouseState mouse_;
    // Whether the next display of the selection shows the move handles.
    bool handlesWanted_ = true;
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;

    DepthComposerView* view_ = nullptr;
    ToolPalettes* palettes_ = nullptr;
    ObjectTreeView* tree_ = nullptr;
    AttributePanel* panel_ = nullptr;
    QWidget* focus_ = nullptr;
    QLabel* position_ = nullptr;
    QPushButton* toTileMap_ = nullptr;
    QPushButton* toAfterburner_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* arrangeMenu_ = nullptr;
    QMenu* moveMenu_ = nullptr;
    QMenu* selectionMenu_ = nullptr;

    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* duplicate_ = nullptr;
    QAction* group_ = nullptr;
    QAction* ungroup_ = nullptr;
    QAction* rename_ = nullptr;
    QAction* renameGroup_ = nullptr;
    QAction* edit_ = nullptr;
    QAction* scaleToComposer_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* selectNone_ = nullptr;
    std::vector<QAction*> navigation_;
    std::vector<QPushButton*> navigationButtons_;
};

} // namespace lumora
