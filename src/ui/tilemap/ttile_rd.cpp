/*
 * Implements the random-dot dialog. Radio buttons in a button group, whose ids are the
 * Tile_tm_RandomDot mode constants, switch a stacked widget with one panel per mode; the
 * background and density rows sit below it. Execute loads the object into the controls, runs
 * modally and stores back only when the dialog is confirmed. Every control change builds a
 * throwaway object through Store and shows a preview generated from it. loading_ suppresses that
 * while Load sets the controls one at a time. Colours are packed with red in the low byte, green
 * in the next and blue in the third.
 */
#include "ui/tilemap/ttile_rd.h"

#include "tilemap/tile_tm_randomdot.h"
#include "ui/widgets/colour_controls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lumora {

namespace {

Colour ColourOf(uint8_t red, uint8_t green, uint8_t blue)
{
    // For example, red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
           (static_cast<Colour>(blue) << 16);
}

uint8_t Channel(Colour colour, int shift)
{
    // This is the inverse of ColourOf: shift 0 gives red, 8 gives green and 16 gives blue.
    return static_cast<uint8_t>((colour >> shift) & 0xFF);
}

uint8_t ByteOf(const QSpinBox* field)
{
    // The cast keeps only the low 8 bits. Every field passed here is built with the range 0..100,
    // so nothing is lost.
    return static_cast<uint8_t>(field->value());
}

} // namespace

TTile_RD::TTile_RD(TileRandomSource& random, QWidget* parent)
    : TileDialog(QStringLiteral("Tile_RD"), QStringLiteral("RandomDot"),
                 QString::fromLatin1(kHelpPage), random, parent)
{
    auto* modeRow = new QHBoxLayout;
    modes_ = new QButtonGroup(this);
    const struct
    {
        const char* Name;
        const char* Caption;
        int Mode;
    } buttons[] = {
        {"MehrfarbigButton", "Mehrfarbig", Tile_tm_RandomDot::kMulticoloured},
        {"EinfarbigButton", "Einfarbig", Tile_tm_RandomDot::kOneColour},
        {"GraustufenButton", "Graustufen", Tile_tm_RandomDot::kGreys},
    };
    for (const auto& b : buttons) {
        auto* button = new QRadioButton(QString::fromUtf8(b.Caption), this);
        button->setObjectName(QString::fromLatin1(b.Name));
        // Because the ids are the mode constants, checkedId and idClicked yield the mode directly.
        modes_->addButton(button, b.Mode);
        modeRow->addWidget(button);
    }
    modeRow->addStretch(1);
    ControlColumn()->addLayout(modeRow);
    ControlColumn()->addWidget(BuildModePanels());

    auto* common = NewGrid();
    AddCaption(common, 0, QStringLiteral("HintergrundLabel"), QStringLiteral("Hintergrundfarbe:"));
    background_ = new ColourControls(QStringLiteral("Hintergrund"), this);
    common->addWidget(background_, 0, kControlColumn, 1, 3);
    AddCaption(common, 1, QStringLiteral("PixeldichteLabel"), QStringLiteral("Pixeldichte:"));
    density_ = AddSliderRow(common, 1, QStringLiteral("Pixeldichte"), 0, 100);
    AddUnit(common, 1, QStringLiteral("PixeldichteUnitLabel"), QStringLiteral("%"));
    ControlColumn()->addLayout(common);
    FinishLayout();

    // idClicked fires only on a user click and not on setChecked, so Load calls ShowMode itself.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int mode) {
        ShowMode(mode);
        UpdatePreview();
    });
    for (const SliderRow* row : {&red_, &green_, &blue_, &grey_, &density_})
        connect(row->Edit, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    for (ColourControls* colour : {dotColour_, background_})
        colour->SetOnChanged([this] { UpdatePreview(); });
}

TTile_RD::~TTile_RD() = default;

