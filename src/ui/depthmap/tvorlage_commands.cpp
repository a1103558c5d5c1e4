// The menus, the pop-up menu, the tool bar and the commands of the
// depth-map window.
#include "ui/depthmap/tvorlage.h"

#include "depthmap/depth_composition.h"
#include "depthmap/depth_objects.h"
#include "depthmap/tool_dm_group.h"
#include "history/history_list_dm.h"
#include "project/project.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/app/program_context.h"
#include "ui/depthmap/attribute_panel.h"
#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/object_tree_view.h"
#include "ui/depthmap/tgreypicker.h"
#include "ui/depthmap/tool_palettes.h"
#include "ui/depthmap/trename_dm_obj.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace lumora {

// An empty shortcut gives an empty shortcut list, so the action gets no key. The command runs on
// every trigger, whether it comes from a menu, the pop-up menu, the tool bar or a shortcut.
QAction* TVorlage::AddCommand(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut, std::function<void()> command)
{
    QAction* action = StageWindow::AddCommand(
        menu, name, caption, shortcut.isEmpty() ? QList<QKeySequence>{} : QList{shortcut});
    // The pop-up menu repeats the items without their shortcuts.
    action->setShortcutVisibleInContextMenu(false);
    connect(action, &QAction::triggered, this, std::move(command));
    return action;
}

// The actions are kept in members, because the pop-up menu, the tool bar and UpdateEditorCommands
// reuse the same objects.
void TVorlage::BuildEditMenu()
{
    QMenu* edit = AddMenuBeforeRender("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    undo_ = AddCommand(edit, "Rckgngig1", QStringLiteral("Rückgängig"),
                       QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { UndoCommand(); });
    redo_ = AddCommand(edit, "Widerrufen1", QStringLiteral("Widerrufen"),
                       QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z), [this] { RedoCommand(); });
    edit->addSeparator();
    cut_ = AddCommand(edit, "Ausschneiden1", QStringLiteral("Ausschneiden"),
                      QKeySequence(Qt::CTRL | Qt::Key_X), [this] { CutCommand(); });
    copy_ = AddCommand(edit, "Kopieren1", QStringLiteral("Kopieren"),
                       QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyCommand(); });
    paste_ = AddCommand(edit, "Einfgen1", QStringLiteral("Einfügen"),
                        QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PasteCommand(); });
    // Delete, like the other editing keys, stays with a focused text field through the
    // ShortcutOverride rule in eventFilter.
    delete_ = AddCommand(edit, "Lschen1", QStringLiteral("Löschen"), QKeySequence(Qt::Key_Delete),
                         [this] { DeleteCommand(); });
    duplicate_ = AddCommand(edit, "Duplicate1", QStringLiteral("Duplicate"),
                            QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DuplicateCommand(); });
}

// For each palette, a window-level action gives the Ctrl+digit shortcut, and a submenu lists the
// palette's tools that KindAvailable admits. Choosing a menu entry shows the palette and selects
// the tool.
void TVorlage::BuildCreateMenu()
{
    QMenu* create = AddMenuBeforeRender("Erstellen1", QStringLiteral("&Erstellen"));
    const char* const palettes[ToolPalettes::kPaletteCount] = {"Primitive", "Gradient", "Image",
                                                               "3D Tools", "Sonstiges"};
    for (int p = 0; p < ToolPalettes::kPaletteCount; ++p) {
        // Ctrl+1 to Ctrl+5 bring the palette up.
        auto* show = new QAction(this);
        show->setObjectName(QStringLiteral("Palette%1Show").arg(p + 1));
        // Qt's digit keys are consecutive, so p=0 gives Ctrl+1 and p=4 gives Ctrl+5.
        show->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + p)));
        show->setShortcutContext(Qt::WindowShortcut);
        connect(show, &QAction::triggered, this, [this, p] { palettes_->ShowPalette(p); });
        // The action belongs to no menu, so it must be added to the window for its window-context
        // shortcut to fire.
        addAction(show);
        QMenu* sub = create->addMenu(QString::fromUtf8(palettes[p]));
        sub->setObjectName(QStringLiteral("Erstellen_Palette%1").arg(p + 1));
        for (const ToolPalettes::Tool& tool : ToolPalettes::PaletteTools(p)) {
            if (!KindAvailable(tool.Kind))
                continue;
            const int32_t kind = tool.Kind;
            AddCommand(sub, tool.MenuName, QString::fromUtf8(tool.Key), {}, [this, p, kind] {
                palettes_->ShowPalette(p);
                SelectTool(kind);
            });
        }
        // A palette with no available tool leaves an empty submenu, which is hidden.
        sub->menuAction()->setVisible(!sub->actions().isEmpty());
    }
}

