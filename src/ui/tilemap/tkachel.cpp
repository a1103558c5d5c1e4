/*
 * Runs the tile-map stage window. A left palette holds create, edit and arrange buttons. In the
 * middle, a ruler and a scroll area show a preview of all tile bands stacked, with a column of
 * checkable buttons, one per tile, each spanning its band. On the right, an effects panel edits
 * the selected tile. Menu commands and buttons act on the current project's TileMap. Three dialogs
 * create new tiles or edit a copy of the selected one. TileButtonsChanged, TileSelected and
 * RepaintStage bring the buttons, the selection state and the preview back in line with the map,
 * and UpdateTileCommands enables commands from the selection, the clipboard and CanArrange.
 */
#include "ui/tilemap/tkachel.h"

#include "app/dialog_folders.h"
#include "app/library_listing.h"
#include "common/lumora_error.h"
#include "project/project.h"
#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_map.h"
#include "tilemap/tile_tm_image.h"
#include "tilemap/tile_tm_randomdot.h"
#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/app/file_dialogs.h"
#include "ui/app/program_context.h"
#include "ui/tilemap/tile_fx_panel.h"
#include "ui/tilemap/ttile_bild.h"
#include "ui/tilemap/ttile_rd.h"
#include "ui/tilemap/ttile_rdgr.h"
#include "ui/widgets/lumo_ruler.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace lumora {

