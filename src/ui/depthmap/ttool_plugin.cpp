/*
 * Builds and runs the plug-in dialog on top of a PlugInDialogModel that holds the plug-in list,
 * the chosen entry, the image number, the info lines and the preview buffer. Widget signals call
 * into the model, and ShowModel copies the model's state back into the widgets. While ShowModel
 * fills the widgets, showing_ is set so their change signals do not call the model again.
 * ExecuteNew and Execute prepare the model, and Run shows the dialog and always closes the model
 * afterwards. On OK the model creates a new object or applies itself to the edited one. accept
 * refuses OK while the script fails.
 */
#include "ui/depthmap/ttool_plugin.h"

#include "common/lumora_error.h"
#include "plugins/plugin_dialog_model.h"
#include "plugins/tool_dm_plugin.h"
#include "ui/depthmap/shape_preview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumora {
namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* NewLine(QWidget* parent, const char* name)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setReadOnly(true);
    return line;
}

} // namespace

// model_ starts on an empty folder, so it is never null, even before SetPlugInFolder.
TTool_PlugIn::TTool_PlugIn(QWidget* parent)
    : LumoDialog(QStringLiteral("Tool_PlugIn"), QStringLiteral("PlugIn"),
                 QString::fromLatin1(kHelpPage), parent),
      model_(std::make_unique<PlugInDialogModel>(QString()))
{
    setModal(true);
    auto* grid = new QGridLayout;
    BodyLayout()->addLayout(grid);

    grid->addWidget(NewLabel(this, "AvailableLabel", QStringLiteral("Available PlugIns:")), 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PlugInList"));
    list_->setMinimumWidth(180);
    grid->addWidget(list_, 1, 0, 3, 1);

    grid->addWidget(NewLabel(this, "PreviewLabel", QStringLiteral("Preview:")), 0, 1);
    preview_ = new ShapePreview(
        QStringLiteral("PreviewBox"),
        QSize(PlugInDialogModel::kPreviewBoxWidth + 4, PlugInDialogModel::kPreviewBoxHeight + 4),
        this);
    grid->addWidget(preview_, 1, 1);

    auto* animation = new QGroupBox(QStringLiteral("Animation:"), this);
    animation->setObjectName(QStringLiteral("AnimationGroup"));
    auto* animationRow = new QHBoxLayout(animation);
    animationRow->addWidget(
        NewLabel(animation, "ImageNumberLabel", QStringLiteral("Image Number:")));
    imageNumber_ = new QSpinBox(animation);
    imageNumber_->setObjectName(QStringLiteral("ImageNumberEdit"));
    // Limited to the range the plug-in object accepts.
    imageNumber_->setRange(0, Tool_dm_PlugIn::MaxImageNumber);
    animationRow->addWidget(imageNumber_, 1);
    grid->addWidget(animation, 2, 1);

    auto* about = new QGroupBox(QStringLiteral("About the PlugIn"), this);
    about->setObjectName(QStringLiteral("AboutGroup"));
    auto* aboutGrid = new QGridLayout(about);
    name_ = NewLine(about, "NameEdit");
    aboutGrid->addWidget(name_, 0, 0, 1, 2);
    aboutGrid->addWidget(NewLabel(about, "DescriptionLabel", QStringLiteral("Description")), 1, 0);
    description_ = new QPlainTextEdit(about);
    description_->setObjectName(QStringLiteral("DescriptionBox"));
    description_->setReadOnly(true);
    description_->setMaximumHeight(80);
    aboutGrid->addWidget(description_, 2, 0, 1, 2);
    aboutGrid->addWidget(NewLabel(about, "AuthorLabel", QStringLiteral("Author")), 3, 0);
    aboutGrid->addWidget(NewLabel(about, "CreatedByLabel", QStringLiteral("Created by:")), 4, 0);
    author_ = NewLine(about, "AuthorEdit");
    aboutGrid->addWidget(author_, 4, 1);
    aboutGrid->addWidget(NewLabel(about, "CountryLabel", QStringLiteral("Country:")), 5, 0);
    country_ = NewLine(about, "CountryEdit");
    aboutGrid->addWidget(country_, 5, 1);
    aboutGrid->addWidget(NewLabel(about, "EMailLabel", QStringLiteral("E-Mail:")), 6, 0);
    eMail_ = NewLine(about, "EMailEdit");
    aboutGrid->addWidget(eMail_, 6, 1);
    aboutGrid->addWidget(NewLabel(about, "InternetLabel", QStringLiteral("Internet:")), 7, 0);
    internet_ = NewLine(about, "InternetEdit");
    aboutGrid->addWidget(internet_, 7, 1);
    grid->addWidget(about, 3, 1);
    AddOkCancelButtons();

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows set by ShowModel or SetPlugInFolder are ignored here; only a user's choice reaches
        // Choose.
        if (!showing_)
            Choose(row);
    });
    connect(imageNumber_, &QSpinBox::valueChanged, this, [this](int value) {
        if (showing_)
            return;
        // A rejected number is told, but the preview is still redrawn from whatever the model
        // holds.
        try {
            model_->SetImageNumber(value);
        } catch (const LumoraError& e) {
            Tell(QString::fromUtf8(e.what()));
        }
        ShowPreview();
    });
}