void TVorlage::BuildObjectMenu()
{
    QMenu* object = AddMenuBeforeRender("Objekt1", QStringLiteral("&Objekt"));
    selectAll_ = AddCommand(object, "Allesauswhlen1", QStringLiteral("Alles auswählen"),
                            QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SelectAllCommand(); });
    selectNone_ = AddCommand(object, "Nichtsauswhlen1", QStringLiteral("Nichts auswählen"),
                             QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { SelectNoneCommand(); });
    selectionMenu_ = object->addMenu(QStringLiteral("Auswahl"));
    selectionMenu_->setObjectName(QStringLiteral("Auswahl1"));
    // These four actions are kept together so that UpdateEditorCommands can enable them only when
    // objects exist.
    navigation_ = {AddCommand(selectionMenu_, "Nchstes1", QStringLiteral("Nächstes"),
                              QKeySequence(Qt::Key_Tab), [this] { NavigateCommand(1); }),
                   AddCommand(selectionMenu_, "Vorheriges1", QStringLiteral("Vorheriges"),
                              QKeySequence(Qt::SHIFT | Qt::Key_Tab),
                              [this] { NavigateCommand(-1); }),
                   AddCommand(selectionMenu_, "Erstes1", QStringLiteral("Erstes"),
                              QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { NavigateCommand(2); }),
                   AddCommand(selectionMenu_, "Letztes1", QStringLiteral("Letztes"),
                              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Tab),
                              [this] { NavigateCommand(-2); })};

    moveMenu_ = object->addMenu(QStringLiteral("Bewegen"));
    moveMenu_->setObjectName(QStringLiteral("Bewegen1"));
    // The nudge steps: 1 pixel for the fine entries and 10 pixels for the coarse ones.
    const struct
    {
        const char* Name;
        const char* Caption;
        Qt::Key Key;
        int Dx, Dy;
    } nudges[] = {{"NachLinksfein1", "Nach Links - fein", Qt::Key_Left, -1, 0},
                  {"NachRechtsfein1", "Nach Rechts - fein", Qt::Key_Right, 1, 0},
                  {"NachObenfein1", "Nach Oben - fein", Qt::Key_Up, 0, -1},
                  {"NachUntenfein1", "Nach Unten - fein", Qt::Key_Down, 0, 1},
                  {"NachLinksgrob1", "Nach Links - grob", Qt::Key_Left, -10, 0},
                  {"NachRechtsgrob1", "Nach Rechts - grob", Qt::Key_Right, 10, 0},
                  {"NachObengrob1", "Nach Oben - grob", Qt::Key_Up, 0, -10},
                  {"NachUntengrob1", "Nach Unten - grob", Qt::Key_Down, 0, 10}};
    for (const auto& n : nudges) {
        // Example: {-10, 0} gives 10 > 1, so it is coarse and bound to Ctrl+Left; {-1, 0} gives 1
        // and keeps the plain Left key.
        const bool coarse = std::abs(n.Dx) + std::abs(n.Dy) > 1;
        const QKeySequence key = coarse ? QKeySequence(Qt::CTRL | n.Key) : QKeySequence(n.Key);
        const int dx = n.Dx, dy = n.Dy;
        AddCommand(moveMenu_, n.Name, QString::fromUtf8(n.Caption), key,
                   [this, dx, dy] { NudgeCommand(dx, dy); });
    }

    arrangeMenu_ = object->addMenu(QStringLiteral("Anordnen"));
    arrangeMenu_->setObjectName(QStringLiteral("Anordnen1"));
    // The arrange commands run through Run, so a failing command shows its message.
    AddCommand(arrangeMenu_, "Nachvorne1", QStringLiteral("Nach vorn"),
               QKeySequence(Qt::CTRL | Qt::Key_PageUp),
               [this] { Run([this] { Commands().BringToFront(); }); });
    AddCommand(arrangeMenu_, "Nachhinten1", QStringLiteral("Nach hinten"),
               QKeySequence(Qt::CTRL | Qt::Key_PageDown),
               [this] { Run([this] { Commands().SendToBack(); }); });
    AddCommand(arrangeMenu_, "Einsnachvorne1", QStringLiteral("Eins nach vorn"),
               QKeySequence(Qt::SHIFT | Qt::Key_PageUp),
               [this] { Run([this] { Commands().BringForward(); }); });
    AddCommand(arrangeMenu_, "Einsnachhinten1", QStringLiteral("Eins nach hinten"),
               QKeySequence(Qt::SHIFT | Qt::Key_PageDown),
               [this] { Run([this] { Commands().SendBackward(); }); });
    object->addSeparator();
    scaleToComposer_ = AddCommand(object, "AufVorlagengreskalieren1",
                                  QStringLiteral("Auf Vorlagengröße skalieren"), {},
                                  [this] { ScaleToComposerCommand(); });
    group_ = AddCommand(object, "Gruppieren1", QStringLiteral("Gruppieren"),
                        QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GroupCommand(); });
    ungroup_ = AddCommand(object, "Gruppierungaufheben1", QStringLiteral("Gruppierung aufheben"),
                          QKeySequence(Qt::CTRL | Qt::Key_U), [this] { UngroupCommand(); });
    renameGroup_ = AddCommand(object, "Gruppeumbenennen1", QStringLiteral("Gruppe umbenennen..."),
                              {}, [this] { RenameCommand(true); });
    rename_ = AddCommand(object, "Umbenennen1", QStringLiteral("Umbenennen..."), {},
                         [this] { RenameCommand(false); });
    edit_ = AddCommand(object, "Editieren1", QStringLiteral("Editieren..."),
                       QKeySequence(Qt::CTRL | Qt::Key_E), [this] { EditCommand(); });
}