namespace {

// Wide enough for a few repetitions of the tile.
constexpr int kMinimumPreviewWidth = 600;
// This width is both the button column's width and the x offset at which the preview picture
// starts.
constexpr int kButtonColumnWidth = 72;
// The preview never grows beyond what a picture buffer holds comfortably.
constexpr int64_t kMaximumPreviewHeight = 100000;

// Used for the tool buttons as well. The layout's group becomes the button's parent, and NoFocus
// keeps clicks from taking focus away from the window's focus field.
QPushButton* MakeArrangeButton(QVBoxLayout* layout, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    return button;
}

// The picture files a tile is read from.
const QStringList& TilePictureFilters()
{
    // The first filter combines all supported extensions; the others narrow the list to one format
    // each.
    static const QStringList filters = {
        QStringLiteral("Bilder (*.bmp *.jpg *.pcx *.tga)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("JPEG Bilder (*.jpg)"),
        QStringLiteral("Paintbrush (*.pcx)"),
        QStringLiteral("Targa - Bitmap (*.tga)"),
    };
    return filters;
}

} // namespace

TKachel::TKachel(ProgramContext& context)
    : StageWindow(context, Stage::TileMap, QStringLiteral("Kachel"))
{
    // The dialogs are created first. UpdateTileCommands at the end uses paste_,
    // selectionCommands_, editButton_, the two menus and arrangeGroup_, so it must run after every
    // builder has set them.
    CreateDialogs();
    BuildEditMenu();
    BuildObjectMenu();
    BuildSelectionMenu();
    BuildArrangeMenu();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Kachel_Client"));
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(BuildPalette());
    layout->addWidget(BuildBandArea(), 1);
    fxPanel_ = new TileFxPanel(central);
    fxPanel_->setFixedWidth(230);
    // Every edit in the effects panel goes straight to SetKachelAttributes, with no confirmation
    // step.
    fxPanel_->SetOnEdited(
        [this](const TileEffects& effects) { Tiles().SetKachelAttributes(effects); });
    layout->addWidget(fxPanel_);
    // Clicks on tile buttons and on the preview hand focus back to this field.
    focusField_ = AddFocusField(central, "Kachel_Focus");
    setCentralWidget(central);
    UpdateTileCommands();
}

TKachel::~TKachel() = default;

TileMap& TKachel::Tiles() const
{
    // The map is looked up through the current project on each call, so the window never holds its
    // own reference to a project's map.
    return Context().CurrentProject().Tiles;
}

void TKachel::BuildEditMenu()
{
    QMenu* edit = AddMenuBeforeRender("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    // Each edit command wraps a member-function pointer and is called through it when the action
    // triggers.
    auto addEdit = [&](const char* name, const QString& caption, QKeySequence key,
                       void (TKachel::*command)()) {
        QAction* action = AddCommand(edit, name, caption, {key});
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    // Cut, Copy, Delete and Duplicate go into selectionCommands_ and are enabled only while a tile
    // is selected. Paste is held separately because it depends on the clipboard.
    selectionCommands_.push_back(addEdit("Ausschneiden1", QStringLiteral("Ausschneiden"),
                                         QKeySequence(Qt::CTRL | Qt::Key_X), &TKachel::CutTile));
    selectionCommands_.push_back(addEdit("Kopieren1", QStringLiteral("Kopieren"),
                                         QKeySequence(Qt::CTRL | Qt::Key_C), &TKachel::CopyTile));
    paste_ = addEdit("Einfgen1", QStringLiteral("Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V),
                     &TKachel::PasteTile);
    selectionCommands_.push_back(addEdit("Lschen1", QStringLiteral("Löschen"),
                                         QKeySequence(Qt::Key_Delete), &TKachel::DeleteTile));
    selectionCommands_.push_back(addEdit("Duplicate1", QStringLiteral("Duplicate"),
                                         QKeySequence(Qt::CTRL | Qt::Key_D),
                                         &TKachel::DuplicateTile));
}

void TKachel::CreateDialogs()
{
    // All three dialogs share the context's tile random source, the same one the stage preview
    // uses.
    tileRD_ = std::make_unique<TTile_RD>(Context().TileRandom());
    tileRDGr_ = std::make_unique<TTile_RDGr>(Context().TileRandom());
    tileBild_ = std::make_unique<TTile_Bild>(Context().TileRandom());
    tileBild_->SetTexts(&Context().Texts());
    // Only the image dialog gets callbacks for choosing a file, choosing from the library and
    // showing messages.
    tileBild_->SetChooseFile([this](QWidget* parent) { return ChooseTilePicture(parent); });
    tileBild_->SetChooseFromLibrary(
        [this](std::unique_ptr<TPixelEngine>& picture) { return ChooseLibraryTile(picture); });
    tileBild_->SetTell([this](const QString& text) { Context().Tell(text); });
    for (LumoDialog* dialog :
         std::initializer_list<LumoDialog*>{tileRD_.get(), tileRDGr_.get(), tileBild_.get()})
        dialog->SetHelpRequest([this](const QString& page) { Context().Show_Help(page); });
}

QString TKachel::ChooseTilePicture(QWidget* parent)
{
    DialogFolders& folders = Context().Settings().Folders;
    // The dialog opens in the folder remembered for tile pictures. An empty result means nothing
    // was chosen, and the folder memory is left alone.
    const QString fileName = Context().Dialogs().OpenFileName(
        parent, folders.InitialFolder(DialogFolder::OpenTileImage), TilePictureFilters());
    if (!fileName.isEmpty())
        folders.RecordChosenFile(DialogFolder::OpenTileImage, fileName);
    return fileName;
}

bool TKachel::ChooseLibraryTile(std::unique_ptr<TPixelEngine>& picture)
{
    // The tile library is looked for only in this fixed folder below the program directory.
    const QString folder = Context().ProgramDirectory() + QStringLiteral("/library/tiles");
    // The library window answers "nothing chosen" for a folder without a
    // library it can open too; the user is told why nothing opens.
    if (GetLibs(folder).empty()) {
        Context().Tell(QStringLiteral("There is no tile library in %1.")
                           .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return Context().Show_Library(folder, QStringLiteral("Tile Library"), picture);
}

// Finds the dialog whose object name matches, ignoring case; returns nullptr when none of the
// three matches.
QWidget* TKachel::TileDialogNamed(const QString& name) const
{
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{tileRD_.get(), tileRDGr_.get(), tileBild_.get()}) {
        if (dialog && dialog->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return dialog;
    }
    return nullptr;
}

void TKachel::BuildObjectMenu()
{
    QMenu* object = AddMenuBeforeRender("Objekt1", QStringLiteral("&Objekt"));
    // Ctrl+1, Ctrl+2 and Ctrl+3 create the three tile kinds. Only "Editieren" joins
    // selectionCommands_, because creating needs no selection.
    connect(AddCommand(object, "RandomDoterstellen1", QStringLiteral("RandomDot erstellen..."),
                       {QKeySequence(Qt::CTRL | Qt::Key_1)}),
            &QAction::triggered, this, [this] { CreateRandomDot(); });
    connect(AddCommand(object, "RandomDotGradienterstellen1",
                       QStringLiteral("RandomDot Gradient erstellen..."),
                       {QKeySequence(Qt::CTRL | Qt::Key_2)}),
            &QAction::triggered, this, [this] { CreateRandomDotGradient(); });
    connect(AddCommand(object, "Bilderstellen1", QStringLiteral("Bild erstellen..."),
                       {QKeySequence(Qt::CTRL | Qt::Key_3)}),
            &QAction::triggered, this, [this] { CreateImage(); });
    object->addSeparator();
    QAction* edit = AddCommand(object, "Editieren1", QStringLiteral("Editieren..."),
                               {QKeySequence(Qt::CTRL | Qt::Key_E)});
    connect(edit, &QAction::triggered, this, [this] { EditTile(); });
    selectionCommands_.push_back(edit);
}

void TKachel::BuildSelectionMenu()
{
    // The Auswahl and Anordnen menus are kept in members so UpdateTileCommands can enable them and
    // each of their actions from CanArrange.
    selectionMenu_ = AddMenuBeforeRender("Auswahl1", QStringLiteral("&Auswahl"));
    connect(AddCommand(selectionMenu_, "Nchstes1", QStringLiteral("Nächstes"),
                       {QKeySequence(Qt::Key_Tab)}),
            &QAction::triggered, this, [this] { Tiles().SelectNext(); });
    connect(AddCommand(selectionMenu_, "Vorheriges1", QStringLiteral("Vorheriges"),
                       {QKeySequence(Qt::SHIFT | Qt::Key_Tab)}),
            &QAction::triggered, this, [this] { Tiles().SelectPrevious(); });
    connect(AddCommand(selectionMenu_, "Erstes1", QStringLiteral("Erstes"),
                       {QKeySequence(Qt::CTRL | Qt::Key_Tab)}),
            &QAction::triggered, this, [this] { Tiles().SelectFirst(); });
    connect(AddCommand(selectionMenu_, "Letztes1", QStringLiteral("Letztes"),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)}),
            &QAction::triggered, this, [this] { Tiles().SelectLast(); });
}

void TKachel::BuildArrangeMenu()
{
    arrangeMenu_ = AddMenuBeforeRender("Anordnen1", QStringLiteral("A&nordnen"));
    connect(AddCommand(arrangeMenu_, "Nachoben1", QStringLiteral("Nach oben"),
                       {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}),
            &QAction::triggered, this, [this] { Tiles().MoveSelectedToTop(); });
    connect(AddCommand(arrangeMenu_, "Einsnachoben1", QStringLiteral("Eins nach oben"),
                       {QKeySequence(Qt::SHIFT | Qt::Key_PageUp)}),
            &QAction::triggered, this, [this] { Tiles().MoveSelectedUp(); });
    connect(AddCommand(arrangeMenu_, "Einsnachunten1", QStringLiteral("Eins nach unten"),
                       {QKeySequence(Qt::SHIFT | Qt::Key_PageDown)}),
            &QAction::triggered, this, [this] { Tiles().MoveSelectedDown(); });
    connect(AddCommand(arrangeMenu_, "Nachunten1", QStringLiteral("Nach unten"),
                       {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}),
            &QAction::triggered, this, [this] { Tiles().MoveSelectedToBottom(); });
}

QWidget* TKachel::BuildPalette()
{
    // These four buttons run the same TileMap calls as the Anordnen menu. The group is kept so it
    // can be enabled together with that menu.
    auto* group = new QGroupBox(QStringLiteral("Anordnen"));
    group->setObjectName(QStringLiteral("Anordnen_Group"));
    auto* layout = new QVBoxLayout(group);
    connect(MakeArrangeButton(layout, "Nachoben_Button", QStringLiteral("Nach oben")),
            &QPushButton::clicked, this, [this] { Tiles().MoveSelectedToTop(); });
    connect(MakeArrangeButton(layout, "Einsnachoben_Button", QStringLiteral("Eins nach oben")),
            &QPushButton::clicked, this, [this] { Tiles().MoveSelectedUp(); });
    connect(MakeArrangeButton(layout, "Einsnachunten_Button", QStringLiteral("Eins nach unten")),
            &QPushButton::clicked, this, [this] { Tiles().MoveSelectedDown(); });
    connect(MakeArrangeButton(layout, "Nachunten_Button", QStringLiteral("Nach unten")),
            &QPushButton::clicked, this, [this] { Tiles().MoveSelectedToBottom(); });
    arrangeGroup_ = group;

    auto* palette = new QWidget;
    palette->setObjectName(QStringLiteral("Kachel_Palette"));
    auto* column = new QVBoxLayout(palette);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildToolGroup());
    column->addWidget(group);
    column->addStretch(1);
    return palette;
}

QWidget* TKachel::BuildToolGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Palette"));
    group->setObjectName(QStringLiteral("Palette_Group"));
    auto* layout = new QVBoxLayout(group);
    connect(MakeArrangeButton(layout, "RandomDot_Button", QStringLiteral("RandomDot")),
            &QPushButton::clicked, this, [this] { CreateRandomDot(); });
    connect(
        MakeArrangeButton(layout, "RandomDotGradient_Button", QStringLiteral("RandomDot Gradient")),
        &QPushButton::clicked, this, [this] { CreateRandomDotGradient(); });
    connect(MakeArrangeButton(layout, "Bild_Button", QStringLiteral("Bild")), &QPushButton::clicked,
            this, [this] { CreateImage(); });
    // The Editieren button is kept so it can follow the selection, like the edit menu commands.
    editButton_ = MakeArrangeButton(layout, "Editieren_Button", QStringLiteral("Editieren"));
    connect(editButton_, &QPushButton::clicked, this, [this] { EditTile(); });
    return group;
}

QWidget* TKachel::BuildBandArea()
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("Kachel_BandArea"));
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ruler_ = new LumoRuler(Qt::Vertical, area);
    ruler_->setObjectName(QStringLiteral("Kachel_Ruler"));
    layout->addWidget(ruler_);
    scroll_ = new QScrollArea(area);
    scroll_->setObjectName(QStringLiteral("Kachel_Scroll"));
    // With no horizontal scroll bar, a preview wider than the viewport is clipped on the right
    // rather than scrolled.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bandContent_ = new QWidget;
    bandContent_->setObjectName(QStringLiteral("Kachel_Bands"));
    previewLabel_ = new QLabel(bandContent_);
    previewLabel_->setObjectName(QStringLiteral("Kachel_Preview"));
    previewLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window's eventFilter handles the preview's clicks and double clicks.
    previewLabel_->installEventFilter(this);
    scroll_->setWidget(bandContent_);
    layout->addWidget(scroll_, 1);
    // The ruler counts the preview's rows from the top of the stack.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, ruler_,
            [this](int value) { ruler_->SetStart(-value); });
    return area;
}

