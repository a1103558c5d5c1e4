/*
 * A main window shared by the three stages, depth map, tile map and afterburner. It builds the
 * common File, Rendern, Ansicht and Hilfe menus, and their actions pass this window as the origin
 * to ProgramContext. Subclasses add their own menus ahead of Rendern through AddMenuBeforeRender
 * and their commands through AddCommand. The context calls UpdateCommandState to enable Save,
 * render and the afterburner switch. Closing the window goes through the context's close query.
 */
#include "ui/app/stage_window.h"

#include "project/project.h"
#include "ui/app/program_context.h"
#include "ui/help/help_windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace lumora {

StageWindow::StageWindow(ProgramContext& context, Stage stage, const QString& designName)
    : context_(context), stage_(stage)
{
    // The design name becomes the object name that LanguageWindow matches when applying language
    // entries.
    setObjectName(designName);
    setMinimumSize(640, 480);
    BuildMenus();
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("Hint_Label"));
    // The stretch factor 1 lets the hint label take the free width of the status bar.
    statusBar()->addWidget(hint_, 1);
    // The long part of the current hint goes to the hint label.
    connect(statusBar(), &QStatusBar::messageChanged, hint_, &QLabel::setText);
}

// The object name identifies the action. Window context keeps the shortcut live only while this
// window is active, so hidden stage windows with the same keys do not fire. An empty sequence
// leaves the action without a shortcut.
QAction* StageWindow::AddAction(QMenu* menu, const char* name, const QString& caption,
                                const QKeySequence& shortcut)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

