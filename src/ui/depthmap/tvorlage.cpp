/*
 * Builds and drives the depth-map editor window: the constructor assembles the menus, tool bar,
 * palettes, composer view with its canvas and move handles, object tree, navigation buttons and
 * attribute panel, then registers the window as the model's UI through Objects().SetUi. From then
 * on the model calls back through the DepthEditorUi overrides to open parameter dialogs, repaint
 * parts of the preview buffer and display the selection. The preview is a TPixelEngine256 kept at
 * the composer size and recreated when that size changes. RefreshSelection sets handlesWanted_
 * around ShowSelection, and SelectionShown reads it. An event filter lets text fields keep their
 * editing keys instead of the editor shortcuts.
 */
#include "ui/depthmap/tvorlage.h"

#include "common/lumora_error.h"
#include "depthmap/depth_composition.h"
#include "depthmap/depth_objects.h"
#include "depthmap/tool_dm_blend.h"
#include "depthmap/tool_dm_ellipse.h"
#include "depthmap/tool_dm_gradient_ellipse.h"
#include "depthmap/tool_dm_gradient_radial_ellipse.h"
#include "depthmap/tool_dm_gradient_radial_rectangle.h"
#include "depthmap/tool_dm_gradient_rectangle.h"
#include "depthmap/tool_dm_image.h"
#include "depthmap/tool_dm_line.h"
#include "depthmap/tool_dm_polygon.h"
#include "depthmap/tool_dm_radial_wave.h"
#include "depthmap/tool_dm_rectangle.h"
#include "depthmap/tool_dm_text.h"
#include "depthmap/tool_dm_wave.h"
#include "history/history_list_dm.h"
#include "plugins/tool_dm_plugin.h"
#include "project/project.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/app/program_context.h"
#include "ui/depthmap/attribute_panel.h"
#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/depth_composer_view.h"
#include "ui/depthmap/depth_object_dialogs.h"
#include "ui/depthmap/move_handle.h"
#include "ui/depthmap/object_tree_view.h"
#include "ui/depthmap/tdepthslider_form.h"
#include "ui/depthmap/tgreypicker.h"
#include "ui/depthmap/tool_palettes.h"
#include "ui/depthmap/ttool_bild.h"
#include "ui/depthmap/ttool_blend.h"
#include "ui/depthmap/ttool_ellipse.h"
#include "ui/depthmap/ttool_grkoel.h"
#include "ui/depthmap/ttool_grkore.h"
#include "ui/depthmap/ttool_grtrel.h"
#include "ui/depthmap/ttool_grtrre.h"
#include "ui/depthmap/ttool_line.h"
#include "ui/depthmap/ttool_plugin.h"
#include "ui/depthmap/ttool_polygon.h"
#include "ui/depthmap/ttool_radwelle.h"
#include "ui/depthmap/ttool_rectangle.h"
#include "ui/depthmap/ttool_text.h"
#include "ui/depthmap/ttool_welle.h"

#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace lumora {

namespace {

// Fixed pixel width of the right column that holds the tree, the navigation buttons and the
// attribute panel.
constexpr int kRightColumnWidth = 230;

// Buttons never take keyboard focus, so clicking one leaves the focus on the editor's focus field
// and the arrow keys and shortcuts keep reaching the objects.
QPushButton* MakeButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// sizes_ is bound to the project that is current at construction.
TVorlage::TVorlage(ProgramContext& context)
    : StageWindow(context, Stage::DepthMap, QStringLiteral("Vorlage")),
      sizes_(context.CurrentProject())
{
    // The edit and object menus create the actions that BuildPopupMenu and BuildToolBar then
    // reuse, so these four calls must come before those two.
    BuildEditMenu();
    BuildCreateMenu();
    BuildObjectMenu();
    BuildPopupMenu();
    BuildToolBar();
    // BuildClient creates view_, tree_ and panel_, which WirePanel, EnsurePreview and
    // UpdateEditorCommands all use.
    setCentralWidget(BuildClient());
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("MausPosLabel"));
    position_->setMinimumWidth(160);
    // Index 0 puts the mouse position label at the left end of the status bar.
    statusBar()->insertWidget(0, position_);
    WirePanel();
    // This finds only the spin boxes and line edits that exist now, so it must run after all
    // widgets are built. Fields created later need their own filter, as ConnectSmallWindows
    // installs for the depth slider.
    InstallTextFieldRule();
    // From here on, model changes reach this window through the DepthEditorUi overrides.
    Objects().SetUi(this);
    // The first call always lays out the view, because laidOutWidth_ starts at -1.
    EnsurePreview();
    ShowToolCursor();
    // Both undo_ and panel_ exist by now, so this call sets the real enabled states instead of
    // returning early.
    UpdateEditorCommands();
}