void TKachel::RepaintStage()
{
    Project& project = Context().CurrentProject();
    const int64_t height = project.Tiles.TotalHeight();
    // Cleared first, so an empty map, a zero total height or a failed generation all leave an
    // empty preview.
    preview_ = QImage();
    if (!project.Tiles.IsEmpty() && height > 0) {
        const int tileWidth = project.Options.RenderOptions_Tile_Width;
        // The width is the largest of 600, the tile width, and the viewport minus the button
        // column; for example a 900-pixel viewport and a 256-pixel tile give 828.
        const int width = std::max(
            {kMinimumPreviewWidth, tileWidth, scroll_->viewport()->width() - kButtonColumnWidth});
        try {
            // The total height is clamped to 100000 before it is narrowed to int, so a very tall
            // map is only generated down to that row.
            TPixelEngine picture(width, static_cast<int>(std::min(height, kMaximumPreviewHeight)));
            project.Tiles.GenerateKachelPreview(picture, tileWidth, Context().TileRandom());
            preview_ = picture.ToQImage();
        } catch (const LumoraError& e) {
            Context().Tell(QString::fromUtf8(e.what()));
        }
    }
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
    // The picture's size changes the content area, so the bands are laid out again.
    LayOutBands();
}

void TKachel::LayOutBands()
{
    const TileMap& tiles = Tiles();
    // The content is as tall as the clamped band stack, and as wide as the viewport or the button
    // column plus the preview, whichever is wider.
    const int height = static_cast<int>(std::min(tiles.TotalHeight(), kMaximumPreviewHeight));
    const int width = std::max(scroll_->viewport()->width(), kButtonColumnWidth + preview_.width());
    bandContent_->resize(width, height);
    previewLabel_->setGeometry(kButtonColumnWidth, 0, preview_.width(), preview_.height());
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // Button i is placed at BandTop(i) with its band's height, so it spans exactly its band in
        // the preview. A button whose index yields no tile keeps its old geometry.
        const Tile_tm* tile = tiles.At(index);
        if (tile)
            buttons_[i]->setGeometry(0, static_cast<int>(tiles.BandTop(index)), kButtonColumnWidth,
                                     tile->BandHeight);
    }
}