// The pop-up menu holds the same action objects as the menus, so enabled states and triggers are
// shared. AddCommand has hidden their shortcuts in context menus.
void TVorlage::BuildPopupMenu()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    popup_->addActions({undo_, redo_});
    popup_->addSeparator();
    popup_->addActions({cut_, copy_, paste_, delete_, duplicate_});
    popup_->addSeparator();
    popup_->addMenu(arrangeMenu_);
    popup_->addAction(scaleToComposer_);
    popup_->addSeparator();
    popup_->addActions({group_, ungroup_, renameGroup_, rename_, edit_});
}

// The save and render actions come from StageWindow; the rest are the edit actions built above.
void TVorlage::BuildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Werkzeuge"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setMovable(false);
    toolBar_->setFocusPolicy(Qt::NoFocus);
    toolBar_->addAction(SaveAction());
    toolBar_->addSeparator();
    toolBar_->addActions({undo_, redo_});
    toolBar_->addSeparator();
    toolBar_->addActions({cut_, copy_, paste_, delete_});
    toolBar_->addSeparator();
    toolBar_->addAction(RenderAction());
}

void TVorlage::UpdateEditorCommands()
{
    // The guard covers calls made during construction, before the actions or the panel exist.
    if (!undo_ || !panel_)
        return;
    const DepthObjects& objects = Objects();
    // Example: with 1 selected, edit and rename are on and group is off; with 3 selected, group is
    // on and edit and rename are off; with 0 selected, every selection-bound command is off.
    const int32_t n = objects.SelectedCount;
    const bool any = n > 0;
    for (QAction* action : {cut_, copy_, delete_, duplicate_, scaleToComposer_})
        action->setEnabled(any);
    arrangeMenu_->setEnabled(any);
    moveMenu_->setEnabled(any);
    for (QAction* action : arrangeMenu_->actions())
        action->setEnabled(any);
    for (QAction* action : moveMenu_->actions())
        action->setEnabled(any);
    group_->setEnabled(n > 1);
    ungroup_->setEnabled(any && objects.AnyGroupedSelected());
    renameGroup_->setEnabled(any && objects.SingleGroupSelected());
    edit_->setEnabled(n == 1);
    rename_->setEnabled(n == 1);
    panel_->SetEditAvailable(n == 1);
    // Paste depends only on this window's own clipboard.
    paste_->setEnabled(!clipboard_.empty());

    // Selecting and navigating need at least one object, selected or not.
    const bool objectsExist = !objects.IsEmpty();
    selectAll_->setEnabled(objectsExist);
    selectNone_->setEnabled(objectsExist);
    selectionMenu_->setEnabled(objectsExist);
    for (QAction* action : navigation_)
        action->setEnabled(objectsExist);
    for (QPushButton* button : navigationButtons_)
        button->setEnabled(objectsExist);

    const HistoryList_dm& history = Context().History();
    undo_->setEnabled(history.CanUndo());
    redo_->setEnabled(history.CanRedo());
}