TTool_PlugIn::~TTool_PlugIn() = default;

void TTool_PlugIn::SetPlugInFolder(const QString& folder)
{
    // The old model and its list are replaced entirely, and the list is refilled under the
    // showing_ guard so clearing it does not choose an entry.
    model_ = std::make_unique<PlugInDialogModel>(folder);
    showing_ = true;
    list_->clear();
    list_->addItems(model_->Names());
    showing_ = false;
}

void TTool_PlugIn::Tell(const QString& text) const
{
    if (tell_)
        tell_(text);
}

bool TTool_PlugIn::ExecuteNew(const IntRect& rect, DepthObjects& objects)
{
    editing_ = false;
    try {
        // A failure is told, but the dialog still opens; the OK button then follows CanCreate.
        model_->PrepareForCreate();
    } catch (const LumoraError& e) {
        Tell(QString::fromUtf8(e.what()));
    }
    if (!Run())
        return false;
    // Only on OK does the model build the object and add it to objects; its answer is returned.
    return model_->CreateObject(rect, objects);
}

bool TTool_PlugIn::Execute(Tool_dm_PlugIn& object)
{
    editing_ = true;
    model_->PrepareForEdit(object);
    if (!Run())
        return false;
    // The model writes the values it shows back into object only after OK.
    model_->ApplyTo(object);
    return true;
}

bool TTool_PlugIn::Run()
{
    ShowModel();
    // The list taking the focus would choose its first entry by itself.
    imageNumber_->setFocus(Qt::OtherFocusReason);
    // The model is closed whether the dialog was accepted or cancelled.
    const bool accepted = exec() == QDialog::Accepted;
    model_->Close();
    return accepted;
}

void TTool_PlugIn::ShowModel()
{
    showing_ = true;
    // Setting the row and number here raises change signals, which the guard keeps from reaching
    // Choose or SetImageNumber.
    list_->setCurrentRow(model_->SelectedEntry());
    imageNumber_->setValue(model_->ImageNumber());
    name_->setText(model_->NameLine());
    author_->setText(model_->AuthorLine());
    country_->setText(model_->CountryLine());
    eMail_->setText(model_->EMailLine());
    internet_->setText(model_->InternetLine());
    description_->setPlainText(model_->DescriptionLines().join(QLatin1Char('\n')));
    showing_ = false;
    // When creating, OK stays disabled until the model can create an object; when editing, it is
    // always enabled.
    if (OkButton())
        OkButton()->setEnabled(editing_ || model_->CanCreate());
}

void TTool_PlugIn::showEvent(QShowEvent* event)
{
    // Each time the dialog appears, the script runs for a new preview.
    LumoDialog::showEvent(event);
    RepaintPreview();
}

bool TTool_PlugIn::RepaintPreview()
{
    // A script error is told, false is answered, and the box is still refreshed.
    bool ran = true;
    try {
        model_->RepaintPreview();
    } catch (const LumoraError& e) {
        Tell(QString::fromUtf8(e.what()));
        ran = false;
    }
    ShowPreview();
    return ran;
}

void TTool_PlugIn::ShowPreview()
{
    // With nothing to create, the box is cleared instead of showing a stale buffer.
    if (!model_->CanCreate()) {
        preview_->SetPicture(QImage());
        return;
    }
    // The buffer dropped to the box's size, nearest pixel, no averaging.
    preview_->SetPicture(model_->Preview().ToQImage().scaled(
        PlugInDialogModel::kPreviewBoxWidth, PlugInDialogModel::kPreviewBoxHeight,
        Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void TTool_PlugIn::Choose(int row)
{
    try {
        // An entry that fails to load is told, and the widgets then show whatever state the model
        // kept.
        model_->ChooseEntry(row);
    } catch (const LumoraError& e) {
        Tell(QString::fromUtf8(e.what()));
    }
    // ShowModel also resets the list row to the model's selected entry, which may differ from row
    // after a failure.
    ShowModel();
    ShowPreview();
}

void TTool_PlugIn::accept()
{
    // A script that fails is not taken: its error is told again and the
    // dialog stays open.
    const bool hasScript = !model_->ScriptBuffer().isEmpty();
    // With no script and nothing being edited, OK does nothing.
    if (!hasScript && !editing_)
        return;
    // The script is run once more; if it errors, the dialog stays open. When editing with no
    // script, the dialog is accepted without a run.
    if (hasScript && !RepaintPreview())
        return;
    LumoDialog::accept();
}

} // namespace lumora