void TKachel::RebuildButtons()
{
    // All buttons are rebuilt from scratch, one per tile, with captions counted from 1 after the
    // display text for "Kachel".
    for (QPushButton* button : buttons_)
        delete button;
    buttons_.clear();
    const QString caption = Context().Texts().DisplayText(u"Kachel");
    for (int32_t i = 0; i < Tiles().Count(); ++i) {
        auto* button = new QPushButton(caption + QString::number(i + 1), bandContent_);
        button->setObjectName(QStringLiteral("KachelButton%1").arg(i + 1));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The click selects by index and then shows whatever index the map reports as selected.
        connect(button, &QPushButton::clicked, this, [this, i] {
            Tiles().Select(i);
            TileSelected(Tiles().SelectedIndex());
            focusField_->setFocus();
        });
        // Children created after their parent is already visible are not shown automatically, so
        // each button is shown explicitly.
        button->show();
        buttons_.push_back(button);
    }
    LayOutBands();
}

void TKachel::TilesModified()
{
    Context().CurrentProject().TilesEdited();
}

void TKachel::TileButtonsChanged()
{
    RebuildButtons();
    // Rebuilding drops the checked states, so the selection is shown again before the context
    // refreshes its command states.
    TileSelected(Tiles().SelectedIndex());
    Context().UpdateCommandStates();
}