TVorlage::~TVorlage()
{
    // The registration is cleared only while it still points here, so a window registered since
    // then keeps its place.
    if (Objects().Ui() == this)
        Objects().SetUi(nullptr);
}

// The project is resolved on every call, so each use reaches the objects of the current project.
DepthObjects& TVorlage::Objects() const
{
    return Context().CurrentProject().Depth;
}

// A fresh command wrapper is built over the objects for each use; nothing is kept between calls.
DepthEditCommands TVorlage::Commands() const
{
    return DepthEditCommands(Objects());
}

DepthCanvas* TVorlage::Canvas() const
{
    return view_->Canvas();
}

// Only std::exception and types derived from it are caught. The message is shown, and the
// selection is redisplayed so the panel and handles match the model after the failed step. Other
// exceptions pass through.
void TVorlage::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        Context().Tell(QString::fromUtf8(e.what()));
        RefreshSelection(true);
    }
}

// Example: kind 12 and kind 17 answer true; kind 13 and kind 0 answer false. The palettes and the
// create menu use this answer to leave out tools.
bool TVorlage::KindAvailable(int32_t kind)
{
    // The kinds whose parameter dialog exists: the shapes, the text, the
    // gradients, the waves, the picture, the plug-in and the blend.
    return (kind >= 1 && kind <= 12) || kind == 17 || kind == 18;
}

QWidget* TVorlage::BuildClient()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Vorlage_Client"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* top = new QHBoxLayout;
    // The palettes get KindAvailable as their filter. A tool change only updates the cursor.
    palettes_ = new ToolPalettes(&TVorlage::KindAvailable, client);
    palettes_->OnToolChanged = [this](int32_t) { ShowToolCursor(); };
    palettes_->OnHelp = [this](const QString& page) { Context().Show_Help(page); };
    top->addWidget(palettes_, 1);
    QPushButton* composerHelp = MakeButton("Composer_Help", QStringLiteral("?"));
    composerHelp->setFixedWidth(24);
    connect(composerHelp, &QPushButton::clicked, this,
            [this] { Context().Show_Help(QStringLiteral("dm_depth_map_composer.l2h")); });
    top->addWidget(composerHelp, 0, Qt::AlignTop);
    // These buttons switch to the tile-map and afterburner stages. UpdateCommandState enables the
    // afterburner button.
    toTileMap_ = MakeButton("VKN2", QStringLiteral("Kachel"));
    toAfterburner_ = MakeButton("VKN3", QStringLiteral("Nachbrenner"));
    connect(toTileMap_, &QPushButton::clicked, this,
            [this] { Context().SwitchTo(Stage::TileMap, *this); });
    connect(toAfterburner_, &QPushButton::clicked, this,
            [this] { Context().SwitchTo(Stage::Afterburner, *this); });
    top->addWidget(toTileMap_, 0, Qt::AlignTop);
    top->addWidget(toAfterburner_, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* main = new QHBoxLayout;
    view_ = new DepthComposerView(client);
    DepthCanvas* canvas = view_->Canvas();
    // All mouse input on the canvas is routed to the window's mouse handlers.
    canvas->OnPress = [this](QMouseEvent& e) { CanvasPress(e); };
    canvas->OnMove = [this](QMouseEvent& e) { CanvasMove(e); };
    canvas->OnRelease = [this](QMouseEvent& e) { CanvasRelease(e); };
    canvas->OnDoubleClick = [this](QMouseEvent& e) { CanvasDoubleClick(e); };
    canvas->OnLeave = [this] { CanvasLeave(); };
    canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pop-up menu opens at the click point, mapped from canvas to screen coordinates.
    connect(canvas, &QWidget::customContextMenuRequested, this,
            [this, canvas](const QPoint& at) { popup_->popup(canvas->mapToGlobal(at)); });
    // Handles are numbered 1 to kHandleCount, and each handler receives that number.
    for (int k = 1; k <= kHandleCount; ++k) {
        MoveHandle* handle = view_->Handle(k);
        handle->OnPress = [this](int h, QMouseEvent& e) { HandlePress(h, e); };
        handle->OnMove = [this](int h, QMouseEvent& e) { HandleMove(h, e); };
        handle->OnRelease = [this](int h, QMouseEvent& e) { HandleRelease(h, e); };
    }
    // While the mouse is over the view but outside the canvas, the position and a zero-size marker
    // follow it. During a drag this is skipped so the drag's own feedback stays.
    view_->OnHoverBeside = [this](int x, int y) {
        if (mouse_.Dragging || mouse_.HandleDrag)
            return;
        ShowPosition({x, y});
        view_->SetMarkers(x, y, x, y);
    };
    main->addWidget(view_, 1);
    main->addWidget(BuildRightColumn());
    layout->addLayout(main, 1);

    // Holds the keyboard focus for the editor, so the arrow keys and the
    // shortcuts reach the objects; it is no text field.
    focus_ = AddFocusField(client, "Focus_Con");
    // Key presses and releases on this field reach eventFilter, which passes them to KeyCursor.
    focus_->installEventFilter(this);
    return client;
}