// save_, render_ and toAfterburner_ are kept so UpdateCommandState can enable them.
void StageWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("Datei1"));
    connect(AddAction(file, "Neu1", QStringLiteral("&Neu..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] { context_.NewProject(*this); });
    connect(
        AddAction(file, "ffnen1", QStringLiteral("&Öffnen..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, [this] { context_.Open(*this); });
    save_ = AddAction(file, "Speichern1", QStringLiteral("&Speichern"),
                      QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save_, &QAction::triggered, this, [this] { context_.Save(*this); });
    connect(AddAction(file, "Speichernunter1", QStringLiteral("Speichern &unter..."),
                      QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { context_.SaveAs(*this); });
    file->addSeparator();
    connect(
        AddAction(file, "Voreinstellungen1", QStringLiteral("Voreinstellungen..."), QKeySequence()),
        &QAction::triggered, this, [this] { context_.PreferencesCommand(); });
    file->addSeparator();
    // Beenden closes the window, so it goes through closeEvent and the context's close query like
    // any other close.
    connect(
        AddAction(file, "Beenden1", QStringLiteral("Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
        &QAction::triggered, this, &QWidget::close);

    renderMenu_ = menuBar()->addMenu(QStringLiteral("&Rendern"));
    renderMenu_->setObjectName(QStringLiteral("Rendern1"));
    render_ = AddAction(renderMenu_, "StereogrammRendern1", QStringLiteral("Stereogramm Rendern"),
                        QKeySequence(Qt::Key_F9));
    connect(render_, &QAction::triggered, this, [this] { context_.RenderCommand(*this); });
    connect(AddAction(renderMenu_, "Einstellungen1", QStringLiteral("Einstellungen..."),
                      QKeySequence(Qt::CTRL | Qt::Key_F9)),
            &QAction::triggered, this, [this] { context_.RenderOptionsCommand(*this); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("Ansicht1"));
    QAction* toDepthMap =
        AddAction(view, "Vorlage1", QStringLiteral("Vorlage"), QKeySequence(Qt::Key_F2));
    connect(toDepthMap, &QAction::triggered, this,
            [this] { context_.SwitchTo(Stage::DepthMap, *this); });
    QAction* toTileMap =
        AddAction(view, "Kachel1", QStringLiteral("Kachel"), QKeySequence(Qt::Key_F3));
    connect(toTileMap, &QAction::triggered, this,
            [this] { context_.SwitchTo(Stage::TileMap, *this); });
    toAfterburner_ =
        AddAction(view, "Nachbrenner1", QStringLiteral("Nachbrenner"), QKeySequence(Qt::Key_F4));
    connect(toAfterburner_, &QAction::triggered, this,
            [this] { context_.SwitchTo(Stage::Afterburner, *this); });
    view->addSeparator();
    // Each stage window gets its own name and caption for the F5 repaint action, so the language
    // entries can tell the three apart.
    const char* repaintName = stage_ == Stage::DepthMap  ? "Vorlageneuzeichnen1"
                              : stage_ == Stage::TileMap ? "Kachelneuzeichnen1"
                                                         : "Nachbrennerneuzeichnen1";
    const QString repaintCaption =
        stage_ == Stage::DepthMap  ? QStringLiteral("Vorlage neu zeichnen")
        : stage_ == Stage::TileMap ? QStringLiteral("Kachel neu zeichnen")
                                   : QStringLiteral("Nachbrenner neu zeichnen");
    connect(AddAction(view, repaintName, repaintCaption, QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, [this] { RepaintStage(); });
    BuildHelpMenu();
}

// The help entries name pages of the help folder by file name.
void StageWindow::BuildHelpMenu()
{
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe1"));
    connect(AddAction(help, "Index1", QStringLiteral("Index..."), {}), &QAction::triggered, this,
            [this] { context_.Show_Help(QStringLiteral("index.l2h")); });
    connect(AddAction(help, "Gettingstarted1", QStringLiteral("Getting started..."), {}),
            &QAction::triggered, this,
            [this] { context_.Show_Help(QStringLiteral("getting_started.l2h")); });
    help->addSeparator();
    connect(
        AddAction(help, "LumoraRelease2online1", QStringLiteral("Lumora Release 2 online..."), {}),
        &QAction::triggered, this, [this] { context_.Help().OpenWebPage(); });
    connect(AddAction(help, "Development1", QStringLiteral("Development..."), {}),
            &QAction::triggered, this,
            [this] { context_.Help().ShowDevelopment(context_.Languages().Log()); });
    connect(AddAction(help, "Contact1", QStringLiteral("Contact..."), {}), &QAction::triggered,
            this, [this] { context_.Show_Help(QStringLiteral("contact.l2h")); });
    help->addSeparator();
    connect(AddAction(help, "Info1", QStringLiteral("&Info"), {}), &QAction::triggered, this,
            [this] { context_.Help().ShowInfo(context_.Texts().DisplayText(u"Version")); });
}

// Unlike AddAction, the shortcut list is always set, even when empty, and window context always
// applies.
QAction* StageWindow::AddCommand(QMenu* menu, const char* name, const QString& caption,
                                 const QList<QKeySequence>& shortcuts)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// The 1 by 1 widget at the corner takes keyboard focus through StrongFocus and takes up almost no
// room.
QWidget* StageWindow::AddFocusField(QWidget* parent, const char* name)
{
    auto* field = new QWidget(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFocusPolicy(Qt::StrongFocus);
    field->setGeometry(0, 0, 1, 1);
    return field;
}

// Inserts before renderMenu_, so it needs BuildMenus to have run; the constructor does that, so a
// subclass constructor may call it.
QMenu* StageWindow::AddMenuBeforeRender(const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(QString::fromLatin1(name));
    menuBar()->insertMenu(renderMenu_->menuAction(), menu);
    return menu;
}

// Save is enabled only for a modified project, render only when the project can render, and the
// afterburner switch only once a stereogram exists.
void StageWindow::UpdateCommandState()
{
    const Project& project = context_.CurrentProject();
    save_->setEnabled(project.Modified());
    render_->setEnabled(project.CanRender());
    toAfterburner_->setEnabled(context_.AfterburnerReachable());
}

// Ignoring the event keeps the window open, for example when the user cancels the unsaved-changes
// question.
void StageWindow::closeEvent(QCloseEvent* event)
{
    if (context_.CloseQuery(*this))
        event->accept();
    else
        event->ignore();
}

} // namespace lumora
