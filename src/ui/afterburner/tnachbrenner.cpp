/*
 * Implements the afterburner stage window. It builds the menus, a side panel (object list, edit
 * button, tool palette) and a picture column (scrolling view, rulers, mouse position label).
 * Commands act on the current project's afterburner state or on Project methods. The window
 * refreshes its list, its enabled commands and the picture through the AfterburnerUi callbacks
 * ObjectListChanged, SelectionChanged and PictureComposed. The six kind dialogs share one
 * services_ struct whose lambdas reach back into the context, and clipboard_ holds one copied
 * object for pasting.
 */
#include "ui/afterburner/tnachbrenner.h"

#include "afterburner/tool_ab_border_frame.h"
#include "afterburner/tool_ab_border_image.h"
#include "afterburner/tool_ab_border_simple.h"
#include "afterburner/tool_ab_depthmap.h"
#include "afterburner/tool_ab_spot.h"
#include "afterburner/tool_ab_text.h"
#include "app/library_listing.h"
#include "common/lumora_error.h"
#include "project/project.h"
#include "rendering/lumo_pixelengine.h"
#include "ui/afterburner/tafbu_borderframe.h"
#include "ui/afterburner/tafbu_borderimage.h"
#include "ui/afterburner/tafbu_bordersimple.h"
#include "ui/afterburner/tafbu_depthmap.h"
#include "ui/afterburner/tafbu_spot.h"
#include "ui/afterburner/tafbu_text.h"
#include "ui/app/file_dialogs.h"
#include "ui/app/program_context.h"
#include "ui/colour/tcolor_win.h"
#include "ui/colour/tfarbwahl.h"
#include "ui/depthmap/trename_dm_obj.h"
#include "ui/widgets/lumo_ruler.h"
#include "ui/widgets/picture_view.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

// Fixed width in pixels that the object list, the edit button and the palette share.
constexpr int kSidePanelWidth = 270;

// The file types of "Speichern unter...", in the order of their writers.
const QStringList& SaveFilters()
{
    // SavePicture passes the 1-based position of the chosen entry here to SaveAfterburnerPicture,
    // and WithExtensionOf maps it to an extension, so entries can only be reordered together with
    // that table.
    static const QStringList filters = {
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("JPEG Bilder (*.jpg)"),
        QStringLiteral("Targa - Bitmap (*.tga)"),
        QStringLiteral("Tiff - Bitmap (*.tif)"),
    };
    return filters;
}