// The commands

void TVorlage::UndoCommand()
{
    // Without a history step this does nothing. Otherwise the step runs inside Run, so a failure
    // is shown and the selection redisplayed.
    if (!Context().History().CanUndo())
        return;
    Run([this] {
        Objects().StoreGroupExpansion();
        Context().History().Undo(true);
        RefreshSelection(true);
    });
}

void TVorlage::RedoCommand()
{
    if (!Context().History().CanRedo())
        return;
    Run([this] {
        Objects().StoreGroupExpansion();
        Context().History().Redo(true);
        RefreshSelection(true);
    });
}

void TVorlage::CopyCommand()
{
    if (Objects().IsEmpty() || Objects().SelectedCount == 0)
        return;
    // Copying leaves the model unchanged, so only the command states are refreshed, which enables
    // Paste.
    Run([this] {
        clipboard_ = Commands().CopySelection();
        UpdateEditorCommands();
    });
}

void TVorlage::CutCommand()
{
    if (Objects().IsEmpty() || Objects().SelectedCount == 0)
        return;
    Run([this] {
        clipboard_ = Commands().CutSelection();
        RefreshSelection(true);
    });
}

void TVorlage::PasteCommand()
{
    // An empty clipboard does nothing; the pasted objects come from this window's clipboard.
    if (clipboard_.empty())
        return;
    Run([this] {
        Commands().PasteObjects(clipboard_);
        RefreshSelection(true);
    });
}

void TVorlage::DeleteCommand()
{
    if (Objects().IsEmpty() || Objects().SelectedCount == 0)
        return;
    Run([this] {
        Commands().DeleteSelection();
        RefreshSelection(true);
    });
}

void TVorlage::DuplicateCommand()
{
    // Only from the editor itself: in a field the key belongs to the text.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != focus_ && focused != tree_)
        return;
    if (Objects().SelectedCount == 0)
        return;
    Run([this] {
        Commands().DuplicateSelection();
        RefreshSelection(true);
    });
}

void TVorlage::GroupCommand()
{
    if (Objects().SelectedCount < 2)
        return;
    Run([this] {
        Commands().GroupSelection();
        RefreshSelection(true);
    });
}

void TVorlage::UngroupCommand()
{
    if (Objects().SelectedCount == 0)
        return;
    Run([this] {
        Commands().UngroupSelection();
        RefreshSelection(true);
    });
}

int32_t TVorlage::RenameTarget(bool group) const
{
    const DepthObjects& objects = Objects();
    // Without group, the target is FirstSelected(false).
    if (!group)
        return objects.FirstSelected(false);
    // The one selected group that is not inside another selected group.
    for (int32_t i = objects.Count() - 1; i >= 0; --i) {
        const Tool_dm* object = objects.At(i);
        if (object->Selected && object->Kind == Tool_dm_Group::KindCode &&
            !objects.ParentSelected(i))
            return i;
    }
    return -1;
}

void TVorlage::RenameCommand(bool group)
{
    const int32_t index = RenameTarget(group);
    const Tool_dm* object = Objects().At(index);
    // No object at the target index, as when no group qualifies, means nothing is shown.
    if (!object)
        return;
    const std::optional<QString> name =
        Context().Rename_dm_obj().ShowRename_dm_object(object->Name, group);
    // A cancelled rename dialog answers nullopt and changes nothing.
    if (!name)
        return;
    Run([&] {
        // The tree is rebuilt only when RenameObject reports a change.
        if (Commands().RenameObject(index, *name)) {
            Objects().RebuildTree();
            RefreshSelection(true);
        }
    });
}

void TVorlage::EditCommand()
{
    DepthObjects& objects = Objects();
    // Editing needs exactly one selected object.
    if (objects.SelectedCount != 1)
        return;
    const int32_t index = objects.FirstSelected();
    // The panel's current values are taken before the command and passed with the object's index.
    const ObjectPanelValues v = panel_->Values();
    Run([&] {
        Commands().EditObject(v.X, v.Y, v.W, v.H, v.Invert, v.MirrorH, v.MirrorV, v.Visible, true,
                              index);
        objects.RebuildTree();
        RefreshSelection(true);
    });
}

