/*
 * Builds the shared grid of captioned rows for the gradient and wave parameter dialogs and keeps a
 * preview in step with the controls. A subclass adds its rows through the Add helpers and then
 * calls FinishLayout, which appends the preview row and the buttons. Spin boxes and choice lists
 * passed to WatchForPreview rebuild the preview on each change. RunOn clones the object into
 * shown_ at the preview's fitted size and loads the controls with loading_ set, then renders once.
 * During editing the preview only ever stores values into that clone, and the real object is
 * written through StoreValues on OK alone.
 */
#include "ui/depthmap/pictured_object_dialog.h"

#include "common/lumora_error.h"
#include "depthmap/pictured_depth_object.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/depthmap/shape_preview.h"
#include "ui/widgets/lumo_grey_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {
namespace {

// Grey border in pixels on each side of the rendered preview. RunOn fits the object into
// kPreviewSize minus twice this, so render plus border is at most 128 square.
constexpr int kPreviewMargin = 4;

// The object's proportions fitted into a square box.
QSize FittedSize(int32_t width, int32_t height, int box)
{
    // Non-positive dimensions fall back to the full square rather than dividing by zero or
    // flipping the scale's sign.
    if (width <= 0 || height <= 0)
        return QSize(box, box);
    // One scale from the tighter side keeps the proportions: 300x150 into 120 gives min(0.4, 0.8)
    // = 0.4, so 120x60.
    const double scale = std::min(double(box) / width, double(box) / height);
    // Truncation can reach zero on a thin object, so each side is held at 1 or more: 1000x2 into
    // 120 scales the height to 0.24, which becomes 1.
    return QSize(std::max(1, int(width * scale)), std::max(1, int(height * scale)));
}

} // namespace

PicturedObjectDialog::PicturedObjectDialog(const QString& objectName, const QString& caption,
                                           const QString& helpPage, QWidget* parent)
    : LumoDialog(objectName, caption, helpPage, parent)
{
    setModal(true);
    grid_ = new QGridLayout;
    // Only the control column takes spare width; captions, number fields and units keep their
    // natural widths.
    grid_->setColumnStretch(kControlColumn, 1);
    BodyLayout()->addLayout(grid_);
}

PicturedObjectDialog::~PicturedObjectDialog() = default;

int PicturedObjectDialog::NextRow() const
{
    // One past the highest row used so far, so a row added here follows all earlier ones.
    return grid_->rowCount();
}

QLabel* PicturedObjectDialog::AddCaption(int row, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    grid_->addWidget(label, row, kCaptionColumn);
    return label;
}

QLabel* PicturedObjectDialog::AddHeading(int row, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    // Spans all four columns, from caption to unit.
    grid_->addWidget(label, row, kCaptionColumn, 1, 4);
    return label;
}

QLabel* PicturedObjectDialog::AddUnit(int row, const QString& name, const QString& unit)
{
    auto* label = new QLabel(unit, this);
    label->setObjectName(name);
    grid_->addWidget(label, row, kUnitColumn);
    return label;
}

LumoGreyField* PicturedObjectDialog::AddGreyRow(int row, const QString& name)
{
    auto* field = new LumoGreyField(name, this);
    // Spans the control, field and unit columns.
    grid_->addWidget(field, row, kControlColumn, 1, 3);
    WatchForPreview(field->Edit());
    return field;
}

PicturedObjectDialog::SliderRow PicturedObjectDialog::AddSliderRow(int row, const QString& name,
                                                                   int minimum, int maximum)
{
    SliderRow r;
    r.Slider = new QSlider(Qt::Horizontal, this);
    r.Slider->setObjectName(name + QStringLiteral("Slider"));
    r.Slider->setRange(minimum, maximum);
    grid_->addWidget(r.Slider, row, kControlColumn);
    r.Edit = new QSpinBox(this);
    r.Edit->setObjectName(name + QStringLiteral("Edit"));
    r.Edit->setRange(minimum, maximum);
    grid_->addWidget(r.Edit, row, kFieldColumn);
    QSlider* slider = r.Slider;
    QSpinBox* edit = r.Edit;
    // Slider and spin box mirror each other; each sets the other only when they differ, so a
    // change crosses once and stops there.
    connect(slider, &QSlider::valueChanged, edit, [edit](int value) {
        if (edit->value() != value)
            edit->setValue(value);
    });
    connect(edit, &QSpinBox::valueChanged, slider, [slider](int value) {
        if (slider->value() != value)
            slider->setValue(value);
    });
    // Only the spin box is watched; a slider move reaches the preview through the spin box value
    // it sets.
    WatchForPreview(edit);
    return r;
}

QComboBox* PicturedObjectDialog::AddChoiceRow(int row, const QString& name,
                                              const QStringList& items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(items);
    grid_->addWidget(list, row, kControlColumn, 1, 2);
    WatchForPreview(list);
    return list;
}

void PicturedObjectDialog::WatchForPreview(QWidget* control)
{
    // Other widget types get no connection and never trigger a preview.
    if (auto* edit = qobject_cast<QSpinBox*>(control))
        connect(edit, &QSpinBox::valueChanged, this, [this] { RefreshPreview(); });
    else if (auto* list = qobject_cast<QComboBox*>(control))
        connect(list, &QComboBox::currentIndexChanged, this, [this] { RefreshPreview(); });
}

void PicturedObjectDialog::FinishLayout()
{
    const int row = NextRow();
    // Placed at the next free row, so every row of the subclass must already be in the grid when
    // this runs.
    AddCaption(row, QStringLiteral("PreviewLabel"), QStringLiteral("Preview:"))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview_ =
        new ShapePreview(QStringLiteral("PreviewBox"), QSize(kPreviewSize, kPreviewSize), this);
    grid_->addWidget(preview_, row, kControlColumn, 1, 3, Qt::AlignLeft);
    AddOkCancelButtons();
}

bool PicturedObjectDialog::RunOn(PicturedDepthObject& object)
{
    // The preview object: the same kind and flags at the preview's size.
    const QSize size = FittedSize(object.Width, object.Height, kPreviewSize - 2 * kPreviewMargin);
    std::unique_ptr<Tool_dm> copy = object.Clone(0);
    // The cast relies on the clone being of the object's own pictured kind.
    shown_.reset(static_cast<PicturedDepthObject*>(copy.release()));
    shown_->SetPosition(0, 0);
    shown_->SetSize(size.width(), size.height(), false);
    // LoadValues sets controls whose change signals call RefreshPreview; the flag turns those
    // calls into no-ops so the preview is built once, at 202.
    loading_ = true;
    LoadValues(object);
    loading_ = false;
    RefreshPreview();
    // On cancel StoreValues is never called on the object, so it keeps its values.
    if (exec() != QDialog::Accepted)
        return false;
    StoreValues(object);
    return true;
}

void PicturedObjectDialog::RefreshPreview()
{
    // Does nothing before FinishLayout has created the preview or before RunOn has made the clone.
    if (loading_ || !shown_ || !preview_)
        return;
    StoreValues(*shown_);
    // Over a mid grey, so the transparent parts of the picture show.
    TPixelEngine256 engine(shown_->Width + 2 * kPreviewMargin, shown_->Height + 2 * kPreviewMargin);
    engine.Fill(128);
    try {
        shown_->Render(engine, kPreviewMargin, kPreviewMargin, shown_->Width, shown_->Height);
    } catch (const LumoraError&) {
        // The preview keeps the last picture that rendered.
        return; // a preview that cannot be built stays as it was
    }
    preview_->SetPicture(engine.ToQImage());
}

} // namespace lumora
