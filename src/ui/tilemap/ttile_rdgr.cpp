/*
 * Implements the gradient dialog. Run copies the object into working_, builds a GradientDesigner
 * over that copy and hands both to the strip, then fills density, height and background. It runs
 * modally and stores back on "OK"; afterwards it detaches the strip and drops the designer and the
 * copy. ExecuteNew starts the designer on the simple preset and Execute on the custom one. Edits
 * on the strip, the preset list and the marker colour all end in ShowDesigner, which syncs the
 * list, the marker colour, the row label and the preview.
 */
#include "ui/tilemap/ttile_rdgr.h"

#include "tilemap/gradient_designer.h"
#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/tilemap/gradient_strip.h"
#include "ui/widgets/colour_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumora {

namespace {

Colour ColourOf(uint8_t red, uint8_t green, uint8_t blue)
{
    // This uses the same packing as TTile_RD: red in the low byte, green in the next, blue in the
    // third.
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
           (static_cast<Colour>(blue) << 16);
}

QLabel* NamedLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TTile_RDGr::TTile_RDGr(TileRandomSource& random, QWidget* parent)
    : TileDialog(QStringLiteral("Tile_RDGr"), QStringLiteral("RandomDot Gradient"),
                 QString::fromLatin1(kHelpPage), random, parent)
{
    // NextRow places density and background after the rows the base grid already holds.
    const int row = NextRow();
    AddCaption(Grid(), row, QStringLiteral("PixeldichteLabel"), QStringLiteral("Pixeldichte:"));
    density_ = AddSliderRow(Grid(), row, QStringLiteral("Pixeldichte"), 0, 100);
    AddUnit(Grid(), row, QStringLiteral("PixeldichteUnitLabel"), QStringLiteral("%"));
    AddCaption(Grid(), row + 1, QStringLiteral("HintergrundLabel"),
               QStringLiteral("Hintergrundfarbe:"));
    background_ = new ColourControls(QStringLiteral("Hintergrund"), this);
    Grid()->addWidget(background_, row + 1, kControlColumn, 1, 3);
    ControlColumn()->addWidget(BuildDesignerGroup());
    FinishLayout();

    connect(density_.Edit, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    // The marker's row depends on the band height, so a height change updates only the row label.
    connect(HeightField(), &QSpinBox::valueChanged, this, [this] { ShowMarkerRow(); });
    background_->SetOnChanged([this] { UpdatePreview(); });
    marker_->SetOnChanged([this] { MarkerColourChanged(); });
    connect(presets_, &QComboBox::activated, this, [this](int index) { PresetChosen(index); });
    strip_->SetOnEdited([this] { ShowDesigner(); });
}

TTile_RDGr::~TTile_RDGr() = default;

QWidget* TTile_RDGr::BuildDesignerGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Gradient Designer"), this);
    group->setObjectName(QStringLiteral("GradientDesigner"));
    auto* layout = new QHBoxLayout(group);
    strip_ = new GradientStrip(group);
    layout->addWidget(strip_);
    auto* controls = new QVBoxLayout;
    controls->addWidget(NamedLabel("PresetLabel", QStringLiteral("Vorlage:"), group));
    presets_ = new QComboBox(group);
    presets_->setObjectName(QStringLiteral("PresetList"));
    // The list follows the order of Presets(), so a list index is the preset index handed to
    // ChoosePreset.
    for (const GradientPreset& preset : Tile_tm_RandomDotGradient::Presets())
        presets_->addItem(QString::fromUtf8(preset.Caption));
    controls->addWidget(presets_);
    controls->addWidget(
        NamedLabel("AktuellerMarkerLabel", QStringLiteral("Aktueller Marker:"), group));
    marker_ = new ColourControls(QStringLiteral("Marker"), group);
    controls->addWidget(marker_);
    auto* rowLine = new QHBoxLayout;
    rowLine->addWidget(NamedLabel("MarkerZeileLabel", QStringLiteral("Zeile:"), group));
    markerRow_ = NamedLabel("MarkerZeile", QString(), group);
    rowLine->addWidget(markerRow_);
    rowLine->addStretch(1);
    controls->addLayout(rowLine);
    controls->addStretch(1);
    layout->addLayout(controls, 1);
    return group;
}

std::unique_ptr<Tile_tm_RandomDotGradient> TTile_RDGr::ExecuteNew(int32_t tileWidth)
{
    auto object = std::make_unique<Tile_tm_RandomDotGradient>();
    if (!Run(*object, tileWidth, Tile_tm_RandomDotGradient::kPresetSimple))
        return nullptr;
    return object;
}

bool TTile_RDGr::Execute(Tile_tm_RandomDotGradient& object, int32_t tileWidth)
{
    return Run(object, tileWidth, Tile_tm_RandomDotGradient::kPresetCustom);
}

bool TTile_RDGr::Run(Tile_tm_RandomDotGradient& object, int32_t tileWidth, int presetIndex)
{
    ShowTileWidth(tileWidth);
    // The flag makes ShowDesigner and UpdatePreview do nothing while the fields are set. One
    // ShowDesigner call follows the reset.
    loading_ = true;
    working_ = std::make_unique<Tile_tm_RandomDotGradient>(object);
    // The designer is given the copy, the strip's current pixel height and the starting preset,
    // and must exist before the strip receives it.
    designer_ = std::make_unique<GradientDesigner>(*working_, strip_->height(), presetIndex);
    strip_->SetDesigner(designer_.get(), working_.get());
    HeightField()->setValue(object.BandHeight);
    density_.Edit->setValue(object.Density);
    background_->SetValue(ColourOf(object.BackRed, object.BackGreen, object.BackBlue));
    loading_ = false;
    ShowDesigner();

    const bool confirmed = RunModal();
    if (confirmed)
        Store(object);
    // The strip is detached before the designer and the copy are destroyed, so it keeps no
    // pointers to them.
    strip_->SetDesigner(nullptr, nullptr);
    designer_.reset();
    working_.reset();
    return confirmed;
}

void TTile_RDGr::Store(Tile_tm_RandomDotGradient& object) const
{
    object.BandHeight = HeightField()->value();
    object.Density = static_cast<uint8_t>(density_.Edit->value());
    // The stops come from the designer's copy; the remaining values come from the controls.
    object.StopPos = working_->StopPos;
    object.StopColour = working_->StopColour;
    object.StopCount = working_->StopCount;
    const Colour back = background_->Value();
    object.BackRed = static_cast<uint8_t>(back & 0xFF);
    object.BackGreen = static_cast<uint8_t>((back >> 8) & 0xFF);
    object.BackBlue = static_cast<uint8_t>((back >> 16) & 0xFF);
}

void TTile_RDGr::PresetChosen(int index)
{
    if (!designer_)
        return;
    // When ChoosePreset answers true, the background is reset to 0.
    if (designer_->ChoosePreset(index))
        background_->SetValue(0);
    ShowDesigner();
}

void TTile_RDGr::MarkerColourChanged()
{
    if (!designer_)
        return;
    designer_->SetMarkerColour(marker_->Value());
    ShowDesigner();
}

void TTile_RDGr::ShowDesigner()
{
    if (!designer_ || loading_)
        return;
    strip_->update();
    {
        // The blocker silences the list's signals while it is set to the designer's preset index.
        const QSignalBlocker blocker(presets_);
        presets_->setCurrentIndex(designer_->PresetIndex());
    }
    marker_->SetValue(designer_->MarkerColour());
    ShowMarkerRow();
    UpdatePreview();
}

void TTile_RDGr::ShowMarkerRow()
{
    if (designer_)
        markerRow_->setText(QString::number(designer_->SelectedRow(HeightField()->value())));
}

void TTile_RDGr::UpdatePreview()
{
    if (!working_ || loading_)
        return;
    // The temporary copies working_ for its stops, and Store then overwrites the other values from
    // the controls.
    Tile_tm_RandomDotGradient values(*working_);
    Store(values);
    ShowGeneratedPreview(values);
}

} // namespace lumora