void TKachel::TileSelected(int32_t index)
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(static_cast<int32_t>(i) == index);
    const Tile_tm* tile = Tiles().At(index);
    // With no tile at index, the panel shows default effects and is disabled.
    fxPanel_->Load(tile ? tile->Effects() : TileEffects{});
    fxPanel_->setEnabled(tile != nullptr);
    UpdateTileCommands();
}

void TKachel::UpdateTileCommands()
{
    const TileMap& tiles = Tiles();
    // The selection commands and the edit button follow the selection, Paste follows the
    // clipboard, and both menus, the arrange group and every action inside the menus follow
    // CanArrange.
    for (QAction* action : selectionCommands_)
        action->setEnabled(tiles.SelectedTile() != nullptr);
    paste_->setEnabled(clipboard_ != nullptr);
    editButton_->setEnabled(tiles.SelectedTile() != nullptr);
    const bool arrange = tiles.CanArrange();
    selectionMenu_->setEnabled(arrange);
    arrangeMenu_->setEnabled(arrange);
    arrangeGroup_->setEnabled(arrange);
    for (QAction* action : selectionMenu_->actions())
        action->setEnabled(arrange);
    for (QAction* action : arrangeMenu_->actions())
        action->setEnabled(arrange);
}

void TKachel::CopyTile()
{
    const Tile_tm* tile = Tiles().SelectedTile();
    if (!tile)
        return;
    // The clipboard holds the Clone result, owned by the window, and it enables Paste.
    clipboard_ = tile->Clone();
    UpdateTileCommands();
}

void TKachel::CutTile()
{
    if (!Tiles().SelectedTile())
        return;
    // Copy must come first, because DeleteTile removes the selected tile.
    CopyTile();
    DeleteTile();
}

