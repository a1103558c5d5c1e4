/*
 * Builds the editing dialog for a frame-border tool on top of AfBuDialog. The constructor lays out
 * the load and library buttons, an invert check, a colour row and two slider rows in the shared
 * grid. Each control writes straight into the working Tool_ab_border_frame and then calls
 * Changed(). LoadControls works the other way, copying the working object's fields into the
 * controls. Both picture sources end in UsePicture, which turns the chosen picture into the
 * frame's mask. Complete reports the dialog ready only once that mask exists.
 */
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
    // The button row spans both columns of grid row 0, so the rows added below are numbered from
    // 1.
    Grid()->addLayout(buttons, 0, 0, 1, 2);
    connect(load_, &QPushButton::clicked, this, [this] { LoadFrameFile(); });
    connect(library_, &QPushButton::clicked, this, [this] { TakeFromLibrary(); });

    invert_ = AddCheck(1, QStringLiteral("InvertCheck"), QStringLiteral("Frame invertieren"));
    connect(invert_, &QCheckBox::toggled, this, [this](bool on) {
        // While Loading() is true, the toggle neither writes back nor calls Changed().
        if (Loading())
            return;
        // The flag is stored as 1 or 0.
        WorkingAs<Frame>().InvertMask = on ? 1 : 0;
        Changed();
    });
    colour_ = AddColour(2, QStringLiteral("Farbe"), QStringLiteral("Farbe:"));
    colour_->SetOnChanged([this] {
        Frame& frame = WorkingAs<Frame>();
        // The chosen colour is split into its red, green and blue channels, and each is narrowed
        // to uint8_t for the frame's byte fields.
        const Colour c = colour_->Value();
        frame.ColourRed = static_cast<uint8_t>(RedOf(c));
        frame.ColourGreen = static_cast<uint8_t>(GreenOf(c));
        frame.ColourBlue = static_cast<uint8_t>(BlueOf(c));
        Changed();
    });
    // The upper limit of 255 fits the uint8_t cast in the handler below.
    tolerance_ = AddSliderRow(3, QStringLiteral("Toleranz"), QStringLiteral("Toleranz:"), 255);
    // Edits are taken from the spin box of the slider row.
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

// Supplies a default-constructed tool of the frame type, which every WorkingAs<Frame> call here
// relies on.
std::unique_ptr<Tool_ab> TAfBu_BorderFrame::NewObject() const
{
    return std::make_unique<Frame>();
}

// The mask has no control of its own, so only the invert flag, colour, tolerance and transparency
// are filled in.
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
    // Working() is tested first, so a dialog without a working object reports incomplete instead
    // of being dereferenced. The static_cast takes the working object to be a Frame.
    return Working() && static_cast<const Frame*>(Working())->HasMask();
}

void TAfBu_BorderFrame::LoadFrameFile()
{
    // The file chooser and the library both hand their picture to UsePicture, so each source takes
    // the same path.
    ChoosePictureFile([this](const TPixelEngine& picture) { UsePicture(picture); });
}

void TAfBu_BorderFrame::TakeFromLibrary()
{
    // Pictures are offered from library/frames; the second string is the chooser's title.
    ChooseLibraryPicture(QStringLiteral("library/frames"), QStringLiteral("Frame Library"),
                         [this](const TPixelEngine& picture) { UsePicture(picture); });
}

void TAfBu_BorderFrame::UsePicture(const TPixelEngine& picture)
{
    // The mask is set before Changed(), so the announced change already carries the new mask.
    WorkingAs<Frame>().SetMaskFromPicture(picture);
    Changed();
}

} // namespace lumora
