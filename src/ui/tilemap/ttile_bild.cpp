/*
 * Implements the image-tile dialog. Execute works on a copy of the object, runs the dialog modally
 * and, only when it ends accepted with a picture, moves the copy's picture, proportions flag and
 * derived band height back into the object. Pictures come in through the file and library
 * callbacks the owner installs, and both routes pass through UsePicture, which rejects empty
 * pictures and sets "Höhe:" from the picture's height. ShowPictureState ties the visibility of
 * "OK", the checkbox, the "Not yet available" label and the size rows to whether a picture is
 * present, then redraws the preview.
 */
#include "ui/tilemap/ttile_bild.h"

#include "app/language_texts.h"
#include "common/lumora_error.h"
#include "rendering/lumo_pixelengine.h"
#include "tilemap/tile_tm_image.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumora {

namespace {
// A new image tile's "Höhe:" until a picture sets it.
constexpr int kNewBandHeight = 100;

QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent)
{
    // Turning off auto-default means a focused load or library button does not take the Enter key
    // from the dialog's default button.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}
} // namespace

TTile_Bild::TTile_Bild(TileRandomSource& random, QWidget* parent)
    : TileDialog(QStringLiteral("Tile_Bild"), QStringLiteral("Bild Kachel"),
                 QString::fromLatin1(kHelpPage), random, parent)
{
    auto* buttons = new QHBoxLayout;
    load_ = NamedButton("BildLadenButton", QStringLiteral("Bild laden..."), this);
    library_ = NamedButton("BibliothekButton", QStringLiteral("Bibliothek..."), this);
    buttons->addWidget(load_);
    buttons->addWidget(library_);
    buttons->addStretch(1);
    ControlColumn()->addLayout(buttons);
    keepProportions_ = new QCheckBox(QStringLiteral("Proportionen beibehalten"), this);
    keepProportions_->setObjectName(QStringLiteral("ProportionenCheck"));
    ControlColumn()->addWidget(keepProportions_);
    notYet_ = new QLabel(QStringLiteral("Not yet available"), this);
    notYet_->setObjectName(QStringLiteral("NotYetLabel"));
    ControlColumn()->addWidget(notYet_);
    FinishLayout();
    // The filter makes eventFilter below receive the preview's mouse events.
    PreviewArea()->installEventFilter(this);

    connect(load_, &QPushButton::clicked, this, [this] { LoadPictureFile(); });
    connect(library_, &QPushButton::clicked, this, [this] { TakeFromLibrary(); });
    // working_ exists only while Execute runs. Setting the box in Execute also fires this handler,
    // which writes back the value it just read.
    connect(keepProportions_, &QCheckBox::toggled, this, [this](bool keep) {
        if (working_)
            working_->KeepProportions = keep ? 1 : 0;
        ShowPictureState();
    });
}

TTile_Bild::~TTile_Bild() = default;

std::unique_ptr<Tile_tm_Image> TTile_Bild::ExecuteNew(int32_t tileWidth)
{
    // The object starts at kNewBandHeight. Execute fails unless a picture is chosen, so cancelling
    // or closing without a picture yields nullptr.
    auto object = std::make_unique<Tile_tm_Image>(kNewBandHeight);
    if (!Execute(*object, tileWidth))
        return nullptr;
    return object;
}

bool TTile_Bild::Execute(Tile_tm_Image& object, int32_t tileWidth)
{
    tileWidth_ = tileWidth;
    ShowTileWidth(tileWidth);
    // The dialog edits a copy, so a cancelled run leaves the object's picture and flag untouched.
    working_ = std::make_unique<Tile_tm_Image>(object);
    HeightField()->setValue(object.BandHeight);
    // This comes after the height field because ShowPictureState reads the checkbox to decide
    // whether the size rows are shown.
    keepProportions_->setChecked(working_->KeepProportions != 0);
    ShowPictureState();
    // Confirmation also needs a picture in the copy, so an accepted run without one counts as
    // cancelled.
    const bool confirmed = RunModal() && working_->HasPicture();
    if (confirmed) {
        object.Picture = std::move(working_->Picture);
        object.KeepProportions = working_->KeepProportions;
        // The stored height comes from the object's DialogBandHeight, which is given the tile
        // width and the field's value.
        object.BandHeight = object.DialogBandHeight(tileWidth, HeightField()->value());
    }
    // Resetting the copy ends the run: HasPicture answers false and the checkbox handler stops
    // writing.
    working_.reset();
    return confirmed;
}