void TKachel::PasteTile()
{
    // Each paste appends a fresh clone, so the clipboard stays filled and can be pasted again.
    if (clipboard_)
        Tiles().Append(clipboard_->Clone());
}

void TKachel::DeleteTile()
{
    Tiles().DeleteSelected();
}

void TKachel::DuplicateTile()
{
    // Duplicating goes through the clipboard, so it replaces the clipboard's contents and appends
    // the duplicate through Append.
    if (!Tiles().SelectedTile())
        return;
    CopyTile();
    PasteTile();
}

int32_t TKachel::TileWidth() const
{
    return Context().CurrentProject().Options.RenderOptions_Tile_Width;
}

void TKachel::CreateRandomDot()
{
    // A tile only comes back when the dialog was confirmed; its BandHeight is passed to Tile_Add
    // along with the tile.
    if (const auto tile = tileRD_->ExecuteNew(TileWidth()))
        Tiles().Tile_Add(tile->BandHeight, *tile);
}

void TKachel::CreateRandomDotGradient()
{
    if (const auto tile = tileRDGr_->ExecuteNew(TileWidth()))
        Tiles().Tile_Add(tile->BandHeight, *tile);
}

void TKachel::CreateImage()
{
    if (const auto tile = tileBild_->ExecuteNew(TileWidth()))
        Tiles().Tile_Add(tile->BandHeight, *tile);
}

void TKachel::EditTile()
{
    TileMap& tiles = Tiles();
    const Tile_tm* selected = tiles.SelectedTile();
    if (!selected)
        return;
    // The index is taken before the dialog runs, and the edited copy is written back to that
    // index.
    const int32_t index = tiles.SelectedIndex();
    // The dialog edits a copy; only "OK" hands it to the tile map.
    const std::unique_ptr<Tile_tm> copy = selected->Clone();
    bool confirmed = false;
    // The dialog is chosen by the copy's concrete type; any other type leaves confirmed false, so
    // nothing is written back.
    if (auto* randomDot = dynamic_cast<Tile_tm_RandomDot*>(copy.get()))
        confirmed = tileRD_->Execute(*randomDot, TileWidth());
    else if (auto* gradient = dynamic_cast<Tile_tm_RandomDotGradient*>(copy.get()))
        confirmed = tileRDGr_->Execute(*gradient, TileWidth());
    else if (auto* image = dynamic_cast<Tile_tm_Image*>(copy.get()))
        confirmed = tileBild_->Execute(*image, TileWidth());
    if (confirmed)
        tiles.EditKachel(index, *copy, copy->BandHeight);
}

void TKachel::SelectAtPreviewRow(int y)
{
    // The selection display is refreshed only when SelectAtRow reports that it selected something.
    if (Tiles().SelectAtRow(y))
        TileSelected(Tiles().SelectedIndex());
}

bool TKachel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == previewLabel_ && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A double click first selects the band under the pointer, with the same row counting as a
        // single click, and then opens that tile's dialog.
        SelectAtPreviewRow(mouse->position().toPoint().y() + 1);
        EditTile();
        return true;
    }
    if (watched == previewLabel_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Rows are counted from 1 at the top of the first band.
        SelectAtPreviewRow(mouse->position().toPoint().y() + 1);
        focusField_->setFocus();
        // Returning true consumes the event, so the label itself never handles the click.
        return true;
    }
    return StageWindow::eventFilter(watched, event);
}

void TKachel::changeEvent(QEvent* event)
{
    StageWindow::changeEvent(event);
    // Whenever the window becomes active, focus returns to the focus field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusField_)
        focusField_->setFocus();
}

void TKachel::resizeEvent(QResizeEvent* event)
{
    StageWindow::resizeEvent(event);
    // The preview is regenerated only when the viewport has grown wider than the picture; for
    // example an 828-pixel picture and a viewport growing to 1000 give 928 > 828. Shrinking only
    // lays out again.
    if (!preview_.isNull() && scroll_->viewport()->width() - kButtonColumnWidth > preview_.width())
        RepaintStage();
    else
        LayOutBands();
}

} // namespace lumora
