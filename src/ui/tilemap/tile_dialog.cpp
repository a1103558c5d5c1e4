/*
 * Builds the layout shared by the tile dialogs. The left column starts with a grid holding the
 * read-only width row and the height row; a fixed-size preview label sits on the right. Derived
 * dialogs add rows to that grid at NextRow with the Add helpers, or create further aligned grids
 * with NewGrid inside ControlColumn. They then call FinishLayout once to add the closing stretch
 * and the OK/Cancel buttons. The preview shows either a band generated from a Tile_tm with the
 * shared random source, or a given picture. The last picture shown is kept for PreviewPicture.
 */
#include "ui/tilemap/tile_dialog.h"

#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_tm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumora {

namespace {
constexpr int kColumnSpacing = 14;
// Wide enough for the longest caption, "Hintergrundfarbe:".
constexpr int kCaptionWidth = 120;
} // namespace

TileDialog::TileDialog(const QString& objectName, const QString& caption, const QString& helpPage,
                       TileRandomSource& random, QWidget* parent)
    : LumoDialog(objectName, caption, helpPage, parent), random_(random)
{
    setModal(true);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(kColumnSpacing);
    BodyLayout()->addLayout(columns);
    column_ = new QVBoxLayout;
    grid_ = NewGrid();
    column_->addLayout(grid_);
    // Stretch factor 1 gives the control column all extra width; the preview keeps its fixed size.
    columns->addLayout(column_, 1);

    QLabel* widthLabel =
        AddCaption(grid_, 0, QStringLiteral("BreiteLabel"), QStringLiteral("Breite:"));
    // The width field only displays what ShowTileWidth sets. Read-only, buttonless and
    // unfocusable, it cannot be edited or tabbed into. Its range tops out at kMaxBandHeight, so
    // larger widths are clamped.
    width_ = AddNumberField(grid_, 0, QStringLiteral("Breite"), 0, kMaxBandHeight);
    width_->setReadOnly(true);
    width_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    width_->setFocusPolicy(Qt::NoFocus);
    QLabel* widthUnit =
        AddUnit(grid_, 0, QStringLiteral("BreiteUnitLabel"), QStringLiteral("Pixel"));
    QLabel* heightLabel =
        AddCaption(grid_, 1, QStringLiteral("HoeheLabel"), QStringLiteral("Höhe:"));
    // The height field's lower bound kMinBandHeight keeps a band from getting a height below that
    // minimum through this field.
    height_ = AddNumberField(grid_, 1, QStringLiteral("Hoehe"), kMinBandHeight, kMaxBandHeight);
    QLabel* heightUnit =
        AddUnit(grid_, 1, QStringLiteral("HoeheUnitLabel"), QStringLiteral("Pixel"));
    // All six widgets of the two size rows are kept together so SetSizeRowsVisible can hide or
    // show them as a unit.
    sizeRows_ = {widthLabel, width_, widthUnit, heightLabel, height_, heightUnit};

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::Box);
    preview_->setLineWidth(0);
    // Top alignment keeps the preview level with the first row instead of centring it beside a
    // taller control column.
    columns->addWidget(preview_, 0, Qt::AlignTop);
}

QGridLayout* TileDialog::NewGrid(QWidget* parent)
{
    // With a parent, the grid becomes that widget's layout; without one, the caller must add it to
    // some layout itself.
    auto* grid = parent ? new QGridLayout(parent) : new QGridLayout;
    // Every grid gets the same caption minimum width and control-column stretch, which is what
    // lines up the columns across grids.
    grid->setColumnMinimumWidth(kCaptionColumn, kCaptionWidth);
    grid->setColumnStretch(kControlColumn, 1);
    return grid;
}

int TileDialog::NextRow() const
{
    // After the constructor this returns 2, because rows 0 and 1 hold width and height; the next
    // row a dialog adds goes below them.
    return grid_->rowCount();
}

void TileDialog::FinishLayout()
{
    // The stretch pushes the grids and groups to the top, so FinishLayout belongs after every
    // control has been added.
    column_->addStretch(1);
    AddOkCancelButtons();
}

void TileDialog::ShowTileWidth(int32_t tileWidth)
{
    width_->setValue(tileWidth);
}

void TileDialog::SetSizeRowsVisible(bool visible)
{
    for (QWidget* widget : sizeRows_)
        widget->setVisible(visible);
}

void TileDialog::ShowGeneratedPreview(const Tile_tm& values)
{
    const std::unique_ptr<TPixelEngine> band =
        values.MakeDialogPreview(kPreviewWidth, kPreviewHeight, random_);
    ShowPreviewPicture(band ? band->ToQImage() : QImage());
}

void TileDialog::ShowPreviewPicture(const QImage& picture)
{
    previewPicture_ = picture;
    preview_->setPixmap(QPixmap::fromImage(picture));
}

bool TileDialog::RunModal()
{
    // The height field is focused because the width field cannot take focus; exec blocks until the
    // dialog closes.
    height_->setFocus(Qt::OtherFocusReason);
    return exec() == QDialog::Accepted;
}

QLabel* TileDialog::AddCaption(QGridLayout* grid, int row, const QString& name,
                               const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    grid->addWidget(label, row, kCaptionColumn);
    return label;
}

QLabel* TileDialog::AddUnit(QGridLayout* grid, int row, const QString& name, const QString& unit)
{
    auto* label = new QLabel(unit, this);
    label->setObjectName(name);
    grid->addWidget(label, row, kUnitColumn);
    return label;
}

TileDialog::SliderRow TileDialog::AddSliderRow(QGridLayout* grid, int row, const QString& name,
                                               int minimum, int maximum)
{
    SliderRow r;
    // The slider goes in the control column and its number field in the field column of the same
    // row, both over the same range.
    r.Slider = new QSlider(Qt::Horizontal, this);
    r.Slider->setObjectName(name + QStringLiteral("Slider"));
    r.Slider->setRange(minimum, maximum);
    grid->addWidget(r.Slider, row, kControlColumn);
    r.Edit = AddNumberField(grid, row, name, minimum, maximum);
    QSlider* slider = r.Slider;
    QSpinBox* edit = r.Edit;
    // Each direction sets the other control only when the values differ, so a change crosses over
    // once and stops instead of bouncing back.
    connect(slider, &QSlider::valueChanged, edit, [edit](int value) {
        if (edit->value() != value)
            edit->setValue(value);
    });
    connect(edit, &QSpinBox::valueChanged, slider, [slider](int value) {
        if (slider->value() != value)
            slider->setValue(value);
    });
    return r;
}

QSpinBox* TileDialog::AddNumberField(QGridLayout* grid, int row, const QString& name, int minimum,
                                     int maximum)
{
    auto* edit = new QSpinBox(this);
    edit->setObjectName(name + QStringLiteral("Edit"));
    edit->setRange(minimum, maximum);
    grid->addWidget(edit, row, kFieldColumn);
    return edit;
}

} // namespace lumora