// The first entry joins every readable type. The pcx type can be opened but has no entry among the
// save types.
const QStringList& OpenFilters()
{
    static const QStringList filters = {
        QStringLiteral("Bilder (*.bmp *.jpg *.pcx *.tga)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("JPEG Bilder (*.jpg)"),
        QStringLiteral("Paintbrush (*.pcx)"),
        QStringLiteral("Targa - Bitmap (*.tga)"),
    };
    return filters;
}

// A name typed without extension gets the chosen type's.
QString WithExtensionOf(const QString& fileName, int filterIndex)
{
    // Kept parallel to SaveFilters: entry i is the extension of filter i + 1.
    static const char* const extensions[] = {"bmp", "jpg", "tga", "tif"};
    // Any suffix at all is kept, even one that does not match the chosen type, and an index
    // outside 1..4 leaves the name alone. For example, "bild" with filter 2 gives "bild.jpg",
    // while "bild.png" with filter 2 stays "bild.png".
    if (!QFileInfo(fileName).suffix().isEmpty() || filterIndex < 1 || filterIndex > 4)
        return fileName;
    return fileName + QLatin1Char('.') + QLatin1String(extensions[filterIndex - 1]);
}

constexpr int kIconSide = 16;

// The list's icon of a kind (icon index = kind - 1): simple, frame and
// image border, text, spots and the depth-map overlay.
QIcon KindIcon(int32_t iconIndex)
{
    // A transparent fill lets only the drawn shapes show over the list's background.
    QPixmap pixmap(kIconSide, kIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A 14 x 12 box at (1, 2), leaving a 1-pixel margin left and right and 2 pixels top and
    // bottom.
    const QRect box(1, 2, kIconSide - 2, kIconSide - 4);
    // The default branch takes index 5 and any other value, so an unexpected index draws the grey
    // gradient.
    switch (iconIndex) {
    case 0: // a plain band around the picture
        painter.fillRect(box, QColor(40, 40, 40));
        // Shrinking by 3 on each side leaves a 3-pixel dark band.
        painter.fillRect(box.adjusted(3, 3, -3, -3), Qt::white);
        break;
    case 1: // a frame blended into the picture
        painter.fillRect(box, QColor(90, 60, 30));
        painter.fillRect(box.adjusted(2, 2, -2, -2), QColor(200, 160, 110));
        painter.fillRect(box.adjusted(4, 4, -4, -4), Qt::white);
        break;
    case 2: // a picture over the picture
        painter.fillRect(box, QColor(60, 140, 60));
        painter.fillRect(box.adjusted(3, 3, -3, -3), Qt::white);
        // A 5 x 4 blue patch in the box's top-left corner.
        painter.fillRect(QRect(box.left(), box.top(), 5, 4), QColor(60, 90, 200));
        break;
    case 3: { // a letter
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(kIconSide - 2);
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case 4: // two spots
        painter.setBrush(Qt::black);
        // Both spots use the painter's default pen with the black brush.
        painter.drawEllipse(1, 5, 5, 5);
        painter.drawEllipse(9, 5, 5, 5);
        break;
    default: { // the depth map in greys
        QLinearGradient greys(box.topLeft(), box.bottomRight());
        greys.setColorAt(0, Qt::black);
        greys.setColorAt(1, Qt::white);
        painter.fillRect(box, greys);
        break;
    }
    }
    return QIcon(pixmap);
}

// NoFocus keeps keyboard focus off the button, so the window's shortcut keys keep working after a
// click.
QPushButton* MakeButton(QVBoxLayout* layout, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    return button;
}

} // namespace

TNachbrenner::TNachbrenner(ProgramContext& context)
    : StageWindow(context, Stage::Afterburner, QStringLiteral("Nachbrenner"))
{
    // Only CreateDialogs builds the dialogs and services_ that later commands reach through
    // DialogOfKind.
    CreateDialogs();
    QMenu* stereogram = AddMenuBeforeRender("Stereogramm1", QStringLiteral("&Stereogramm"));
    QAction* open = stereogram->addAction(QStringLiteral("Öffnen..."));
    open->setObjectName(QStringLiteral("ffnen2"));
    connect(open, &QAction::triggered, this, &TNachbrenner::OpenPicture);
    QAction* save = stereogram->addAction(QStringLiteral("Speichern unter..."));
    save->setObjectName(QStringLiteral("Speichernunter2"));
    connect(save, &QAction::triggered, this, &TNachbrenner::SavePicture);
    BuildEditMenu();
    BuildObjectMenu();
    BuildSelectionMenu();
    BuildArrangeMenu();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Nachbrenner_Client"));
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(BuildSidePanel());
    layout->addWidget(BuildPictureColumn(), 1);
    // Clicks on the list and canvas, closed dialogs and window activation all hand focus back to
    // this field, so keys reach the window's commands.
    focusField_ = AddFocusField(central, "Nachbrenner_Focus");
    setCentralWidget(central);
    // Runs last because it touches editButton_, paste_ and both menus built above. At this point
    // clipboard_ is empty, so paste starts disabled.
    UpdateObjectCommands();
}

TNachbrenner::~TNachbrenner() = default;

void TNachbrenner::CreateDialogs()
{
    // The colour window comes first because farbwahl_'s chooser lambda calls it.
    colorWin_ = std::make_unique<TColor_win>();
    farbwahl_ = std::make_unique<TFarbwahl>();
    farbwahl_->SetChooser([this](Colour colour) { return colorWin_->Execute(colour); });
    farbwahl_->SetHelpRequest([this](const QString& page) { Context().Show_Help(page); });
    // Each service lambda captures this and reads Context().CurrentProject() when called. A dialog
    // therefore works on the project that is current when it runs, not the one current at
    // construction.
    services_.Stereogram = [this]() -> const TPixelEngine* {
        return Context().CurrentProject().Afterburner.CleanStereogram();
    };
    services_.Composing = [this] { return Context().CurrentProject().AfterburnerContextNow(); };
    services_.DepthMapSize = [this] {
        const DepthObjects& depth = Context().CurrentProject().Depth;
        return QSize(depth.VorlageWidth, depth.VorlageHeight);
    };
    services_.ChoosePictureFile = [this](QWidget* parent) { return ChooseFramePicture(parent); };
    services_.ChooseFromLibrary = [this](const QString& folder, const QString& caption,
                                         std::unique_ptr<TPixelEngine>& picture) {
        return ChooseLibraryPicture(folder, caption, picture);
    };
    services_.Tell = [this](const QString& text) { Context().Tell(text); };
    services_.ChooseColour = [this](Colour colour) { return farbwahl_->Execute(colour); };
    services_.Texts = &Context().Texts();
    borderSimple_ = std::make_unique<TAfBu_BorderSimple>();
    borderFrame_ = std::make_unique<TAfBu_BorderFrame>();
    borderImage_ = std::make_unique<TAfBu_BorderImage>();
    text_ = std::make_unique<TAfBu_Text>();
    spot_ = std::make_unique<TAfBu_Spot>();
    depthMap_ = std::make_unique<TAfBu_DepthMap>();
    // Every dialog gets a pointer to the member services_, which lives as long as the window that
    // owns the dialogs.
    for (int32_t kind = 1; kind <= 6; ++kind) {
        AfBuDialog* dialog = DialogOfKind(kind);
        dialog->SetServices(&services_);
        dialog->SetHelpRequest([this](const QString& page) { Context().Show_Help(page); });
    }
}

// Maps a kind code to the dialog the window owns. An unknown kind gives nullptr, which
// CreateObject and EditObject treat as nothing to do.
AfBuDialog* TNachbrenner::DialogOfKind(int32_t kind) const
{
    switch (kind) {
    case Tool_ab_border_simple::KindCode:
        return borderSimple_.get();
    case Tool_ab_border_frame::KindCode:
        return borderFrame_.get();
    case Tool_ab_border_image::KindCode:
        return borderImage_.get();
    case Tool_ab_text::KindCode:
        return text_.get();
    case Tool_ab_spot::KindCode:
        return spot_.get();
    case Tool_ab_depthmap::KindCode:
        return depthMap_.get();
    default:
        return nullptr;
    }
}

QWidget* TNachbrenner::DialogNamed(const QString& name) const
{
    // The match is case-insensitive: the six kind dialogs are searched first, then the two colour
    // dialogs, and the first match wins.
    for (int32_t kind = 1; kind <= 6; ++kind) {
        AfBuDialog* dialog = DialogOfKind(kind);
        if (dialog && dialog->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return dialog;
    }
    for (QWidget* colours :
         {static_cast<QWidget*>(farbwahl_.get()), static_cast<QWidget*>(colorWin_.get())}) {
        if (colours && colours->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return colours;
    }
    return nullptr;
}

QString TNachbrenner::ChooseFramePicture(QWidget* parent)
{
    // The frame picture is chosen from the program directory with the same filters as opening a
    // stereogram.
    return Context().Dialogs().OpenFileName(parent, Context().ProgramDirectory(), OpenFilters());
}

bool TNachbrenner::ChooseLibraryPicture(const QString& folder, const QString& caption,
                                        std::unique_ptr<TPixelEngine>& picture)
{
    // The folder is taken relative to the program directory.
    const QString path = Context().ProgramDirectory() + QLatin1Char('/') + folder;
    // The library window answers "nothing chosen" for a folder without a
    // library it can open too; the user is told why nothing opens.
    if (GetLibs(path).empty()) {
        Context().Tell(
            QStringLiteral("There is no library in %1.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Show_Library fills picture, and its answer is returned as the dialog's success.
    return Context().Show_Library(path, caption, picture);
}

void TNachbrenner::BuildEditMenu()
{
    QMenu* edit = AddMenuBeforeRender("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    // Wraps a member-function pointer in a lambda, so each table row needs only its caption,
    // shortcut and command.
    auto addEdit = [&](const char* name, const QString& caption, QList<QKeySequence> keys,
                       void (TNachbrenner::*command)()) {
        QAction* action = AddCommand(edit, name, caption, keys);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    // objectCommands_ collects the actions that need an editable selection. paste_ is kept apart
    // because the clipboard, not the selection, enables it.
    objectCommands_.push_back(addEdit("Ausschneiden1", QStringLiteral("Ausschneiden"),
                                      {QKeySequence(Qt::CTRL | Qt::Key_X)},
                                      &TNachbrenner::CutObject));
    objectCommands_.push_back(addEdit("Kopieren1", QStringLiteral("Kopieren"),
                                      {QKeySequence(Qt::CTRL | Qt::Key_C)},
                                      &TNachbrenner::CopyObject));
    paste_ = addEdit("Einfgen1", QStringLiteral("Einfügen"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                     &TNachbrenner::PasteObject);
    objectCommands_.push_back(addEdit("Lschen1", QStringLiteral("Löschen"),
                                      {QKeySequence(Qt::Key_Delete)}, &TNachbrenner::DeleteObject));
    objectCommands_.push_back(addEdit("Duplicate1", QStringLiteral("Duplicate"),
                                      {QKeySequence(Qt::CTRL | Qt::Key_D)},
                                      &TNachbrenner::DuplicateObject));
}

void TNachbrenner::BuildObjectMenu()
{
    QMenu* object = AddMenuBeforeRender("Objekt1", QStringLiteral("&Objekt"));
    const struct
    {
        const char* Name;
        const char* Caption;
        int32_t Kind;
    } creates[] = {
        {"SimpleBorder1", "Simple Border...", Tool_ab_border_simple::KindCode},
        {"FrameBorder1", "Frame Border...", Tool_ab_border_frame::KindCode},
        {"ImageBorder1", "Image Border...", Tool_ab_border_image::KindCode},
        {"Texterstellen1", "Text erstellen...", Tool_ab_text::KindCode},
        {"Spoterstellen1", "Spot erstellen...", Tool_ab_spot::KindCode},
        {"DepthMaperstellen1", "DepthMap erstellen...", Tool_ab_depthmap::KindCode},
    };
    // kind is copied per iteration so each lambda keeps its own kind code.
    for (const auto& create : creates) {
        const int32_t kind = create.Kind;
        connect(AddCommand(object, create.Name, QString::fromUtf8(create.Caption), {}),
                &QAction::triggered, this, [this, kind] { CreateObject(kind); });
    }
    object->addSeparator();
    QAction* edit = AddCommand(object, "Editieren1", QStringLiteral("Editieren..."),
                               {QKeySequence(Qt::CTRL | Qt::Key_E)});
    connect(edit, &QAction::triggered, this, [this] { EditObject(); });
    // Edit and rename join the selection-dependent commands that UpdateObjectCommands switches.
    objectCommands_.push_back(edit);
    QAction* rename = AddCommand(object, "Umbenennen1", QStringLiteral("Umbenennen..."), {});
    connect(rename, &QAction::triggered, this, [this] { RenameObject(); });
    objectCommands_.push_back(rename);
}

void TNachbrenner::BuildSelectionMenu()
{
    selectionMenu_ = AddMenuBeforeRender("Auswahl1", QStringLiteral("&Auswahl"));
    const struct
    {
        const char* Name;
        const char* Caption;
        QKeySequence Key;
        void (AfterburnerState::*Select)();
    } commands[] = {
        {"Nchstes1", "Nächstes", QKeySequence(Qt::Key_Tab), &AfterburnerState::SelectNext},
        {"Vorheriges1", "Vorheriges", QKeySequence(Qt::CTRL | Qt::Key_Tab),
         &AfterburnerState::SelectPrevious},
        {"Erstes1", "Erstes", QKeySequence(Qt::SHIFT | Qt::Key_Backtab),
         &AfterburnerState::SelectFirst},
        {"Letztes1", "Letztes", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
         &AfterburnerState::SelectLast},
    };
    for (const auto& command : commands) {
        // Each action calls its AfterburnerState member through the pointer on the project current
        // at trigger time.
        auto select = command.Select;
        connect(AddCommand(selectionMenu_, command.Name, QString::fromUtf8(command.Caption),
                           {command.Key}),
                &QAction::triggered, this,
                [this, select] { (Context().CurrentProject().Afterburner.*select)(); });
    }
}

void TNachbrenner::BuildArrangeMenu()
{
    arrangeMenu_ = AddMenuBeforeRender("Anordnen1", QStringLiteral("A&nordnen"));
    const struct
    {
        const char* Name;
        const char* Caption;
        QKeySequence Key;
        bool (Project::*Move)();
    } commands[] = {
        {"Nachoben1", "Nach oben", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
         &Project::MoveAfterburnerObjectToTop},
        {"Einsnachoben1", "Eins nach oben", QKeySequence(Qt::SHIFT | Qt::Key_PageUp),
         &Project::MoveAfterburnerObjectUp},
        {"Einsnachunten1", "Eins nach unten", QKeySequence(Qt::SHIFT | Qt::Key_PageDown),
         &Project::MoveAfterburnerObjectDown},
        {"Nachunten1", "Nach unten", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
         &Project::MoveAfterburnerObjectToBottom},
    };
    for (const auto& command : commands) {
        auto move = command.Move;
        connect(AddCommand(arrangeMenu_, command.Name, QString::fromUtf8(command.Caption),
                           {command.Key}),
                &QAction::triggered, this, [this, move] {
                    // The move reports whether anything moved, and the picture is redrawn only
                    // then.
                    if ((Context().CurrentProject().*move)())
                        ShowPicture();
                });
    }
}

QWidget* TNachbrenner::BuildSidePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Nachbrenner_Panel"));
    panel->setFixedWidth(kSidePanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    tree_ = new QTreeWidget(panel);
    tree_->setObjectName(QStringLiteral("AfBu_Tree"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    // The list never holds the focus: the window's keys stay commands.
    tree_->setFocusPolicy(Qt::NoFocus);
    // Presses on the list go through eventFilter, so selection is set through AfterburnerState
    // rather than by the tree itself.
    tree_->viewport()->installEventFilter(this);
    column->addWidget(tree_, 1);

    auto* editRow = new QVBoxLayout;
    editButton_ = MakeButton(editRow, "Editieren_Button", QStringLiteral("Editieren"));
    connect(editButton_, &QPushButton::clicked, this, [this] { EditObject(); });
    column->addLayout(editRow);
    column->addWidget(BuildToolPanels());
    return panel;
}

QWidget* TNachbrenner::BuildToolPanels()
{
    auto* group = new QGroupBox(QStringLiteral("Palette"));
    group->setObjectName(QStringLiteral("Palette_Group"));
    auto* layout = new QVBoxLayout(group);
    auto* choice = new QHBoxLayout;
    panelChoice_ = new QButtonGroup(group);
    panels_ = new QStackedWidget(group);
    // Button ids 0..2 equal the page indexes of panels_, because the pages below are added in the
    // same order; idClicked switches pages by that id.
    const char* const panelButtons[3][2] = {{"Border_Button", "Border"},
                                            {"Text_Button", "Text"},
                                            {"ViewingAids_Button", "Viewing aids"}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(panelButtons[i][1]), group);
        button->setObjectName(QString::fromLatin1(panelButtons[i][0]));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        panelChoice_->addButton(button, i);
        choice->addWidget(button);
    }
    // Border is checked to match the first page, which QStackedWidget shows first; QButtonGroup's
    // default exclusivity keeps one button checked.
    panelChoice_->button(0)->setChecked(true);
    connect(panelChoice_, &QButtonGroup::idClicked, panels_, &QStackedWidget::setCurrentIndex);
    layout->addLayout(choice);

    // Panel indexes the pages: 0 is Border, 1 Text, 2 Viewing aids.
    const struct
    {
        int Panel;
        const char* Name;
        const char* Caption;
        int32_t Kind;
    } tools[] = {
        {0, "BorderSimple_Button", "Simple Border", Tool_ab_border_simple::KindCode},
        {0, "BorderFrame_Button", "Frame Border", Tool_ab_border_frame::KindCode},
        {0, "BorderImage_Button", "Image Border", Tool_ab_border_image::KindCode},
        {1, "TextTool_Button", "Text", Tool_ab_text::KindCode},
        {2, "Spot_Button", "Spot", Tool_ab_spot::KindCode},
        {2, "DepthMap_Button", "DepthMap", Tool_ab_depthmap::KindCode},
    };
    const char* const pageNames[3] = {"Border_Panel", "Text_Panel", "ViewingAids_Panel"};
    std::vector<QVBoxLayout*> pages;
    for (const char* pageName : pageNames) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(pageName));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pages.push_back(pageLayout);
        panels_->addWidget(page);
    }
    for (const auto& tool : tools) {
        const int32_t kind = tool.Kind;
        connect(MakeButton(pages[tool.Panel], tool.Name, QString::fromUtf8(tool.Caption)),
                &QPushButton::clicked, this, [this, kind] { CreateObject(kind); });
    }
    // The trailing stretch packs each page's buttons to the top.
    for (QVBoxLayout* page : pages)
        page->addStretch(1);
    layout->addWidget(panels_);
    return group;
}

QWidget* TNachbrenner::BuildPictureColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("Nachbrenner_PictureColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    area_ = new PictureView(column);
    area_->setObjectName(QStringLiteral("AfBu_Picture"));
    layout->addWidget(area_, 1);
    position_ = new QLabel(column);
    position_->setObjectName(QStringLiteral("MausPos"));
    layout->addWidget(position_);
    // Each marker is a 1-pixel red line inside its ruler. It lets mouse events pass through and
    // stays hidden until the first mouse move over the canvas.
    auto makeMarker = [](QWidget* ruler, const char* name) {
        auto* marker = new QWidget(ruler);
        marker->setObjectName(QString::fromLatin1(name));
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        marker->setAutoFillBackground(true);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::Window, Qt::red);
        marker->setPalette(palette);
        marker->hide();
        return marker;
    };
    topMarker_ = makeMarker(area_->TopRuler(), "TopMarker");
    leftMarker_ = makeMarker(area_->LeftRuler(), "LeftMarker");
    QWidget* canvas = area_->ScrollArea()->widget();
    // Mouse tracking sends moves without a pressed button, so the position and markers follow the
    // mouse.
    canvas->setMouseTracking(true);
    canvas->installEventFilter(this);
    return column;
}

void TNachbrenner::RepaintStage()
{
    // The project composes the stereogram anew before it is shown.
    Context().CurrentProject().Repaint_Stereo();
    ShowPicture();
}

void TNachbrenner::ShowPicture()
{
    const TPixelEngine* picture = Context().CurrentProject().Afterburner.Picture();
    // Without a picture the view gets an empty image.
    area_->SetPicture(picture ? picture->ToQImage() : QImage());
}

QString TNachbrenner::StereogramFolder() const
{
    return Context().ProgramDirectory() + QStringLiteral("/stereograms");
}

void TNachbrenner::OpenPicture()
{
    const QString fileName =
        Context().Dialogs().OpenFileName(this, StereogramFolder(), OpenFilters());
    if (fileName.isEmpty())
        return;
    // The wait cursor is restored on both the success path and the LumoraError path; the error
    // text is told to the user.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Context().CurrentProject().OpenStereogramPicture(fileName);
        QApplication::restoreOverrideCursor();
    } catch (const LumoraError& e) {
        QApplication::restoreOverrideCursor();
        Context().Tell(QString::fromUtf8(e.what()));
    }
    // The picture and command states are refreshed after a failed open too.
    ShowPicture();
    Context().UpdateCommandStates();
}

void TNachbrenner::SavePicture()
{
    const SaveFileChoice choice =
        Context().Dialogs().SaveFileName(this, StereogramFolder(), SaveFilters(), QString());
    if (choice.FileName.isEmpty())
        return;
    // An index outside 1..4 falls back to 1, so an index of 0 with the name "x" saves "x.bmp".
    const int filter = choice.FilterIndex >= 1 && choice.FilterIndex <= 4 ? choice.FilterIndex : 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Context().CurrentProject().SaveAfterburnerPicture(WithExtensionOf(choice.FileName, filter),
                                                          filter);
        QApplication::restoreOverrideCursor();
    } catch (const LumoraError& e) {
        QApplication::restoreOverrideCursor();
        Context().Tell(QString::fromUtf8(e.what()));
    }
}

void TNachbrenner::CreateObject(int32_t kind)
{
    AfBuDialog* dialog = DialogOfKind(kind);
    if (!dialog)
        return;
    // Run(nullptr) asks for a new object and yields null when cancelled, in which case nothing is
    // added.
    if (const std::unique_ptr<Tool_ab> values = dialog->Run(nullptr))
        Context().CurrentProject().AfBu_Add(*values);
    focusField_->setFocus();
}

void TNachbrenner::EditObject()
{
    Project& project = Context().CurrentProject();
    const Tool_ab* selected = project.Afterburner.SelectedObject();
    AfBuDialog* dialog = selected ? DialogOfKind(selected->Kind) : nullptr;
    if (!dialog)
        return;
    // The index is read before the dialog opens and is then used to write the values back.
    const int32_t index = project.Afterburner.SelectedIndex();
    if (const std::unique_ptr<Tool_ab> values = dialog->Run(selected))
        project.EditAfterburnerObject(index, *values);
    focusField_->setFocus();
}

void TNachbrenner::RenameObject()
{
    Project& project = Context().CurrentProject();
    const Tool_ab* selected = project.Afterburner.SelectedObject();
    if (!selected)
        return;
    const int32_t index = project.Afterburner.SelectedIndex();
    // No name comes back when the rename dialog is cancelled, leaving the object unchanged.
    if (const std::optional<QString> name =
            Context().Rename_dm_obj().ShowRename_dm_object(selected->Name, false))
        project.RenameAfterburnerObject(index, *name);
    focusField_->setFocus();
}

void TNachbrenner::CopyObject()
{
    // The result is null without a selection, and then the clipboard keeps its previous object.
    std::unique_ptr<Tool_ab> copy = Context().CurrentProject().Afterburner.CopySelected();
    if (!copy)
        return;
    clipboard_ = std::move(copy);
    UpdateObjectCommands();
}

void TNachbrenner::CutObject()
{
    if (!Context().CurrentProject().Afterburner.SelectedObject())
        return;
    // Copy must come before delete, because delete removes the selected object.
    CopyObject();
    DeleteObject();
}

void TNachbrenner::PasteObject()
{
    // The clipboard keeps its object after pasting, so paste can repeat.
    if (clipboard_)
        Context().CurrentProject().PasteAfterburnerObject(*clipboard_);
}

void TNachbrenner::DeleteObject()
{
    // Whether anything is selected is left to the project.
    Context().CurrentProject().DeleteAfterburnerObject();
}

void TNachbrenner::DuplicateObject()
{
    if (!Context().CurrentProject().Afterburner.SelectedObject())
        return;
    // Duplicate replaces the clipboard with the selected object before pasting it.
    CopyObject();
    PasteObject();
}

QString TNachbrenner::DefaultAfterburnerName(int32_t kind) const
{
    const QString& name = Context().Texts().AfterburnerTypeName(kind);
    // A name from the texts file wins; an empty one falls back to the base class's default.
    return name.isEmpty() ? AfterburnerUi::DefaultAfterburnerName(kind) : name;
}

void TNachbrenner::ObjectListChanged()
{
    const AfterburnerState& state = Context().CurrentProject().Afterburner;
    // The list is rebuilt from DisplayEntries in display order, with the icon index kept under
    // Qt::UserRole.
    tree_->clear();
    for (const AfterburnerState::DisplayEntry& entry : state.DisplayEntries()) {
        auto* item = new QTreeWidgetItem(tree_, QStringList{entry.Name});
        item->setData(0, Qt::UserRole, entry.IconIndex);
        item->setIcon(0, KindIcon(entry.IconIndex));
    }
    // clear() dropped the current item, so the state's selection is applied again.
    SelectionChanged(state.SelectedIndex());
}

void TNachbrenner::SelectionChanged(int32_t index)
{
    const AfterburnerState& state = Context().CurrentProject().Afterburner;
    // The state turns an object index into a list row. An invalid index gives no current item and
    // a cleared selection.
    const int32_t row = state.IsValidIndex(index) ? state.DisplayRowOfIndex(index) : -1;
    QTreeWidgetItem* item = row >= 0 ? tree_->topLevelItem(row) : nullptr;
    tree_->setCurrentItem(item);
    if (!item)
        tree_->clearSelection();
    UpdateObjectCommands();
}

void TNachbrenner::UpdateObjectCommands()
{
    const AfterburnerState& state = Context().CurrentProject().Afterburner;
    // CanEdit switches the selection-dependent commands and the edit button, while paste depends
    // only on the clipboard.
    for (QAction* action : objectCommands_)
        action->setEnabled(state.CanEdit());
    editButton_->setEnabled(state.CanEdit());
    paste_->setEnabled(clipboard_ != nullptr);
    const bool arrange = state.CanArrange();
    selectionMenu_->setEnabled(arrange);
    arrangeMenu_->setEnabled(arrange);
    // The actions are disabled one by one as well as their menus, so their shortcuts follow
    // CanArrange too.
    for (QAction* action : selectionMenu_->actions())
        action->setEnabled(arrange);
    for (QAction* action : arrangeMenu_->actions())
        action->setEnabled(arrange);
}

void TNachbrenner::PictureComposed()
{
    ShowPicture();
}

QPoint TNachbrenner::PicturePoint(const QPoint& canvasPoint) const
{
    const QWidget* canvas = area_->ScrollArea()->widget();
    // Subtracts the picture origin relative to the canvas. For example, origin (20, 10) with
    // canvas position (-5, 0) gives an offset of (25, 10), so canvas point (125, 60) becomes
    // picture pixel (100, 50).
    return canvasPoint - (area_->PictureOrigin() - canvas->pos());
}

void TNachbrenner::ShowMousePosition(const QPoint& canvasPoint)
{
    const QPoint at = PicturePoint(canvasPoint);
    // The label comes from the texts file, with "Position:" when it is empty.
    QString label = Context().Texts().DisplayText(u"MausPosLabel");
    if (label.isEmpty())
        label = QStringLiteral("Position:");
    position_->setText(label + QStringLiteral("  %1 , %2").arg(at.x()).arg(at.y()));
    // The rulers count from where the picture's pixel 0 lies in them.
    LumoRuler* top = area_->TopRuler();
    LumoRuler* left = area_->LeftRuler();
    // With a ruler Start of 30 and x = 100, the top marker is a 1-pixel column at 130, spanning
    // the ruler's height.
    topMarker_->setGeometry(top->Start() + at.x(), 0, 1, top->height());
    leftMarker_->setGeometry(0, left->Start() + at.y(), left->width(), 1);
    topMarker_->show();
    leftMarker_->show();
}

bool TNachbrenner::eventFilter(QObject* watched, QEvent* event)
{
    // Presses and double clicks on the list are consumed. A click on an item selects its object
    // through the state, a click on empty space keeps the selection, and a double click on an item
    // also opens its dialog.
    if (watched == tree_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QTreeWidgetItem* item = tree_->itemAt(mouse->position().toPoint());
            AfterburnerState& state = Context().CurrentProject().Afterburner;
            if (item)
                state.Select(state.IndexOfDisplayRow(tree_->indexOfTopLevelItem(item)));
            focusField_->setFocus();
            if (item && event->type() == QEvent::MouseButtonDblClick)
                EditObject();
            return true;
        }
        return StageWindow::eventFilter(watched, event);
    }
    // area_ is checked because events can arrive before BuildPictureColumn has created it.
    QWidget* canvas = area_ ? area_->ScrollArea()->widget() : nullptr;
    if (watched == canvas) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            focusField_->setFocus();
            // Only Ctrl with the left button starts a drag; other presses go on to the base class.
            if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
                dragging_ = true;
                // Global coordinates are used because scrolling moves the canvas, which would
                // shift its local coordinates under the mouse.
                dragFrom_ = mouse->globalPosition().toPoint();
                return true;
            }
            break;
        case QEvent::MouseMove:
            ShowMousePosition(mouse->position().toPoint());
            if (dragging_) {
                // The picture follows the mouse, as if pulled by it.
                const QPoint now = mouse->globalPosition().toPoint();
                const QPoint moved = now - dragFrom_;
                // The start point is updated on each move, so every step scrolls by its own delta.
                // Moving 10 pixels right lowers the horizontal value by 10, and the content moves
                // right with the mouse.
                dragFrom_ = now;
                QScrollBar* h = area_->ScrollArea()->horizontalScrollBar();
                QScrollBar* v = area_->ScrollArea()->verticalScrollBar();
                h->setValue(h->value() - moved.x());
                v->setValue(v->value() - moved.y());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Only a left-button release ends the drag; other releases are passed on.
            if (dragging_ && mouse->button() == Qt::LeftButton) {
                dragging_ = false;
                return true;
            }
            break;
        default:
            break;
        }
    }
    return StageWindow::eventFilter(watched, event);
}

void TNachbrenner::changeEvent(QEvent* event)
{
    StageWindow::changeEvent(event);
    // On activation, focus goes back to the focus field so the window's keys work at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusField_)
        focusField_->setFocus();
}

} // namespace lumora