bool TTile_Bild::HasPicture() const
{
    return working_ && working_->HasPicture();
}

void TTile_Bild::LoadPictureFile()
{
    // Outside a run, or without a chooser installed, the button does nothing.
    if (!working_ || !chooseFile_)
        return;
    const QString fileName = chooseFile_(this);
    if (fileName.isEmpty())
        return;
    try {
        // A load error is passed to tell_ when one is set and is otherwise dropped. In both cases
        // the current picture stays.
        UsePicture(LoadTilePicture(fileName));
    } catch (const LumoraError& e) {
        if (tell_)
            tell_(QString::fromUtf8(e.what()));
    }
}

void TTile_Bild::TakeFromLibrary()
{
    std::unique_ptr<TPixelEngine> picture;
    if (working_ && chooseFromLibrary_ && chooseFromLibrary_(picture))
        UsePicture(std::move(picture));
}

void TTile_Bild::UsePicture(std::unique_ptr<TPixelEngine> picture)
{
    // A null picture or one with zero width or height is refused, and any earlier picture is kept.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        // A library without pictures hands back an empty one.
        if (tell_)
            tell_(QStringLiteral("There is no picture to take."));
        return;
    }
    // The height is read before the move, because picture is empty afterwards. A 64×200 picture
    // sets "Höhe:" to 200.
    HeightField()->setValue(picture->Height());
    working_->Picture = std::move(picture);
    ShowPictureState();
}

void TTile_Bild::accept()
{
    // Without a picture there is nothing to make a tile of.
    if (HasPicture())
        TileDialog::accept();
}

void TTile_Bild::ShowPictureState()
{
    const bool present = HasPicture();
    OkButton()->setVisible(present);
    keepProportions_->setVisible(present);
    notYet_->setVisible(!present);
    // The width and height rows are shown only for a picture whose proportions are not kept.
    SetSizeRowsVisible(present && !keepProportions_->isChecked());
    ShowPicturePreview();
}

void TTile_Bild::ShowPicturePreview()
{
    QImage area(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    area.fill(palette().window().color());
    QPainter painter(&area);
    if (HasPicture()) {
        // PreviewRect places the picture inside the fixed preview area, which has first been
        // filled with the window colour.
        const QRect at = working_->PreviewRect(kPreviewWidth, kPreviewHeight);
        painter.drawImage(at, working_->Picture->ToQImage());
    } else {
        painter.setPen(palette().windowText().color());
        painter.drawText(area.rect(), Qt::AlignCenter, NoPictureText());
    }
    painter.end();
    ShowPreviewPicture(area);
}

QString TTile_Bild::NoPictureText() const
{
    const QString text = texts_ ? texts_->DisplayText(u"KeinBild") : QString();
    // The German text is used when no texts are set or the key's text is empty.
    return text.isEmpty() ? QStringLiteral("Kein Bild") : text;
}

bool TTile_Bild::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PreviewArea() && event->type() == QEvent::MouseButtonDblClick) {
        // The double click is consumed so it does not reach the preview.
        LoadPictureFile();
        return true;
    }
    // A press on the preview is the first half of a double click, not the
    // start of moving the dialog.
    if (watched == PreviewArea() && event->type() == QEvent::MouseButtonPress)
        return true;
    return TileDialog::eventFilter(watched, event);
}

} // namespace lumora
