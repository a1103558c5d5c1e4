/*
 * Provides the shared base for the afterburner dialogs: the layout, the helpers that add captioned
 * controls, and the lifetime of the working copy. A subclass builds its rows through the Add
 * helpers, optionally calls AddPreview, and ends with FinishLayout. Run clones the given object or
 * creates a new one and loads the controls while loading_ is set, so Changed ignores them. It then
 * calls Changed once for the OK state and the preview and runs the dialog modally. Every picture
 * choice passes through Take, which rejects empty pictures before the subclass's take callback
 * runs.
 */
#include "ui/afterburner/afbu_dialog.h"

#include "afterburner/afterburner_picture_file.h"
#include "afterburner/afterburner_preview.h"
#include "common/lumora_error.h"
#include "rendering/lumo_pixelengine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumora {

namespace {
constexpr int kCaptionWidth = 110;
constexpr int kResetButtonWidth = 24;
constexpr int kAnchorIconSide = 16;

// A picture frame with a small box where the anchor puts it.
QIcon AnchorIcon(int anchor)
{
    QPixmap pixmap(kAnchorIconSide, kAnchorIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 2, kAnchorIconSide - 1, kAnchorIconSide - 5);
    // Anchors 1 to 6 run left to right, the top row first. Anchor 5, for example, gives column 1,
    // so x = 5, and y = 8 for the bottom row.
    const int column = (anchor - 1) % 3;
    const int x = column == 0 ? 2 : column == 1 ? (kAnchorIconSide - 5) / 2 : kAnchorIconSide - 7;
    const int y = anchor <= 3 ? 4 : kAnchorIconSide - 8;
    painter.fillRect(x, y, 5, 3, Qt::black);
    return QIcon(pixmap);
}
} // namespace

AfBuDialog::AfBuDialog(const QString& objectName, const QString& caption, const QString& helpPage,
                       QWidget* parent)
    : LumoDialog(objectName, caption, helpPage, parent)
{
    setModal(true);
    columns_ = new QHBoxLayout;
    columns_->setSpacing(14);
    BodyLayout()->addLayout(columns_);
    column_ = new QVBoxLayout;
    grid_ = new QGridLayout;
    // Column 0 holds the captions at a fixed minimum width; column 1 stretches so the controls
    // take the remaining width.
    grid_->setColumnMinimumWidth(0, kCaptionWidth);
    grid_->setColumnStretch(1, 1);
    column_->addLayout(grid_);
    // The stretch factor gives the control column the spare width, so a preview added later keeps
    // its fixed size on the right.
    columns_->addLayout(column_, 1);
}

void AfBuDialog::AddPreview()
{
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    // The label is fixed to the size the border preview is rendered at, so the picture fills it
    // without scaling.
    preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::Box);
    preview_->setLineWidth(0);
    columns_->addWidget(preview_, 0, Qt::AlignTop);
}

void AfBuDialog::FinishLayout()
{
    // The stretch pushes the rows to the top when the preview is taller than the controls.
    column_->addStretch(1);
    AddOkCancelButtons();
}

std::unique_ptr<Tool_ab> AfBuDialog::Run(const Tool_ab* existing)
{
    working_ = existing ? existing->Clone() : NewObject();
    loading_ = true;
    LoadControls();
    loading_ = false;
    // Clears the previous run's picture, so a dialog without a preview area does not keep a stale
    // one.
    previewPicture_ = QImage();
    Changed();
    const bool confirmed = exec() == QDialog::Accepted;
    // The working copy is moved out in both cases, so Working() is null after Run returns.
    std::unique_ptr<Tool_ab> values = std::move(working_);
    return confirmed ? std::move(values) : nullptr;
}

void AfBuDialog::Changed()
{
    // Ignores the writes LoadControls makes and any call outside a run.
    if (loading_ || !working_)
        return;
    ShowOkState();
    if (preview_)
        ShowBorderPreview();
}

void AfBuDialog::ShowOkState()
{
    if (OkButton())
        OkButton()->setVisible(Complete());
}

void AfBuDialog::ShowBorderPreview()
{
    const TPixelEngine* stereogram =
        services_ && services_->Stereogram ? services_->Stereogram() : nullptr;
    if (!stereogram) {
        ShowPreviewPicture(QImage());
        return;
    }
    const AfterburnerContext context =
        services_->Composing ? services_->Composing() : AfterburnerContext{};
    const std::unique_ptr<TPixelEngine> picture =
        MakeBorderPreview(*stereogram, kPreviewWidth, kPreviewHeight, *working_, context);
    ShowPreviewPicture(picture ? picture->ToQImage() : QImage());
}

void AfBuDialog::ShowPreviewPicture(const QImage& picture)
{
    previewPicture_ = picture;
    if (preview_)
        preview_->setPixmap(QPixmap::fromImage(picture));
}

void AfBuDialog::accept()
{
    // Refuses to close while incomplete, however accept is triggered, so Run never hands out an
    // object that lacks what Complete() requires.
    if (working_ && Complete())
        LumoDialog::accept();
}

QLabel* AfBuDialog::AddCaption(int row, const QString& name, const QString& caption,
                               QGridLayout* grid)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name + QStringLiteral("Label"));
    (grid ? grid : grid_)->addWidget(label, row, 0);
    return label;
}

