/*
 * Builds the image-border dialog. A picture chosen from a file or the border library is stored in
 * the working Tool_ab_border_image and shown scaled in a fixed 160 by 120 label. A key colour with
 * a tolerance marks which of its pixels count as the key. Controls write into the working object
 * and call Changed(); LoadControls copies the object back and redraws the small preview.
 * ShowPicturePreview records in pictureRect_ the size at which the picture is drawn, and
 * eventFilter uses that rectangle to map a click on the label back to a picture pixel whose colour
 * becomes the key.
 */
#include "ui/afterburner/tafbu_borderimage.h"

#include "afterburner/afterburner_picture_file.h"
#include "afterburner/afterburner_preview.h"
#include "afterburner/tool_ab_border_image.h"
#include "app/language_texts.h"
#include "common/lumora_error.h"
#include "rendering/lumo_pixelengine.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace lumora {

namespace {
using ImageBorder = Tool_ab_border_image;
// Fixed size of the picture label. ShowPicturePreview fits the picture into this box, and
// eventFilter centres the fitted rectangle within it.
constexpr int kPicturePreviewWidth = 160;
constexpr int kPicturePreviewHeight = 120;
} // namespace

TAfBu_BorderImage::TAfBu_BorderImage(QWidget* parent)
    : AfBuDialog(QStringLiteral("AfBu_BorderImage"), QStringLiteral("Image Border"),
                 QString::fromLatin1(kHelpPage), parent)
{
    auto* buttons = new QHBoxLayout;
    load_ = new QPushButton(QStringLiteral("Bild laden..."), this);
    load_->setObjectName(QStringLiteral("LadenButton"));
    library_ = new QPushButton(QStringLiteral("Bibliothek..."), this);
    library_->setObjectName(QStringLiteral("BibliothekButton"));
    buttons->addWidget(load_);
    buttons->addWidget(library_);
    Grid()->addLayout(buttons, 0, 0, 1, 2);
    connect(load_, &QPushButton::clicked, this, [this] { LoadPictureFile(); });
    connect(library_, &QPushButton::clicked, this, [this] { TakeFromLibrary(); });

    picturePreview_ = new QLabel(this);
    picturePreview_->setObjectName(QStringLiteral("PicturePreview"));
    picturePreview_->setFixedSize(kPicturePreviewWidth, kPicturePreviewHeight);
    picturePreview_->setAlignment(Qt::AlignCenter);
    picturePreview_->setFrameShape(QFrame::Box);
    picturePreview_->setCursor(Qt::CrossCursor);
    // The dialog filters the label's events, so a mouse press on the label reaches eventFilter.
    picturePreview_->installEventFilter(this);
    Grid()->addWidget(picturePreview_, 1, 1);

    // Grid row 1 holds only the picture label, in column 1, so the key colour goes in row 2.
    key_ = AddColour(2, QStringLiteral("Key"), QStringLiteral("Key Farbe:"));
    key_->SetOnChanged([this] {
        ImageBorder& border = WorkingAs<ImageBorder>();
        // The key colour is split into three channels, each narrowed to uint8_t.
        const Colour c = key_->Value();
        border.KeyRed = static_cast<uint8_t>(RedOf(c));
        border.KeyGreen = static_cast<uint8_t>(GreenOf(c));
        border.KeyBlue = static_cast<uint8_t>(BlueOf(c));
        Changed();
    });
    // The upper limit of 255 fits the uint8_t KeyTolerance.
    tolerance_ = AddSliderRow(3, QStringLiteral("Toleranz"), QStringLiteral("Toleranz:"), 255);
    connect(tolerance_.Edit, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<ImageBorder>().KeyTolerance = static_cast<uint8_t>(value);
        Changed();
    });
    AddPreview();
    FinishLayout();
}

std::unique_ptr<Tool_ab> TAfBu_BorderImage::NewObject() const
{
    return std::make_unique<ImageBorder>();
}

void TAfBu_BorderImage::LoadControls()
{
    const ImageBorder& border = WorkingAs<ImageBorder>();
    key_->SetValue(MakeColour(border.KeyRed, border.KeyGreen, border.KeyBlue));
    tolerance_.Edit->setValue(border.KeyTolerance);
    // The picture label is not a plain control, so it is redrawn here together with the key and
    // the tolerance.
    ShowPicturePreview();
}

