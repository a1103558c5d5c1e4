/*
 * Builds the depth-map attribute panel as nested stacks. An outer stack switches between a
 * background page and an object page, and each of those holds its own two-page stack; the
 * "Objekt"/"Hierarchie" pair switches both inner stacks together. The widgets only hold values.
 * Every user action goes out through the public std::function callbacks, and each call site checks
 * the callback first, so an unset callback turns the action into a no-op. eventFilter watches the
 * spin boxes and the background swatch and turns Enter, focus and clicks into the same callbacks,
 * while loading_ keeps programmatic composer-size updates from echoing back as edits.
 */
#include "ui/depthmap/attribute_panel.h"

#include "project/composer_size.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

// X and Y may lie outside the map; W and H are the panel's range.
constexpr int kPositionRange = ObjectPanelValues::kMaxExtent;

// Without focus, a click on the button leaves keyboard focus in whichever field had it, so typed
// values stay in that field.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Returns true only for key presses of the main Return key or the keypad Enter key. Other event
// types return before the cast, so the static_cast is applied to key events only.
bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

AttributePanel::AttributePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Attribute_Pan"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = MakeLabel(this, "Titel_Label", QStringLiteral("Hintergrund"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);

    auto* halves = new QHBoxLayout;
    objectHalf_ = MakeButton(this, "Objekt_Button", QStringLiteral("Objekt"));
    hierarchyHalf_ = MakeButton(this, "Hierarchie_Button", QStringLiteral("Hierarchie"));
    // Checkable auto-exclusive buttons that share a parent act as a radio pair, so clicking one
    // unchecks the other.
    for (QPushButton* button : {objectHalf_, hierarchyHalf_}) {
        button->setCheckable(true);
        button->setAutoExclusive(true);
        halves->addWidget(button);
    }
    objectHalf_->setChecked(true);
    connect(objectHalf_, &QPushButton::clicked, this, [this] { ShowHalf(0); });
    connect(hierarchyHalf_, &QPushButton::clicked, this, [this] { ShowHalf(1); });
    layout->addLayout(halves);

    // Pages are added background first, then objects. ShowsBackground and the Show methods compare
    // widgets rather than indexes.
    panels_ = new QStackedWidget(this);
    background_ = BuildBackgroundPanel();
    objects_ = BuildObjectPanel();
    panels_->addWidget(background_);
    panels_->addWidget(objects_);
    layout->addWidget(panels_);
    layout->addStretch(1);
    // This call must come after both build functions, because ShowHalf dereferences
    // backgroundHalves_ and objectHalves_, which they create.
    ShowHalf(0);
}

// Shared spin-box factory with an inclusive range, no step arrows and accelerated stepping. It
// installs this panel as the event filter so eventFilter sees each field's focus and Enter keys.
QSpinBox* AttributePanel::AddField(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(minimum, maximum);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAccelerated(true);
    field->installEventFilter(this);
    return field;
}