QSpinBox* AfBuDialog::AddNumber(int row, const QString& name, const QString& caption, int minimum,
                                int maximum, QGridLayout* grid)
{
    AddCaption(row, name, caption, grid);
    auto* field = new QSpinBox(this);
    field->setObjectName(name + QStringLiteral("Edit"));
    field->setRange(minimum, maximum);
    (grid ? grid : grid_)->addWidget(field, row, 1);
    return field;
}

AfBuDialog::SliderRow AfBuDialog::AddSliderRow(int row, const QString& name, const QString& caption,
                                               int maximum)
{
    AddCaption(row, name, caption);
    SliderRow r;
    auto* line = new QHBoxLayout;
    r.Slider = new QSlider(Qt::Horizontal, this);
    r.Slider->setObjectName(name + QStringLiteral("Slider"));
    r.Slider->setRange(0, maximum);
    r.Edit = new QSpinBox(this);
    r.Edit->setObjectName(name + QStringLiteral("Edit"));
    r.Edit->setRange(0, maximum);
    auto* reset = new QPushButton(QStringLiteral("0"), this);
    reset->setObjectName(name + QStringLiteral("Reset"));
    reset->setFixedWidth(kResetButtonWidth);
    line->addWidget(r.Slider, 1);
    line->addWidget(r.Edit);
    line->addWidget(reset);
    // Slider rows always go into the dialog's own grid.
    grid_->addLayout(line, row, 1);
    QSlider* slider = r.Slider;
    QSpinBox* edit = r.Edit;
    connect(slider, &QSlider::valueChanged, edit, [edit](int value) {
        // The equality checks end the loop: the slider sets the field, the field's signal reaches
        // the slider at the same value, and nothing more is set.
        if (edit->value() != value)
            edit->setValue(value);
    });
    connect(edit, &QSpinBox::valueChanged, slider, [slider](int value) {
        if (slider->value() != value)
            slider->setValue(value);
    });
    // Reset only sets the field; the connection above moves the slider to 0.
    connect(reset, &QPushButton::clicked, edit, [edit] { edit->setValue(0); });
    return r;
}

QButtonGroup* AfBuDialog::AddChoice(int row, const QString& name, const QString& caption,
                                    const QStringList& captions, QGridLayout* grid)
{
    AddCaption(row, name, caption, grid);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* line = new QGridLayout;
    line->setSpacing(2);
    // Six anchors lie in two rows of three, as on the picture.
    const int perRow = captions.size() == 6 ? 3 : static_cast<int>(captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(name + QString::number(i + 1));
        button->setCheckable(true);
        // Ids start at 1, matching the anchor numbers AnchorIcon expects.
        group->addButton(button, i + 1);
        line->addWidget(button, i / perRow, i % perRow);
    }
    (grid ? grid : grid_)->addLayout(line, row, 1);
    return group;
}

QButtonGroup* AfBuDialog::AddAnchorChoice(int row, const QString& name, const QString& caption)
{
    QButtonGroup* group = AddChoice(row, name, caption, QStringList(6, QString()));
    for (QAbstractButton* button : group->buttons())
        button->setIcon(AnchorIcon(group->id(button)));
    return group;
}

ColourControls* AfBuDialog::AddColour(int row, const QString& name, const QString& caption,
                                      QGridLayout* grid)
{
    AddCaption(row, name, caption, grid);
    auto* colour = new ColourControls(name, this);
    // The chooser looks up the services at click time, so services set after the controls were
    // built are still used; without a service it answers nothing.
    colour->SetChooser([this](Colour current) -> std::optional<Colour> {
        if (services_ && services_->ChooseColour)
            return services_->ChooseColour(current);
        return std::nullopt;
    });
    (grid ? grid : grid_)->addWidget(colour, row, 1);
    return colour;
}

QCheckBox* AfBuDialog::AddCheck(int row, const QString& name, const QString& caption,
                                QGridLayout* grid)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    (grid ? grid : grid_)->addWidget(box, row, 0, 1, 2);
    return box;
}

void AfBuDialog::ChoosePictureFile(const TakePicture& take)
{
    if (!working_ || !services_ || !services_->ChoosePictureFile)
        return;
    const QString fileName = services_->ChoosePictureFile(this);
    // An empty name means the user cancelled, which is not reported.
    if (fileName.isEmpty())
        return;
    try {
        Take(LoadAfterburnerPicture(fileName), take);
    } catch (const LumoraError& e) {
        if (services_->Tell)
            services_->Tell(QString::fromUtf8(e.what()));
    }
}

void AfBuDialog::ChooseLibraryPicture(const QString& folder, const QString& caption,
                                      const TakePicture& take)
{
    std::unique_ptr<TPixelEngine> picture;
    // The picture is taken only when the library service answers true.
    if (working_ && services_ && services_->ChooseFromLibrary &&
        services_->ChooseFromLibrary(folder, caption, picture))
        Take(picture, take);
}

void AfBuDialog::Take(const std::unique_ptr<TPixelEngine>& picture, const TakePicture& take)
{
    // A null or zero-sized picture is reported and never reaches the take callback.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        if (services_ && services_->Tell)
            services_->Tell(QStringLiteral("There is no picture to take."));
        return;
    }
    take(*picture);
}

} // namespace lumora