void TVorlage::ApplyCommand()
{
    if (Objects().SelectedCount == 0)
        return;
    // The panel's values are applied to the selection as one command.
    Run([this] {
        Commands().ApplyAttributes(panel_->Values());
        RefreshSelection(true);
    });
}

void TVorlage::SelectAllCommand()
{
    // With no objects there is nothing to select.
    if (Objects().IsEmpty())
        return;
    Objects().SelectAll();
    RefreshSelection(true);
}

void TVorlage::SelectNoneCommand()
{
    Objects().DeselectAll();
    RefreshSelection(true);
}

void TVorlage::NavigateCommand(int step)
{
    DepthObjects& objects = Objects();
    // With no objects there is nothing to navigate to.
    const int32_t count = objects.Count();
    if (count == 0)
        return;
    int32_t target = 0;
    const bool none = objects.SelectedCount == 0;
    switch (step) {
    // Example with count 5: first selected 3 gives 2; first selected 0, or none selected, wraps to
    // 4.
    case 1: { // "Nächstes": below the first selected one, or the last
        const int32_t first = objects.FirstSelected();
        target = none || first <= 0 ? count - 1 : first - 1;
        break;
    }
    // Example with count 5: FirstSelected(false) at 2 gives 3; at 4, or none selected, wraps to 0.
    case -1: { // "Vorheriges": above the last selected one, or index 0
        const int32_t last = objects.FirstSelected(false);
        target = none || last >= count - 1 ? 0 : last + 1;
        break;
    }
    case 2:
        target = count - 1;
        break; // "Erstes": the topmost
    default:
        target = 0;
        break; // "Letztes": the bottom one
    }
    // Navigation always leaves exactly one object selected.
    objects.DeselectAll();
    objects.SelectObject(target, true);
    RefreshSelection(true);
}

void TVorlage::NudgeCommand(int dx, int dy)
{
    if (Objects().SelectedCount == 0)
        return;
    // The shift goes through the panel and ApplyCommand, so the selection takes all the panel's
    // values with the moved position. Example: X 100 with dx -10 becomes 90.
    ObjectPanelValues values = panel_->Values();
    values.X += dx;
    values.Y += dy;
    panel_->SetValues(values);
    ApplyCommand();
}

void TVorlage::ScaleToComposerCommand()
{
    if (Objects().SelectedCount == 0)
        return;
    // The panel is set to the composer rectangle, for example 0, 0, 800, 600, and then applied.
    ObjectPanelValues values = panel_->Values();
    values.X = 0;
    values.Y = 0;
    values.W = Objects().VorlageWidth;
    values.H = Objects().VorlageHeight;
    panel_->SetValues(values);
    ApplyCommand();
}

void TVorlage::BackgroundDepthCommand(int depth)
{
    DepthObjects& objects = Objects();
    // Example: 300 becomes 255 and -5 becomes 0. The panel always shows the clamped value, even
    // when nothing else changes.
    const auto value = static_cast<uint8_t>(std::clamp(depth, 0, 255));
    panel_->SetBackgroundDepth(value);
    if (value == objects.BackgroundDepth)
        return;
    // The depth is set directly on the objects, not through DepthEditCommands. The whole composer
    // is then repainted non-incrementally and the project is marked edited.
    objects.BackgroundDepth = value;
    RepaintVorlage(Box{0, 0, objects.VorlageWidth, objects.VorlageHeight}, false);
    Context().CurrentProject().DepthEdited();
}

void TVorlage::PickBackgroundDepthCommand()
{
    // The grey picker starts at the panel's current depth. Cancel answers nullopt and changes
    // nothing.
    const std::optional<uint8_t> depth =
        Context().GreyPicker().Execute(static_cast<uint8_t>(panel_->BackgroundDepth()));
    if (depth)
        BackgroundDepthCommand(*depth);
}

void TVorlage::ComposerSizeCommand()
{
    // The new size is applied first, then the whole stage is repainted at that size, and then the
    // program's command states are refreshed.
    Run([this] {
        sizes_.Apply();
        RepaintStage();
        Context().UpdateCommandStates();
    });
}

} // namespace lumora
