/*
 * Shows a render's progress in a modal dialog and tells the render whether the user cancelled it.
 * The render calls Begin, which resets the ticks, the bar, the counter and the cancel state and
 * shows the dialog. It then calls StepDone for each preparation step, SetPosition for each row,
 * and End to hide the dialog. Each of these reports paints at once but holds back user input.
 * Input is taken only in CancelRequested, at most every 40 ms, and the Abbruch button and Esc both
 * set the flag that CancelRequested returns.
 */
#include "ui/rendering/tstereo_prog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {
// How often the user's input is taken during a render: often enough that
// "Abbruch" answers at once, seldom enough to cost the render nothing.
constexpr qint64 kInputIntervalMs = 40;
} // namespace

// These window hints give a title bar without the usual window buttons, and the dialog stays on
// top of other windows.
TStereo_Prog::TStereo_Prog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Stereo_Prog");
    setWindowTitle(QStringLiteral("Rendering"));
    // The render blocks the program; nothing else takes input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* prozess = new QLabel(QStringLiteral("Prozess:"), this);
    prozess->setObjectName("ProzessLabel");
    layout->addWidget(prozess);
    vorlageErzeugen_ = AddStep("VorlageErzeugenCheck", QStringLiteral("Vorlage erzeugen"));
    kachelErzeugen_ = AddStep("KachelErzeugenCheck", QStringLiteral("Kachel erzeugen"));
    renderingVorbereiten_ =
        AddStep("RenderingVorbereitenCheck", QStringLiteral("Rendering vorbereiten"));
    auto* fortschritt = new QLabel(QStringLiteral("Fortschritt:"), this);
    fortschritt->setObjectName("FortschrittLabel");
    layout->addWidget(fortschritt);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("RenderProgressBar");
    bar_->setMinimumWidth(300);
    layout->addWidget(bar_);
    rowCounter_ = new QLabel(this);
    rowCounter_->setObjectName("RowCounterLabel");
    rowCounter_->setAlignment(Qt::AlignRight);
    layout->addWidget(rowCounter_);
    abbruch_ = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch_->setObjectName("AbbruchButton");
    // Not auto-default, so Enter does not press Abbruch.
    abbruch_->setAutoDefault(false);
    layout->addWidget(abbruch_, 0, Qt::AlignRight);
    connect(abbruch_, &QPushButton::clicked, this, [this] { RequestCancel(); });
    // A fixed size lets the dialog take the size its contents need, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QCheckBox* TStereo_Prog::AddStep(const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    // Display only: the render ticks it, the user cannot.
    box->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    // layout() is the box layout the constructor set, so AddStep must come after it; the steps
    // appear in the order they are added.
    layout()->addWidget(box);
    return box;
}

QCheckBox* TStereo_Prog::StepBox(RenderStep step) const
{
    switch (step) {
    case RenderStep::VorlageErzeugen:
        return vorlageErzeugen_;
    case RenderStep::KachelErzeugen:
        return kachelErzeugen_;
    case RenderStep::RenderingVorbereiten:
        return renderingVorbereiten_;
    }
    // Reached only for a value outside the enum; StepDone skips a null box.
    return nullptr;
}

bool TStereo_Prog::eventFilter(QObject* watched, QEvent* event)
{
    const bool isStep = watched == vorlageErzeugen_ || watched == kachelErzeugen_ ||
                        watched == renderingVorbereiten_;
    if (isStep) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Swallowing clicks and keys on the step boxes keeps each tick as the render set it.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TStereo_Prog::Begin(int maximum)
{
    // A negative maximum becomes 0.
    bar_->setRange(0, std::max(0, maximum));
    for (QCheckBox* box : {vorlageErzeugen_, kachelErzeugen_, renderingVorbereiten_})
        box->setChecked(false);
    // -1 matches no percent, so the first SetPosition always paints.
    shownPercent_ = -1;
    cancelRequested_ = false;
    abbruch_->setEnabled(true);
    sinceInput_.start();
    ShowRow(0);
    show();
    raise();
    PaintNow();
}

void TStereo_Prog::StepDone(RenderStep step)
{
    if (QCheckBox* box = StepBox(step)) {
        box->setChecked(true);
        box->repaint();
    }
    PaintNow();
}

void TStereo_Prog::SetPosition(int row)
{
    ShowRow(row);
    rowCounter_->repaint();
    bar_->repaint();
    // Let the window system take the new picture only when the bar moved
    // visibly; a tall render has many more rows than the bar has steps.
    const int maximum = std::max(1, bar_->maximum());
    // 100LL keeps the product in 64 bits for large row counts, and the maximum is at least 1, so a
    // zero range does not divide by zero. Example: row 300 of 1200 gives 25, and rows 301 to 311
    // also give 25 and skip PaintNow.
    const int percent = static_cast<int>(100LL * bar_->value() / maximum);
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        PaintNow();
    }
}

void TStereo_Prog::End()
{
    hide();
    // Processing events without user input lets the hide reach the screen before the render goes
    // on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TStereo_Prog::CancelRequested()
{
    // The dialog is modal: the input taken here reaches only its button.
    if (!cancelRequested_ && isVisible() && sinceInput_.elapsed() >= kInputIntervalMs) {
        sinceInput_.restart();
        QCoreApplication::processEvents();
    }
    return cancelRequested_;
}

void TStereo_Prog::reject()
{
    // Esc while the dialog is hidden does nothing, and the dialog never closes itself; the render
    // hides it through End.
    if (isVisible())
        RequestCancel();
}

void TStereo_Prog::RequestCancel()
{
    cancelRequested_ = true;
    // Disabling the button shows the request was taken and blocks further clicks.
    abbruch_->setEnabled(false);
}

void TStereo_Prog::ShowRow(int row)
{
    // Out-of-range rows are clamped, so row 1300 of 1200 shows 1200 / 1200.
    bar_->setValue(std::clamp(row, bar_->minimum(), bar_->maximum()));
    rowCounter_->setText(QStringLiteral("%1 / %2").arg(bar_->value()).arg(bar_->maximum()));
}

void TStereo_Prog::PaintNow()
{
    repaint();
    // User input is held back, so clicks wait until CancelRequested takes them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace lumora