QWidget* TVorlage::BuildRightColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("Vorlage_Right"));
    column->setFixedWidth(kRightColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    tree_ = new ObjectTreeView(column);
    tree_->installEventFilter(this);
    // A plain click replaces the selection with the clicked node; a Ctrl-click adds it to the
    // selection.
    tree_->OnNodeClicked = [this](int32_t node, bool ctrl) {
        DepthObjects& objects = Objects();
        if (!ctrl)
            objects.DeselectAll();
        objects.SelectByTreeNode(node, false);
        RefreshSelection(true);
    };
    tree_->OnEdit = [this] { EditCommand(); };
    layout->addWidget(tree_, 1);

    auto* navigation = new QHBoxLayout;
    // The step codes are the ones NavigateCommand takes: 2 is index count-1, -2 is index 0, and 1
    // and -1 move from the current selection.
    const struct
    {
        const char* Name;
        const char* Caption;
        int Step;
    } buttons[] = {{"Erstes_Button", "|<", 2},
                   {"Vorheriges_Button", "<", -1},
                   {"Naechstes_Button", ">", 1},
                   {"Letztes_Button", ">|", -2}};
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(b.Name, QString::fromLatin1(b.Caption));
        // The step is copied out, because the lambda outlives the loop reference b.
        const int step = b.Step;
        connect(button, &QPushButton::clicked, this, [this, step] { NavigateCommand(step); });
        navigation->addWidget(button);
        navigationButtons_.push_back(button);
    }
    layout->addLayout(navigation);
    panel_ = new AttributePanel(column);
    layout->addWidget(panel_);
    return column;
}

void TVorlage::WirePanel()
{
    panel_->OnApply = [this] { ApplyCommand(); };
    // Redisplays the selection from the model, which refills the panel. The false hides the move
    // handles for this one display.
    panel_->OnDefaults = [this] { RefreshSelection(false); };
    panel_->OnEdit = [this] { EditCommand(); };
    // Only the panel field changes here; the object is resized when Apply runs.
    panel_->OnWidthToComposer = [this] {
        ObjectPanelValues values = panel_->Values();
        values.W = Objects().VorlageWidth;
        panel_->SetValues(values);
    };
    panel_->OnHeightToComposer = [this] {
        ObjectPanelValues values = panel_->Values();
        values.H = Objects().VorlageHeight;
        panel_->SetValues(values);
    };
    // The picker state is kept in the settings. The slider opens only while this window is
    // visible, and showEvent reopens it later.
    panel_->OnDepthPicker = [this](bool down) {
        Context().Settings().DepthPicker_visible = down;
        ShowDepthSlider(down && isVisible());
    };
    panel_->OnPickBackgroundDepth = [this] { PickBackgroundDepthCommand(); };
    panel_->OnBackgroundDepthEntered = [this](int depth) { BackgroundDepthCommand(depth); };
    // Size edits go to sizes_ only; the composer is resized in ComposerSizeCommand.
    panel_->OnComposerWidth = [this](int width) {
        sizes_.SetWidth(width);
        panel_->ShowComposerSize(sizes_);
    };
    panel_->OnComposerHeight = [this](int height) {
        sizes_.SetHeight(height);
        panel_->ShowComposerSize(sizes_);
    };
    // Field 2 means the height field; any other value means the width field.
    panel_->OnComposerFieldEntered = [this](int field) {
        sizes_.FocusEntered(field == 2 ? ComposerSizePanel::Field::Height
                                       : ComposerSizePanel::Field::Width);
    };
    // The link state is copied into the project after each press, so the project and sizes_ agree.
    panel_->OnComposerLink = [this] {
        sizes_.PressLink();
        Context().CurrentProject().AspectLink = sizes_.LinkDown();
        panel_->ShowComposerSize(sizes_);
    };
    panel_->OnScaleObjects = [this](bool on) { Context().CurrentProject().ScaleObjects = on; };
    panel_->OnComposerApply = [this] { ComposerSizeCommand(); };
}

