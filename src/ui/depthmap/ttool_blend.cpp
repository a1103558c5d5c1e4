/*
 * Builds and runs the blend dialog, which has two picture boxes filled from files, a result box, a
 * mode list and a transparency switch. Each opening starts with Reset, which takes a mode, a
 * switch and an optional result; exec then runs the dialog. On OK, ExecuteNew or Execute put the
 * mode, the switch and a new engine built from the result into the blend object. Fetch loads a
 * file into the foreground or background picture, and Paint blends the two into result_. ShowIn
 * draws any of the three pictures, shrunk, into its box. File dialogs and messages come only
 * through the callbacks given to SetServices.
 */
#include "ui/depthmap/ttool_blend.h"

#include "depthmap/blend_modes.h"
#include "depthmap/tool_dm_blend.h"
#include "imageio/bitmap.h"
#include "imageio/picture_file.h"
#include "rendering/lumo_pixelengine.h"
#include "ui/app/file_dialogs.h"
#include "ui/depthmap/shape_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {
namespace {

// A group box holding a picture box and its button.
QGroupBox* PictureGroup(QWidget* parent, const char* name, const QString& title, ShapePreview*& box,
                        const char* boxName, QPushButton*& button, const char* buttonName,
                        const QString& caption)
{
    // Fills box and button through the reference parameters so the caller can keep the box and
    // connect the button; the box, button and layout all belong to the group.
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    box = new ShapePreview(QString::fromLatin1(boxName),
                           QSize(TTool_Blend::kBoxSize, TTool_Blend::kBoxSize), group);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    button = new QPushButton(caption, group);
    button->setObjectName(QString::fromLatin1(buttonName));
    // Not an auto-default button, so Return in the dialog is not taken by a focused picture
    // button.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return group;
}

} // namespace

TTool_Blend::TTool_Blend(QWidget* parent)
    : LumoDialog(QStringLiteral("Tool_Blend"), QStringLiteral("Blend"),
                 QString::fromLatin1(kHelpPage), parent)
{
    setModal(true);
    auto* row = new QHBoxLayout;
    BodyLayout()->addLayout(row);
    QPushButton* fetch1 = nullptr;
    QPushButton* fetch2 = nullptr;
    QPushButton* paint = nullptr;
    row->addWidget(PictureGroup(this, "ForegroundGroup", QStringLiteral(" Foreground"),
                                foregroundBox_, "ForegroundBox", fetch1, "Holen1Button",
                                QStringLiteral("Holen 1")));
    row->addWidget(PictureGroup(this, "BackgroundGroup", QStringLiteral(" Background"),
                                backgroundBox_, "BackgroundBox", fetch2, "Holen2Button",
                                QStringLiteral("Holen 2")));
    row->addWidget(PictureGroup(this, "ResultGroup", QStringLiteral(" Result"), resultBox_,
                                "ResultBox", paint, "MalenButton", QStringLiteral("Malen")));
    auto* options = new QHBoxLayout;
    modes_ = new QComboBox(this);
    modes_->setObjectName(QStringLiteral("ModeList"));
    // The list is filled in mode order, so a row index is the mode number that Reset sets and the
    // Execute methods read back.
    for (int32_t mode = 0; mode < kBlendModeCount; ++mode)
        modes_->addItem(BlendModeName(mode));
    options->addWidget(modes_, 1);
    transparent_ = new QCheckBox(QStringLiteral("Transparent zeichnen"), this);
    transparent_->setObjectName(QStringLiteral("TransparentCheck"));
    options->addWidget(transparent_);
    BodyLayout()->addLayout(options);
    AddOkCancelButtons();

    // PictureGroup has filled fetch1, fetch2 and paint by this point; each loader names the
    // picture and the box it fills.
    connect(fetch1, &QPushButton::clicked, this, [this] { Fetch(foreground_, foregroundBox_); });
    connect(fetch2, &QPushButton::clicked, this, [this] { Fetch(background_, backgroundBox_); });
    connect(paint, &QPushButton::clicked, this, [this] { Paint(); });
}

TTool_Blend::~TTool_Blend() = default;

void TTool_Blend::SetServices(std::function<FileDialogs&()> fileDialogs,
                              std::function<void(const QString&)> tell)
{
    fileDialogs_ = std::move(fileDialogs);
    tell_ = std::move(tell);
}