bool TAfBu_BorderImage::Complete() const
{
    // Same guard as the frame dialog: a missing working object counts as incomplete, and otherwise
    // a picture must be present.
    return Working() && static_cast<const ImageBorder*>(Working())->HasPicture();
}

QString TAfBu_BorderImage::NoPictureText() const
{
    // Both the service table and its Texts entry are checked before the "KeinBild" display text is
    // requested.
    const QString text =
        Services() && Services()->Texts ? Services()->Texts->DisplayText(u"KeinBild") : QString();
    // A missing or empty text falls back to the built-in caption.
    return text.isEmpty() ? QStringLiteral("Kein Bild") : text;
}

void TAfBu_BorderImage::ShowPicturePreview()
{
    // With no working object the pointer stays null, and the branch below shows the no-picture
    // text.
    const ImageBorder* border =
        WorkingObject() ? &WorkingAs<ImageBorder>() : static_cast<const ImageBorder*>(nullptr);
    if (!border || !border->HasPicture()) {
        // An empty QRect is invalid, which makes eventFilter ignore clicks while no picture is
        // shown.
        pictureRect_ = QRect();
        picturePreview_->setPixmap(QPixmap());
        picturePreview_->setText(NoPictureText());
        return;
    }
    const TPixelEngine& picture = *border->Picture;
    // PreviewFitRect gives the area the picture takes inside the 160 by 120 box. It is stored so
    // that later clicks can be mapped back to picture pixels.
    pictureRect_ = PreviewFitRect(picture.Width(), picture.Height(), kPicturePreviewWidth,
                                  kPicturePreviewHeight);
    // The image is stretched to exactly the size of pictureRect_, so the drawn picture and the
    // rectangle used for mapping clicks agree.
    const QImage shown = picture.ToQImage().scaled(pictureRect_.size(), Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
    picturePreview_->setText(QString());
    picturePreview_->setPixmap(QPixmap::fromImage(shown));
}

bool TAfBu_BorderImage::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the label are handled, and only while a picture is shown and a working
    // object exists. All other events go to the base class.
    if (watched == picturePreview_ && event->type() == QEvent::MouseButtonPress &&
        pictureRect_.isValid() && WorkingObject()) {
        // The label centres the scaled picture; the click is taken back to
        // the border picture's own pixels.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Rebuilds where the label draws the centred picture, offset by half the spare space.
        // Example: a 160 by 90 picture in the 160 by 120 label starts at (0, 15).
        const QRect shown(QPoint((picturePreview_->width() - pictureRect_.width()) / 2,
                                 (picturePreview_->height() - pictureRect_.height()) / 2),
                          pictureRect_.size());
        // A click in the empty margin around the picture picks nothing.
        if (shown.contains(at)) {
            ImageBorder& border = WorkingAs<ImageBorder>();
            // Scales the offset within the drawn picture to source pixels using integer division.
            // Example: a 640 px wide picture drawn 160 px wide maps a click 40 px in to x = 40 *
            // 640 / 160 = 160.
            const int x = (at.x() - shown.left()) * border.Picture->Width() / shown.width();
            const int y = (at.y() - shown.top()) * border.Picture->Height() / shown.height();
            // The colour control and Changed() are updated only when PickKeyColour reports that a
            // colour was taken.
            if (border.PickKeyColour(x, y)) {
                // The pick wrote the key straight into the object, so the colour control is set by
                // hand to match.
                key_->SetValue(MakeColour(border.KeyRed, border.KeyGreen, border.KeyBlue));
                Changed();
            }
        }
        // Every press that passed the test above is consumed, whether it fell inside or outside
        // the picture.
        return true;
    }
    return AfBuDialog::eventFilter(watched, event);
}

void TAfBu_BorderImage::LoadPictureFile()
{
    ChoosePictureFile([this](const TPixelEngine& picture) { UsePicture(picture); });
}

void TAfBu_BorderImage::TakeFromLibrary()
{
    // Pictures are offered from library/borders.
    ChooseLibraryPicture(QStringLiteral("library/borders"), QStringLiteral("Image Border Library"),
                         [this](const TPixelEngine& picture) { UsePicture(picture); });
}

void TAfBu_BorderImage::UsePicture(const TPixelEngine& picture)
{
    WorkingAs<ImageBorder>().SetPicture(picture);
    // The label is redrawn from the newly stored picture before the change is announced.
    ShowPicturePreview();
    Changed();
}

} // namespace lumora