QWidget* AttributePanel::BuildBackgroundPanel()
{
    // Created without a parent; the constructor's addWidget on panels_ reparents it.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Hintergrund_Pan"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    backgroundHalves_ = new QStackedWidget(panel);
    layout->addWidget(backgroundHalves_);

    auto* depthHalf = new QWidget;
    depthHalf->setObjectName(QStringLiteral("HG_Tiefe_Pan"));
    auto* depth = new QGridLayout(depthHalf);
    depth->addWidget(MakeLabel(depthHalf, "HG_Tiefe_Label", QStringLiteral("Hintergrund Tiefe:")),
                     0, 0, 1, 3);
    // The range 0 to 255 is used directly as equal RGB components by ShowBackgroundSwatch; for
    // example, 128 shows mid grey.
    backgroundDepth_ = AddField(depthHalf, "HG_Tiefe_Edit", 0, 255);
    depth->addWidget(backgroundDepth_, 1, 0);
    QPushButton* pick = MakeButton(depthHalf, "HG_Tiefe_Button", QStringLiteral("..."));
    pick->setFixedWidth(28);
    connect(pick, &QPushButton::clicked, this, [this] {
        if (OnPickBackgroundDepth)
            OnPickBackgroundDepth();
    });
    depth->addWidget(pick, 1, 1);
    backgroundSwatch_ = new QFrame(depthHalf);
    backgroundSwatch_->setObjectName(QStringLiteral("HG_Preview"));
    backgroundSwatch_->setFrameShape(QFrame::Box);
    backgroundSwatch_->setFixedSize(40, 22);
    backgroundSwatch_->setAutoFillBackground(true);
    backgroundSwatch_->setCursor(Qt::PointingHandCursor);
    // Filtered so that releasing the mouse on the swatch calls the same OnPickBackgroundDepth as
    // the "..." button.
    backgroundSwatch_->installEventFilter(this);
    depth->addWidget(backgroundSwatch_, 1, 2);
    // Any value change, typed or programmatic, recolours the swatch. The depth itself reaches the
    // window only on Enter, through OnBackgroundDepthEntered.
    connect(backgroundDepth_, &QSpinBox::valueChanged, this,
            [this](int value) { ShowBackgroundSwatch(value); });
    depth->setRowStretch(2, 1);
    // The depth page is index 0 and the size page index 1, matching the half number that ShowHalf
    // passes.
    backgroundHalves_->addWidget(depthHalf);

    auto* sizeHalf = new QWidget;
    sizeHalf->setObjectName(QStringLiteral("HG_Size_Pan"));
    auto* size = new QGridLayout(sizeHalf);
    size->addWidget(MakeLabel(sizeHalf, "HB_Label", QStringLiteral("Breite:")), 0, 0);
    composerWidth_ =
        AddField(sizeHalf, "Spin_HB", ComposerSizePanel::kMinPixels, ComposerSizePanel::kMaxPixels);
    size->addWidget(composerWidth_, 0, 1);
    size->addWidget(MakeLabel(sizeHalf, "HH_Label", QStringLiteral("Höhe:")), 1, 0);
    composerHeight_ =
        AddField(sizeHalf, "Spin_HH", ComposerSizePanel::kMinPixels, ComposerSizePanel::kMaxPixels);
    size->addWidget(composerHeight_, 1, 1);
    composerLink_ = MakeButton(sizeHalf, "LumoButton15", QStringLiteral("]"));
    composerLink_->setCheckable(true);
    composerLink_->setFixedWidth(20);
    size->addWidget(composerLink_, 0, 2, 2, 1);
    scaleObjects_ = MakeCheckBox(sizeHalf, "LumoCheckBox5", QStringLiteral("Objekte skalieren"));
    size->addWidget(scaleObjects_, 2, 0, 1, 3);
    QPushButton* assign = MakeButton(sizeHalf, "LumoButton10", QStringLiteral("Zuweisen"));
    size->addWidget(assign, 3, 0, 1, 3);
    size->setRowStretch(4, 1);
    // These are skipped while ShowComposerSize sets loading_, so only user edits reach
    // OnComposerWidth and OnComposerHeight.
    connect(composerWidth_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!loading_ && OnComposerWidth)
            OnComposerWidth(value);
    });
    connect(composerHeight_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!loading_ && OnComposerHeight)
            OnComposerHeight(value);
    });
    // clicked fires only on user clicks, so setChecked in ShowComposerSize does not reach
    // OnComposerLink.
    connect(composerLink_, &QPushButton::clicked, this, [this] {
        if (OnComposerLink)
            OnComposerLink();
    });
    connect(scaleObjects_, &QCheckBox::clicked, this, [this](bool on) {
        if (OnScaleObjects)
            OnScaleObjects(on);
    });
    connect(assign, &QPushButton::clicked, this, [this] {
        if (OnComposerApply)
            OnComposerApply();
    });
    backgroundHalves_->addWidget(sizeHalf);
    return panel;
}