// The panels are added in mode order: multicoloured, one colour, greys. ShowMode turns a mode into
// a page by subtracting kMulticoloured, so this order must follow the constants.
QWidget* TTile_RD::BuildModePanels()
{
    panels_ = new QStackedWidget(this);
    panels_->setObjectName(QStringLiteral("ModePanels"));

    auto* multicoloured = new QWidget;
    multicoloured->setObjectName(QStringLiteral("MehrfarbigPanel"));
    auto* grid = NewGrid(multicoloured);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char* Name;
        const char* Caption;
        SliderRow* Row;
    } limits[] = {{"Rot", "Rot:", &red_}, {"Gruen", "Grün:", &green_}, {"Blau", "Blau:", &blue_}};
    int row = 0;
    for (const auto& limit : limits) {
        const QString name = QString::fromLatin1(limit.Name);
        AddCaption(grid, row, name + QStringLiteral("Label"), QString::fromUtf8(limit.Caption));
        *limit.Row = AddSliderRow(grid, row, name, 0, 100);
        AddUnit(grid, row, name + QStringLiteral("UnitLabel"), QStringLiteral("%"));
        ++row;
    }
    panels_->addWidget(multicoloured);

    auto* oneColour = new QWidget;
    oneColour->setObjectName(QStringLiteral("EinfarbigPanel"));
    grid = NewGrid(oneColour);
    grid->setContentsMargins(0, 0, 0, 0);
    AddCaption(grid, 0, QStringLiteral("PunktfarbeLabel"), QStringLiteral("Punktfarbe:"));
    dotColour_ = new ColourControls(QStringLiteral("Punkt"), oneColour);
    grid->addWidget(dotColour_, 0, kControlColumn, 1, 3);
    // The stretch row keeps the single-row panels' controls at the top of the page.
    grid->setRowStretch(1, 1);
    panels_->addWidget(oneColour);

    auto* greys = new QWidget;
    greys->setObjectName(QStringLiteral("GraustufenPanel"));
    grid = NewGrid(greys);
    grid->setContentsMargins(0, 0, 0, 0);
    AddCaption(grid, 0, QStringLiteral("HelligkeitLabel"), QStringLiteral("Helligkeit:"));
    grey_ = AddSliderRow(grid, 0, QStringLiteral("Helligkeit"), 0, 100);
    AddUnit(grid, 0, QStringLiteral("HelligkeitUnitLabel"), QStringLiteral("%"));
    grid->setRowStretch(1, 1);
    panels_->addWidget(greys);
    return panels_;
}

std::unique_ptr<Tile_tm_RandomDot> TTile_RD::ExecuteNew(int32_t tileWidth)
{
    auto object = std::make_unique<Tile_tm_RandomDot>();
    if (!Execute(*object, tileWidth))
        return nullptr;
    return object;
}

bool TTile_RD::Execute(Tile_tm_RandomDot& object, int32_t tileWidth)
{
    ShowTileWidth(tileWidth);
    Load(object);
    // Cancel returns before Store, so the object keeps its values.
    if (!RunModal())
        return false;
    Store(object);
    return true;
}

void TTile_RD::Load(const Tile_tm_RandomDot& object)
{
    // Each setValue below emits valueChanged. The flag turns those previews into no-ops, and one
    // preview follows at the end.
    loading_ = true;
    HeightField()->setValue(object.BandHeight);
    // Any DotMode outside kMulticoloured..kGreys falls back to multicoloured, which keeps
    // button(mode) non-null on the next line.
    const int mode = object.DotMode >= Tile_tm_RandomDot::kMulticoloured &&
                             object.DotMode <= Tile_tm_RandomDot::kGreys
                         ? object.DotMode
                         : Tile_tm_RandomDot::kMulticoloured;
    modes_->button(mode)->setChecked(true);
    ShowMode(mode);
    red_.Edit->setValue(object.MaxRedPct);
    green_.Edit->setValue(object.MaxGreenPct);
    blue_.Edit->setValue(object.MaxBluePct);
    dotColour_->SetValue(ColourOf(object.DotRed, object.DotGreen, object.DotBlue));
    grey_.Edit->setValue(object.MaxGreyPct);
    background_->SetValue(ColourOf(object.BackRed, object.BackGreen, object.BackBlue));
    density_.Edit->setValue(object.Density);
    loading_ = false;
    UpdatePreview();
}

// Store writes every field, including the values of the panels that are hidden. Those values are
// therefore kept across a mode switch.
void TTile_RD::Store(Tile_tm_RandomDot& object) const
{
    object.BandHeight = HeightField()->value();
    // checkedId is the mode constant itself because of the ids given in the constructor.
    object.DotMode = modes_->checkedId();
    object.MaxRedPct = ByteOf(red_.Edit);
    object.MaxGreenPct = ByteOf(green_.Edit);
    object.MaxBluePct = ByteOf(blue_.Edit);
    const Colour dot = dotColour_->Value();
    object.DotRed = Channel(dot, 0);
    object.DotGreen = Channel(dot, 8);
    object.DotBlue = Channel(dot, 16);
    object.MaxGreyPct = ByteOf(grey_.Edit);
    const Colour back = background_->Value();
    object.BackRed = Channel(back, 0);
    object.BackGreen = Channel(back, 8);
    object.BackBlue = Channel(back, 16);
    object.Density = ByteOf(density_.Edit);
}

void TTile_RD::ShowMode(int mode)
{
    panels_->setCurrentIndex(mode - Tile_tm_RandomDot::kMulticoloured);
}

void TTile_RD::UpdatePreview()
{
    if (loading_)
        return;
    // The preview is generated from a fresh temporary object, so the object being edited is never
    // changed before "OK".
    Tile_tm_RandomDot values;
    Store(values);
    ShowGeneratedPreview(values);
}

} // namespace lumora