void TVorlage::ConnectSmallWindows()
{
    TDepthSlider_Form& slider = Context().DepthSlider_Form();
    // A depth chosen in the slider becomes one SetDepth command on the selection. [&] is safe here
    // because Run calls the command before returning.
    slider.SetOnDepthChosen([this](uint8_t depth) {
        Run([&] { Commands().SetDepth(depth); });
        RefreshSelection(true);
    });
    // Closing the slider window clears the picker button, so the button does not show a closed
    // window as open.
    slider.SetOnClosed([this] { panel_->DepthPickerButton()->setChecked(false); });
    // The depth slider window's field follows the text-field rule too.
    for (QAbstractSpinBox* field : slider.findChildren<QAbstractSpinBox*>())
        field->installEventFilter(this);
    for (QLineEdit* field : slider.findChildren<QLineEdit*>())
        field->installEventFilter(this);
}

// The buffer is recreated when it is missing or its size differs from the composer. Example: a
// composer of 800x600 gives an 800x600 buffer. If that allocation throws LumoraError, a 1x1 buffer
// takes its place and the message is shown.
void TVorlage::EnsurePreview()
{
    const DepthObjects& objects = Objects();
    if (!preview_ || preview_->Width() != objects.VorlageWidth ||
        preview_->Height() != objects.VorlageHeight) {
        try {
            preview_ =
                std::make_unique<TPixelEngine256>(objects.VorlageWidth, objects.VorlageHeight);
        } catch (const LumoraError& e) {
            preview_ = std::make_unique<TPixelEngine256>(1, 1);
            Context().Tell(QString::fromUtf8(e.what()));
        }
    }
    // The view is laid out again only when the buffer size actually changed, including the 1x1
    // fallback.
    if (laidOutWidth_ != preview_->Width() || laidOutHeight_ != preview_->Height()) {
        laidOutWidth_ = preview_->Width();
        laidOutHeight_ = preview_->Height();
        view_->LayOut(laidOutWidth_, laidOutHeight_);
    }
}

// Full redraw: the whole map is painted into the buffer, then the size fields, the tree and the
// selection with handles are refreshed.
void TVorlage::RepaintStage()
{
    EnsurePreview();
    Paint_Vorlage(Objects(), *preview_);
    view_->Canvas()->SetPicture(*preview_);
    sizes_.ShowProjectSize();
    panel_->ShowComposerSize(sizes_);
    tree_->ShowTree(&Objects().Tree);
    RefreshSelection(true);
}

void TVorlage::UpdateCommandState()
{
    StageWindow::UpdateCommandState();
    toAfterburner_->setEnabled(Context().AfterburnerReachable());
    UpdateEditorCommands();
}

// SelectionShown reads handlesWanted_ while ShowSelection runs. Resetting it to true afterwards
// means any other display of the selection shows the handles.
void TVorlage::RefreshSelection(bool showHandles)
{
    handlesWanted_ = showHandles;
    Objects().ShowSelection();
    handlesWanted_ = true;
}

void TVorlage::ShowDepthSlider(bool show)
{
    TDepthSlider_Form& slider = Context().DepthSlider_Form();
    if (show) {
        slider.show();
        slider.raise();
    } else {
        slider.hide();
    }
}

// DepthEditorUi

