/*
 * Runs the picture dialog of image objects, holding the source picture as a grey pixel engine in
 * source_ and deriving everything shown from it. ShowPicture is the single refresh point. It
 * passes the source through the curve's tone map into the crop box and enables OK and "Bild
 * speichern" only while a picture exists. Loading, presets, the manual dialog and curve drags all
 * end in it. ExecuteNew and Execute reset or load source_, the map and the margins, then call Run;
 * on OK they read the final map and margins back from the two boxes.
 */
#include "ui/depthmap/ttool_bild.h"

#include "common/lumora_error.h"
#include "depthmap/grey_picture_file.h"
#include "depthmap/tool_dm_image.h"
#include "imageio/picture_file.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/app/file_dialogs.h"
#include "ui/depthmap/picture_crop_box.h"
#include "ui/depthmap/tone_curve_box.h"
#include "ui/depthmap/ttool_bild_a.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {
namespace {

constexpr QSize kPictureBox(256, 256);

struct PresetButton
{
    const char* Name;
    const char* Caption;
};

// In the order of ToneMapPreset.
constexpr PresetButton kPresets[kToneMapPresetCount] = {
    {"LinearButton", "Linear"},   {"InversButton", "Invers"},
    {"SKurveButton", "S-Kurve"},  {"SKurveInversButton", "S-Kurve invers"},
    {"LichterButton", "Lichter"}, {"LichterInversButton", "Lichter invers"},
};

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps a focused helper button from taking over as the dialog's default button for Enter.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TTool_Bild::TTool_Bild(QWidget* parent)
    : LumoDialog(QStringLiteral("Tool_Bild"), QStringLiteral("Bild"),
                 QString::fromLatin1(kHelpPage), parent),
      manual_(std::make_unique<TTool_Bild_a>())
{
    setModal(true);
    auto* grid = new QGridLayout;
    BodyLayout()->addLayout(grid);

    grid->addWidget(NewLabel(this, "BildLabel", QStringLiteral("Bild:")), 0, 0);
    picture_ = new PictureCropBox(QStringLiteral("PictureBox"), kPictureBox, this);
    grid->addWidget(picture_, 1, 0);
    auto* greyRow = new QHBoxLayout;
    greyRow->addWidget(NewLabel(this, "GrauLabel", QStringLiteral("Grauwert:")));
    grey_ = new QLineEdit(this);
    grey_->setObjectName(QStringLiteral("GrauEdit"));
    grey_->setReadOnly(true);
    grey_->setMaximumWidth(60);
    greyRow->addWidget(grey_);
    greyRow->addStretch(1);
    grid->addLayout(greyRow, 2, 0);
    auto* fileRow = new QHBoxLayout;
    QPushButton* load = NewButton(this, "LadenButton", QStringLiteral("Bild laden..."));
    QPushButton* save = NewButton(this, "SpeichernButton", QStringLiteral("Bild speichern"));
    fileRow->addWidget(load);
    fileRow->addWidget(save);
    grid->addLayout(fileRow, 3, 0);

    grid->addWidget(NewLabel(this, "FilterLabel", QStringLiteral("Filter:")), 0, 1);
    curve_ = new ToneCurveBox(QStringLiteral("CurveBox"), this);
    grid->addWidget(curve_, 1, 1);
    grid->addWidget(NewLabel(this, "VorgabenLabel", QStringLiteral("Vorgaben:")), 2, 1);
    auto* presets = new QGridLayout;
    for (int k = 0; k < kToneMapPresetCount; ++k) {
        QPushButton* button =
            NewButton(this, kPresets[k].Name, QString::fromUtf8(kPresets[k].Caption));
        // Three presets to a row: preset 4 goes to row 1, column 1, and the six presets fill rows
        // 0 and 1, leaving row 2, column 2 for "...".
        presets->addWidget(button, k / 3, k % 3);
        connect(button, &QPushButton::clicked, this, [this, k] { ApplyPreset(k); });
    }
    QPushButton* manual = NewButton(this, "ManuellButton", QStringLiteral("..."));
    manual->setToolTip(QStringLiteral("Manuelle Farbwahl"));
    presets->addWidget(manual, 2, 2);
    grid->addLayout(presets, 3, 1);
    AddOkCancelButtons();

    connect(load, &QPushButton::clicked, this, [this] { LoadPictureClicked(); });
    connect(save, &QPushButton::clicked, this, [this] { SavePictureClicked(); });
    connect(manual, &QPushButton::clicked, this, [this] { ManualClicked(); });
    curve_->OnChanged = [this] { ShowPicture(); };
    picture_->OnPixelPressed = [this](int x, int y) {
        // Presses before a picture is loaded are ignored.
        if (!source_)
            return;
        // Reads the raw source grey, not the tone-mapped one; it also becomes the starting entry
        // of the manual dialog.
        lastGrey_ = source_->Pixel(x, y);
        grey_->setText(QString::number(lastGrey_));
    };
}

TTool_Bild::~TTool_Bild() = default;

void TTool_Bild::SetServices(std::function<FileDialogs&()> fileDialogs,
                             std::function<void(const QString&)> tell)
{
    fileDialogs_ = std::move(fileDialogs);
    tell_ = std::move(tell);
}

std::unique_ptr<Tool_dm_Image> TTool_Bild::ExecuteNew(const IntRect& rect)
{
    // The dialog instance is reused, so every run starts from no picture, the identity map and no
    // crop.
    source_.reset();
    curve_->SetMap(IdentityToneMap());
    picture_->SetMargins(CropMargins{});
    // Cancel, or a run that ends without a picture, gives no object.
    if (!Run() || !source_)
        return nullptr;
    auto object = std::make_unique<Tool_dm_Image>(0, rect.Left, rect.Top, rect.Width, rect.Height,
                                                  source_.get());
    object->ToneMap = curve_->Map();
    object->SetMargins(picture_->Margins());
    object->SetSize(rect.Width, rect.Height, true);
    return object;
}

bool TTool_Bild::Execute(Tool_dm_Image& object)
{
    // Works on a copy, so loading a different picture touches the object only on OK; a source of
    // width 0 counts as no picture.
    source_ = object.Source && object.Source->Width() > 0
                  ? PicturedDepthObject::CopyPicture(*object.Source)
                  : nullptr;
    curve_->SetMap(object.ToneMap);
    picture_->SetMargins(object.Margins().Bounded());
    if (!Run())
        return false;
    if (source_)
        object.SetContent(*source_, curve_->Map(), picture_->Margins());
    else
        object.SetContent(TPixelEngine256(0, 0), curve_->Map(), picture_->Margins());
    return true;
}

bool TTool_Bild::Run()
{
    // The grey readout starts empty on each run.
    lastGrey_ = 0;
    grey_->clear();
    ShowPicture();
    return exec() == QDialog::Accepted;
}

void TTool_Bild::ShowPicture()
{
    picture_->SetPicture(MappedPicture());
    // OkButton can be null, so the button is enabled only if it exists.
    if (QPushButton* ok = OkButton())
        ok->setEnabled(source_ != nullptr);
    // Found by object name on each refresh, which ties this to the name given in the constructor.
    if (QPushButton* save = findChild<QPushButton*>(QStringLiteral("SpeichernButton")))
        save->setEnabled(source_ != nullptr);
}

QImage TTool_Bild::MappedPicture() const
{
    if (!source_)
        return QImage();
    // Grayscale8 gives one byte per pixel, so each scan line can be mapped by direct index.
    QImage picture = source_->ToQImage().convertToFormat(QImage::Format_Grayscale8);
    const ToneMapTable& map = curve_->Map();
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            row[x] = map[row[x]];
    }
    return picture;
}

