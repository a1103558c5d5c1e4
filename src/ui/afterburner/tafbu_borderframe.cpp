#include "ui/afterburner/tafbu_borderframe.h"

#include "afterburner/afterburner_picture_file.h"
#include "afterburner/tool_ab_border_frame.h"
#include "common/lumora_error.h"
#include "rendering/lumo_pixelengine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace lumora {

namespace {
using Frame = Tool_ab_border_frame;
} // namespace

TAfBu_BorderFrame::TAfBu_BorderFrame(QWidget* parent)
    : AfBuDialog(QStringLiteral("AfBu_BorderFrame"), QStringLiteral("Frame Border"),
                 QString::fromLatin1(kHelpPage), parent)
{
    auto* buttons = new QHBoxLayout;
    load_ = new QPushButton(QStringLiteral("Frame laden..."), this);
    load_->setObjectName(QStringLiteral("LadenButton"));
    library_ = new QPushButton(QStringLiteral("Bibliothek..."), this);
    library_->setObjectName(QStringLiteral("BibliothekButton"));
    buttons->addWidget(load_);
    buttons->addWidget(library_);
    Grid()->addLayout(buttons, 0, 0, 1, 2);
    connect(load_, &QPushButton::clicked, this, [this] { LoadFrameFile(); });
    connect(library_, &QPushButton::clicked, this, [this] { TakeFromLibrary(); });

    invert_ = AddCheck(1, QStringLiteral("InvertCheck"), QStringLiteral("Frame invertieren"));
    connect(invert_, &QCheckBox::toggled, this, [this](bool on) {
        if (Loading())
            return;
        WorkingAs<Frame>().InvertMask = on ? 1 : 0;
        Changed();
    });
    colour_ = AddColour(2, QStringLiteral("Farbe"), QStringLiteral("Farbe:"));
    colour_->SetOnChanged([this] {
        Frame& frame = WorkingAs<Frame>();
        const Colour c = colour_->Value();
        frame.ColourRed = static_cast<uint8_t>(RedOf(c));
        frame.ColourGreen = static_cast<uint8_t>(GreenOf(c));
        frame.ColourBlue = static_cast<uint8_t>(BlueOf(c));
        Changed();
    });
    tolerance_ = AddSliderRow(3, QStringLiteral("Toleranz"), QStringLiteral("Toleranz:"), 255);
    connect(tolerance_.Edit, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Frame>().Tolerance = static_cast<uint8_t>(value);
        Changed();
    });
    transparency_ =
        AddSliderRow(4, QStringLiteral("Transparency"), QStringLiteral("Transparency:"), 255);
    connect(transparency_.Edit, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Frame>().Transparency = static_cast<uint8_t>(value);
        Changed();
    });
    AddPreview();
    FinishLayout();
}

std::unique_ptr<Tool_ab> TAfBu_BorderFrame::NewObject() const
{
    return std::make_unique<Frame>();
}

void TAfBu_BorderFrame::LoadControls()
{
    const Frame& frame = WorkingAs<Frame>();
    invert_->setChecked(frame.InvertMask != 0);
    colour_->SetValue(MakeColour(frame.ColourRed, frame.ColourGreen, frame.ColourBlue));
    tolerance_.Edit->setValue(frame.Tolerance);
    transparency_.Edit->setValue(frame.Transparency);
}

bool TAfBu_BorderFrame::Complete() const
{
    return Working() && static_cast<const Frame*>(Working())->HasMask();
}

void TAfBu_BorderFrame::LoadFrameFile()
{
    if (!WorkingObject() || !Services() || !Services()->ChoosePictureFile)
        return;
    const QString fileName = Services()->ChoosePictureFile(this);
    if (fileName.isEmpty())
        return;
    try {
        UsePicture(LoadAfterburnerPicture(fileName));
    } catch (const LumoraError& e) {
        if (Services()->Tell)
            Services()->Tell(QString::fromUtf8(e.what()));
    }
}

void TAfBu_BorderFrame::TakeFromLibrary()
{
    std::unique_ptr<TPixelEngine> picture;
    if (WorkingObject() && Services() && Services()->ChooseFromLibrary &&
        Services()->ChooseFromLibrary(QStringLiteral("library/frames"),
                                      QStringLiteral("Frame Library"), picture))
        UsePicture(std::move(picture));
}

void TAfBu_BorderFrame::UsePicture(std::unique_ptr<TPixelEngine> picture)
{
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        if (Services() && Services()->Tell)
            Services()->Tell(QStringLiteral("There is no picture to take."));
        return;
    }
    WorkingAs<Frame>().SetMaskFromPicture(*picture);
    Changed();
}

} // namespace lumora