void TTool_Blend::Reset(int mode, bool transparent, const TPixelEngine* result)
{
    // The pictures belong to one opening of the dialog.
    foreground_.reset();
    background_.reset();
    // A mode outside the list is clamped into it: -3 shows the first entry, and a number past the
    // end shows the last.
    modes_->setCurrentIndex(std::clamp(mode, 0, kBlendModeCount - 1));
    transparent_->setChecked(transparent);
    // result_ is a new engine the dialog owns, built from the given result's image; with no result
    // it is null and the result box is emptied.
    result_ = result ? std::make_unique<TPixelEngine>(result->Width(), result->Height(),
                                                      result->ToQImage())
                     : nullptr;
    ShowIn(foregroundBox_, foreground_.get());
    ShowIn(backgroundBox_, background_.get());
    ShowIn(resultBox_, result_.get());
}

std::unique_ptr<Tool_dm_Blend> TTool_Blend::ExecuteNew(const IntRect& rect)
{
    Reset(kDefaultBlendMode, false, nullptr);
    // Cancel answers null, and the pictures loaded so far are dropped at the next Reset.
    if (exec() != QDialog::Accepted)
        return nullptr;
    // On OK the pictures are blended once more with the shown mode; if either is missing, Paint
    // leaves result_ as it was, which is null unless a Malen ran.
    Paint();
    // The object gets Id 0 and the rectangle's place and size.
    auto object = std::make_unique<Tool_dm_Blend>(0, rect.Left, rect.Top, rect.Width, rect.Height);
    object->BlendMode = modes_->currentIndex();
    object->DrawTransparent = transparent_->isChecked();
    // The object receives its own engine built from the result's image, so result_ stays with the
    // dialog.
    if (result_)
        object->Result = std::make_unique<TPixelEngine>(result_->Width(), result_->Height(),
                                                        result_->ToQImage());
    return object;
}

bool TTool_Blend::Execute(Tool_dm_Blend& object)
{
    // The object's mode, switch and result are shown; the foreground and background always start
    // empty.
    Reset(object.BlendMode, object.DrawTransparent, object.Result.get());
    if (exec() != QDialog::Accepted)
        return false;
    object.BlendMode = modes_->currentIndex();
    object.DrawTransparent = transparent_->isChecked();
    // result_ is set either from the object's result or by a Malen; with neither, the object's
    // Result is left as it was.
    if (result_)
        object.Result = std::make_unique<TPixelEngine>(result_->Width(), result_->Height(),
                                                       result_->ToQImage());
    return true;
}

void TTool_Blend::Fetch(std::unique_ptr<TPixelEngine>& picture, ShapePreview* box)
{
    // Without the file-dialog service nothing can be loaded, and the click does nothing.
    if (!fileDialogs_)
        return;
    const QString fileName = fileDialogs_().OpenFileName(this, QString(), PictureOpenFilters());
    // An empty name keeps the earlier picture and leaves its box unchanged.
    if (fileName.isEmpty())
        return;
    // picture is replaced only after the file has loaded; a failing load leaves the picture and
    // its box as they were and passes the error text to tell_, if one is set.
    try {
        const QImage image = LoadPictureFile(fileName).ToQImage();
        picture = std::make_unique<TPixelEngine>(image.width(), image.height(), image);
    } catch (const std::exception& e) {
        if (tell_)
            tell_(QString::fromUtf8(e.what()));
        return;
    }
    ShowIn(box, picture.get());
}

void TTool_Blend::Paint()
{
    // Without both pictures there is nothing to blend.
    if (!foreground_ || !background_)
        return;
    // The current list row is the mode, and the new result replaces the previous one.
    result_ = BlendPictures(*foreground_, *background_, modes_->currentIndex());
    ShowIn(resultBox_, result_.get());
}

void TTool_Blend::ShowIn(ShapePreview* box, const TPixelEngine* picture)
{
    // A missing picture, or one with no width or height, clears the box.
    if (!picture || picture->Width() < 1 || picture->Height() < 1) {
        box->SetPicture(QImage());
        return;
    }
    // Shrunk to fit 124 x 124 (kBoxSize less 4) with the aspect ratio kept: a 400 x 200 picture
    // shows as 124 x 62.
    box->SetPicture(picture->ToQImage().scaled(kBoxSize - 4, kBoxSize - 4, Qt::KeepAspectRatio,
                                               Qt::FastTransformation));
}

} // namespace lumora