bool TVorlage::CreateViaForm(int32_t kind, const IntRect& rect, DepthObjects& objects)
{
    // The plug-in dialog builds and appends its object itself.
    if (kind == Tool_dm_PlugIn::KindCode)
        return Context().ObjectDialogs().PlugIn().ExecuteNew(rect, objects);
    // Only text, image and blend return an object here; for any other kind it stays empty and the
    // call answers false. An object built here gets its Id and default name before it is appended.
    std::unique_ptr<Tool_dm> object;
    if (kind == Tool_dm_Text::KindCode)
        object = Context().Tool_Text().ExecuteNew(rect);
    else if (kind == Tool_dm_Image::KindCode)
        object = Context().ObjectDialogs().Bild().ExecuteNew(rect);
    else if (kind == Tool_dm_Blend::KindCode)
        object = Context().ObjectDialogs().Blend().ExecuteNew(rect);
    if (!object)
        return false;
    object->Id = objects.NewObjectId();
    object->Name = objects.DefaultName(kind);
    objects.Append(std::move(object));
    return true;
}

// Shapes, line, polygon and text have their dialogs on the context. Every other kind goes on to
// EditObjectViaForm. The answer is the dialog's OK or cancel.
bool TVorlage::EditViaForm(Tool_dm& object, DepthObjects&)
{
    ProgramContext& context = Context();
    if (auto* rectangle = dynamic_cast<Tool_dm_Rectangle*>(&object))
        return context.Tool_Rectangle().Execute(*rectangle);
    if (auto* ellipse = dynamic_cast<Tool_dm_Ellipse*>(&object))
        return context.Tool_Ellipse().Execute(*ellipse);
    if (auto* line = dynamic_cast<Tool_dm_line*>(&object))
        return context.Tool_Line().Execute(*line);
    if (auto* polygon = dynamic_cast<Tool_dm_polygon*>(&object))
        return context.Tool_Polygon().Execute(*polygon);
    if (auto* text = dynamic_cast<Tool_dm_Text*>(&object))
        return context.Tool_Text().Execute(*text);
    return EditObjectViaForm(object);
}

// A kind matched by none of these casts answers false, as if the dialog had been cancelled.
bool TVorlage::EditObjectViaForm(Tool_dm& object)
{
    const DepthObjectDialogs& dialogs = Context().ObjectDialogs();
    if (auto* gradient = dynamic_cast<Tool_dm_Gradient_Rectangle*>(&object))
        return dialogs.GrTrRe().Execute(*gradient);
    if (auto* gradient = dynamic_cast<Tool_dm_Gradient_Ellipse*>(&object))
        return dialogs.GrTrEl().Execute(*gradient);
    if (auto* gradient = dynamic_cast<Tool_dm_Gradient_Radial_Rectangle*>(&object))
        return dialogs.GrKoRe().Execute(*gradient);
    if (auto* gradient = dynamic_cast<Tool_dm_Gradient_Radial_Ellipse*>(&object))
        return dialogs.GrKoEl().Execute(*gradient);
    if (auto* wave = dynamic_cast<Tool_dm_Wave*>(&object))
        return dialogs.Welle().Execute(*wave);
    if (auto* wave = dynamic_cast<Tool_dm_Radial_Wave*>(&object))
        return dialogs.RadWelle().Execute(*wave);
    if (auto* image = dynamic_cast<Tool_dm_Image*>(&object))
        return dialogs.Bild().Execute(*image);
    if (auto* blend = dynamic_cast<Tool_dm_Blend*>(&object))
        return dialogs.Blend().Execute(*blend);
    if (auto* plugIn = dynamic_cast<Tool_dm_PlugIn*>(&object))
        return dialogs.PlugIn().Execute(*plugIn);
    return false;
}

QString TVorlage::DefaultObjectName(int32_t kind) const
{
    // An empty translated type name falls back to the base class's default name.
    const QString& name = Context().Texts().ObjectTypeName(kind);
    return name.isEmpty() ? DepthEditorUi::DefaultObjectName(kind) : name;
}

void TVorlage::ProjectModified()
{
    Context().CurrentProject().DepthEdited();
}

void TVorlage::RefreshCommands()
{
    UpdateEditorCommands();
}

// A width that differs from the composer means the 1x1 fallback buffer is in place, so nothing is
// painted. Repaint_Vorlage returns the box it really painted, and only that part of the canvas is
// updated.
void TVorlage::RepaintVorlage(const Box& area, bool incremental)
{
    EnsurePreview();
    if (preview_->Width() != Objects().VorlageWidth) {
        // No buffer of the composer size could be had.
        return;
    }
    const Box part = Repaint_Vorlage(Objects(), *preview_, area, incremental);
    view_->Canvas()->UpdatePart(*preview_, part);
}