QWidget* AttributePanel::BuildObjectPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Objekte_Pan"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    objectHalves_ = new QStackedWidget(panel);
    layout->addWidget(objectHalves_);

    auto* geometryHalf = new QWidget;
    geometryHalf->setObjectName(QStringLiteral("Objekt_Geometry_Pan"));
    auto* grid = new QGridLayout(geometryHalf);
    // Table of the four geometry rows. X and Y accept values down to -kPositionRange, while W and
    // H start at 1, and all four share kMaxExtent as the upper bound. Field points at the member
    // pointer the loop fills.
    const struct
    {
        const char* Label;
        const char* Name;
        const char* Caption;
        QSpinBox** Field;
        int Minimum;
    } fields[] = {{"X_Label", "X_Edit", "X:", &x_, -kPositionRange},
                  {"Y_Label", "Y_Edit", "Y:", &y_, -kPositionRange},
                  {"W_Label", "W_Edit", "W:", &w_, 1},
                  {"H_Label", "H_Edit", "H:", &h_, 1}};
    int row = 0;
    for (const auto& field : fields) {
        grid->addWidget(MakeLabel(geometryHalf, field.Label, QString::fromLatin1(field.Caption)),
                        row, 0);
        *field.Field =
            AddField(geometryHalf, field.Name, field.Minimum, ObjectPanelValues::kMaxExtent);
        grid->addWidget(*field.Field, row, 1);
        ++row;
    }
    QPushButton* toWidth = MakeButton(geometryHalf, "W_Button", QStringLiteral("<>"));
    QPushButton* toHeight = MakeButton(geometryHalf, "H_Button", QStringLiteral("<>"));
    toWidth->setFixedWidth(28);
    toHeight->setFixedWidth(28);
    // The "<>" buttons sit beside W and H in rows 2 and 3, the rows the table loop gave those
    // fields.
    grid->addWidget(toWidth, 2, 2);
    grid->addWidget(toHeight, 3, 2);
    connect(toWidth, &QPushButton::clicked, this, [this] {
        if (OnWidthToComposer)
            OnWidthToComposer();
    });
    connect(toHeight, &QPushButton::clicked, this, [this] {
        if (OnHeightToComposer)
            OnHeightToComposer();
    });
    apply_ = MakeButton(geometryHalf, "Anwenden_Button", QStringLiteral("Anwenden"));
    defaults_ = MakeButton(geometryHalf, "Defaults_Button", QStringLiteral("Defaults"));
    grid->addWidget(apply_, 4, 0, 1, 2);
    grid->addWidget(defaults_, 5, 0, 1, 2);
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (OnApply)
            OnApply();
    });
    connect(defaults_, &QPushButton::clicked, this, [this] {
        if (OnDefaults)
            OnDefaults();
    });
    grid->setRowStretch(6, 1);
    objectHalves_->addWidget(geometryHalf);

    auto* flagsHalf = new QWidget;
    flagsHalf->setObjectName(QStringLiteral("Objekt_Flags_Pan"));
    auto* flags = new QVBoxLayout(flagsHalf);
    invert_ = MakeCheckBox(flagsHalf, "Invertieren_Check", QStringLiteral("Invertieren"));
    mirrorH_ = MakeCheckBox(flagsHalf, "Horizontal_Check", QStringLiteral("Horizontal"));
    mirrorV_ = MakeCheckBox(flagsHalf, "Vertikal_Check", QStringLiteral("Vertikal"));
    visible_ = MakeCheckBox(flagsHalf, "Sichtbar_Check", QStringLiteral("Sichtbar"));
    // Each flag box calls OnApply on a user click, the same callback as "Anwenden" and as Enter in
    // X, Y, W or H.
    for (QCheckBox* box : {invert_, mirrorH_, mirrorV_, visible_}) {
        flags->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] {
            if (OnApply)
                OnApply();
        });
    }
    flags->addStretch(1);
    objectHalves_->addWidget(flagsHalf);

    auto* buttons = new QHBoxLayout;
    // "Editieren" and "Tiefe" sit below the inner stack, so they stay visible on both object
    // halves.
    edit_ = MakeButton(panel, "Editieren_Button", QStringLiteral("Editieren"));
    connect(edit_, &QPushButton::clicked, this, [this] {
        if (OnEdit)
            OnEdit();
    });
    depthPicker_ = MakeButton(panel, "DepthPicker_Button", QStringLiteral("Tiefe"));
    depthPicker_->setCheckable(true);
    // toggled also fires on programmatic setChecked, so checking the button from code still
    // reaches OnDepthPicker, unlike the clicked-based callbacks.
    connect(depthPicker_, &QPushButton::toggled, this, [this](bool down) {
        if (OnDepthPicker)
            OnDepthPicker(down);
    });
    buttons->addWidget(edit_);
    buttons->addWidget(depthPicker_);
    layout->addLayout(buttons);
    return panel;
}

// half is 0 or 1. Both inner stacks change together, so the background and object pages always
// show the same half, and the matching toggle is re-checked to stay in step.
void AttributePanel::ShowHalf(int half)
{
    backgroundHalves_->setCurrentIndex(half);
    objectHalves_->setCurrentIndex(half);
    // "Anwenden" and "Defaults" live on the X, Y, W, H half.
    (half == 0 ? objectHalf_ : hierarchyHalf_)->setChecked(true);
}

// Equal components give a grey, from depth 0 (black) to depth 255 (white); the frame's auto-filled
// background shows the Window colour.
void AttributePanel::ShowBackgroundSwatch(int depth)
{
    QPalette colours = backgroundSwatch_->palette();
    colours.setColor(QPalette::Window, QColor(depth, depth, depth));
    backgroundSwatch_->setPalette(colours);
}

// SetBackgroundDepth both sets the field and paints the swatch; after that, the outer stack
// switches to the background page.
void AttributePanel::ShowBackground(const QString& title, uint8_t backgroundDepth)
{
    title_->setText(title);
    SetBackgroundDepth(backgroundDepth);
    panels_->setCurrentWidget(background_);
}