void TTool_Bild::LoadPictureClicked()
{
    if (!fileDialogs_)
        return;
    const QString fileName = fileDialogs_().OpenFileName(this, QString(), PictureOpenFilters());
    // An empty name means the file dialog was cancelled.
    if (fileName.isEmpty())
        return;
    try {
        std::unique_ptr<TPixelEngine256> grey = LoadGreyPicture(fileName);
        // A missing or empty picture is treated like a read failure, so the message goes the same
        // way through tell_.
        if (!grey || grey->Width() < 1 || grey->Height() < 1)
            throw LumoraError(
                QStringLiteral("The picture %1 is empty.").arg(fileName).toStdString());
        source_ = std::move(grey);
        // A new picture starts uncut.
        picture_->SetMargins(CropMargins{});
    } catch (const std::exception& e) {
        if (tell_)
            tell_(QString::fromUtf8(e.what()));
        return;
    }
    ShowPicture();
}

void TTool_Bild::SavePictureClicked()
{
    if (!fileDialogs_ || !source_)
        return;
    const SaveFileChoice choice =
        fileDialogs_().SaveFileName(this, QString(), PictureSaveFilters(), QStringLiteral("bmp"));
    if (choice.FileName.isEmpty())
        return;
    try {
        // Saves the picture as shown, with the tone map applied and no crop.
        const QImage shown = MappedPicture();
        TPixelEngine256 grey(shown.width(), shown.height());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                grey.SetPixel(x, y, static_cast<uint8_t>(qGray(shown.pixel(x, y))));
        SaveGreyPicture(choice.FileName, grey, choice.FilterIndex);
    } catch (const std::exception& e) {
        if (tell_)
            tell_(QString::fromUtf8(e.what()));
    }
}

void TTool_Bild::ManualClicked()
{
    ToneMapTable map = curve_->Map();
    // The manual dialog edits a copy; the curve changes only when it is accepted.
    if (manual_->Execute(map, lastGrey_)) {
        curve_->SetMap(map);
        ShowPicture();
    }
}

void TTool_Bild::ApplyPreset(int preset)
{
    // The preset index is the button's position in kPresets, which follows ToneMapPreset.
    curve_->SetMap(ToneMapFromPreset(preset));
    ShowPicture();
}

} // namespace lumora