// The tree marks and the command states follow every display of the selection. When the background
// is shown, the handles are hidden and the slider shows no depth.
void TVorlage::SelectionShown()
{
    DepthObjects& objects = Objects();
    objects.SyncTreeSelection();
    tree_->ShowSelectionMarks();
    UpdateEditorCommands();
    const SelectionDisplay& display = objects.Display;
    TDepthSlider_Form& slider = Context().DepthSlider_Form();
    if (display.Panel == SelectionDisplay::PanelKind::Background) {
        view_->HideHandles();
        const QString& name = Context().Texts().BackgroundName();
        panel_->ShowBackground(name.isEmpty() ? QStringLiteral("Hintergrund") : name,
                               objects.BackgroundDepth);
        sizes_.ShowProjectSize();
        panel_->ShowComposerSize(sizes_);
        slider.ShowDepth(std::nullopt);
        return;
    }
    // A literal title wins; otherwise the title comes from the text key in the current language.
    const QString title =
        display.Title.isEmpty() ? Context().Texts().DisplayText(display.TitleKey) : display.Title;
    panel_->ShowSelection(display, title);
    // The slider shows a depth only when the display carries one.
    slider.ShowDepth(display.ShowDepth ? std::optional<uint8_t>(display.Depth) : std::nullopt);
    const Box& box = objects.SelectionBox;
    view_->SetMarkers(box.Left, box.Top, box.Right, box.Bottom);
    // Handles need both the caller's wish from RefreshSelection and a visible object in the panel.
    if (handlesWanted_ && panel_->Values().Visible)
        view_->ShowHandles(box);
    else
        view_->HideHandles();
}

void TVorlage::TreeRebuilt()
{
    tree_->ShowTree(&Objects().Tree);
}

void TVorlage::ComposerResized()
{
    RepaintStage();
}

// The window

bool TVorlage::eventFilter(QObject* watched, QEvent* event)
{
    // Key events on the focus field and the tree go to KeyCursor for both press and release. The
    // base filter still sees them, so they are not consumed here.
    const QEvent::Type type = event->type();
    if ((watched == focus_ || watched == tree_) &&
        (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        KeyCursor(*static_cast<QKeyEvent*>(event), type == QEvent::KeyPress);
        return StageWindow::eventFilter(watched, event);
    }
    // In a text field the editing keys edit the text: the shortcuts of the
    // same keys stand back for it.
    if (type == QEvent::ShortcutOverride && watched != focus_ && watched != tree_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const int code = key->key();
        const bool control = modifiers & Qt::ControlModifier;
        const bool textKey =
            code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Delete ||
            code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up ||
            code == Qt::Key_Down || code == Qt::Key_Home || code == Qt::Key_End ||
            (control &&
             (code == Qt::Key_X || code == Qt::Key_C || code == Qt::Key_V || code == Qt::Key_Z ||
              code == Qt::Key_A || code == Qt::Key_Y || code == Qt::Key_D));
        if (textKey) {
            event->accept();
            return true;
        }
    }
    return StageWindow::eventFilter(watched, event);
}

void TVorlage::InstallTextFieldRule()
{
    for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>())
        field->installEventFilter(this);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->installEventFilter(this);
}

// The checkbox is restored from the settings with its signals blocked, so OnDepthPicker does not
// run and write the setting back. The slider then follows the restored state.
void TVorlage::showEvent(QShowEvent* event)
{
    StageWindow::showEvent(event);
    QPushButton* picker = panel_->DepthPickerButton();
    {
        const QSignalBlocker blocker(picker);
        picker->setChecked(Context().Settings().DepthPicker_visible);
    }
    ShowDepthSlider(picker->isChecked());
    focus_->setFocus();
}

// The slider window is hidden together with this window.
void TVorlage::hideEvent(QHideEvent* event)
{
    StageWindow::hideEvent(event);
    ShowDepthSlider(false);
}

void TVorlage::changeEvent(QEvent* event)
{
    StageWindow::changeEvent(event);
    // When the window is activated and no child has the focus, the focus field gets it so keys
    // reach the editor. The check on focus_ keeps a null pointer from being used.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focus_ && !focusWidget())
        focus_->setFocus();
}

} // namespace lumora