void AttributePanel::ShowSelection(const SelectionDisplay& display, const QString& title)
{
    title_->setText(title);
    invert_->setVisible(display.ShowInvert);
    mirrorH_->setVisible(display.ShowMirrorH);
    mirrorV_->setVisible(display.ShowMirrorV);
    // Without SetCheckBoxes, the boxes keep their current states, but the visibility of the three
    // boxes is still applied. Sichtbar is never hidden here.
    if (display.SetCheckBoxes) {
        invert_->setChecked(display.Invert);
        mirrorH_->setChecked(display.MirrorH);
        mirrorV_->setChecked(display.MirrorV);
        visible_->setChecked(display.Visible);
    }
    // Bounds are shown in both cases, whether or not the check boxes were set.
    SetBounds(display.Bounds);
    panels_->setCurrentWidget(objects_);
}

bool AttributePanel::ShowsBackground() const
{
    return panels_->currentWidget() == background_;
}

ObjectPanelValues AttributePanel::Values() const
{
    ObjectPanelValues values;
    values.X = x_->value();
    values.Y = y_->value();
    values.W = w_->value();
    values.H = h_->value();
    values.Invert = invert_->isChecked();
    values.MirrorH = mirrorH_->isChecked();
    values.MirrorV = mirrorV_->isChecked();
    values.Visible = visible_->isChecked();
    return values;
}

// No loading_ guard is needed. The geometry fields have no valueChanged handlers, and setChecked
// does not emit clicked, so no callback fires.
void AttributePanel::SetValues(const ObjectPanelValues& values)
{
    x_->setValue(values.X);
    y_->setValue(values.Y);
    w_->setValue(values.W);
    h_->setValue(values.H);
    invert_->setChecked(values.Invert);
    mirrorH_->setChecked(values.MirrorH);
    mirrorV_->setChecked(values.MirrorV);
    visible_->setChecked(values.Visible);
}

// Edges become sizes by subtraction: Left 10 and Right 50 give W 40. setValue clamps to each
// field's range, so a width or height below 1 shows as 1.
void AttributePanel::SetBounds(const Box& box)
{
    x_->setValue(box.Left);
    y_->setValue(box.Top);
    w_->setValue(box.Right - box.Left);
    h_->setValue(box.Bottom - box.Top);
}

int AttributePanel::BackgroundDepth() const
{
    return backgroundDepth_->value();
}

void AttributePanel::SetBackgroundDepth(int depth)
{
    // setValue emits valueChanged only when the value changes. The explicit repaint covers an
    // unchanged value.
    backgroundDepth_->setValue(depth);
    ShowBackgroundSwatch(depth);
}

void AttributePanel::ShowComposerSize(const ComposerSizePanel& sizes)
{
    // loading_ brackets the three setters so the composer valueChanged handlers stay silent during
    // this fill.
    loading_ = true;
    composerWidth_->setValue(sizes.Width());
    composerHeight_->setValue(sizes.Height());
    composerLink_->setChecked(sizes.LinkDown());
    loading_ = false;
}

void AttributePanel::SetEditAvailable(bool available)
{
    edit_->setVisible(available);
}

// Works in order. A mouse release on the swatch calls the picker and is consumed. Focus entering a
// composer field is reported as 1 or 2 but not consumed. Enter in the depth, composer or geometry
// fields triggers a callback and is consumed. Every other event goes to the base filter.
bool AttributePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == backgroundSwatch_ && event->type() == QEvent::MouseButtonRelease) {
        if (OnPickBackgroundDepth)
            OnPickBackgroundDepth();
        return true;
    }
    // FocusIn is passed on after the callback, so the field still takes focus normally.
    if (event->type() == QEvent::FocusIn && OnComposerFieldEntered) {
        if (watched == composerWidth_)
            OnComposerFieldEntered(1);
        else if (watched == composerHeight_)
            OnComposerFieldEntered(2);
    }
    if (IsEnter(event)) {
        if (watched == backgroundDepth_) {
            if (OnBackgroundDepthEntered)
                OnBackgroundDepthEntered(backgroundDepth_->value());
            // Returning true swallows the Enter key, so the spin box does not process it further.
            return true;
        }
        // Enter in either composer field applies the size, the same as "Zuweisen".
        if (watched == composerWidth_ || watched == composerHeight_) {
            if (OnComposerApply)
                OnComposerApply();
            return true;
        }
        // Enter in X, Y, W or H applies the values, the same as "Anwenden".
        if (watched == x_ || watched == y_ || watched == w_ || watched == h_) {
            if (OnApply)
                OnApply();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumora
