/*
 * Builds the palette selector row and a stack holding one tool row per palette, and tracks one
 * selected tool kind in tool_. The palette buttons switch the stack through ShowPalette, which
 * also returns the pointer if a tool was down. The tool buttons go through SelectTool and report
 * through OnToolChanged. SelectTool checks only the button whose kind equals tool_, so at most one
 * tool is down across all rows. Kinds that the available callback refuses get no button, and
 * SelectTool turns such a kind into 0.
 */
#include "ui/depthmap/tool_palettes.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lumora {

const std::vector<ToolPalettes::Tool>& ToolPalettes::PaletteTools(int palette)
{
    // Built once on first call; the outer index is the palette, and kinds 1 to 18 run in button
    // order across the palettes.
    static const std::array<std::vector<Tool>, kPaletteCount> palettes = {{
        {{1, "Werkzeug_Rechteck", "Rechteck1", "Rechteck"},
         {2, "Werkzeug_Ellipse", "Ellipse1", "Ellipse"},
         {3, "Werkzeug_Linie", "Linie1", "Linie"},
         {4, "Werkzeug_nEck", "nEck1", "n-Eck"},
         {5, "Werkzeug_Text", "Text1", "Text"}},
        {{6, "Werkzeug_GrRechteck", "GrRechteck1", "GrRechteck"},
         {7, "Werkzeug_GrEllipse", "GrEllipse1", "GrEllipse"},
         {8, "Werkzeug_RadRechteck", "RadRechteck1", "RadRechteck"},
         {9, "Werkzeug_RadEllipse", "RadEllipse1", "RadEllipse"},
         {10, "Werkzeug_Welle", "Welle1", "Welle"},
         {11, "Werkzeug_RadWelle", "RadWelle1", "RadWelle"}},
        {{12, "Werkzeug_Bild", "Bild1", "Bild"}, {13, "Werkzeug_Scanner", "Scanner1", "Scanner"}},
        {{14, "Werkzeug_3DPrimitive", "3DPrimitive1", "3DPrimitive"},
         {15, "Werkzeug_3DModell", "3DModell1", "3DModell"},
         {16, "Werkzeug_3DText", "3DText1", "3DText"}},
        {{17, "Werkzeug_PlugIn", "PlugIn1", "PlugIn"}, {18, "Werkzeug_Blend", "Blend1", "Blend"}},
    }};
    // Out-of-range palettes are clamped, so -1 reads palette 0 and 7 reads palette 4.
    return palettes[static_cast<size_t>(std::clamp(palette, 0, kPaletteCount - 1))];
}

const char* ToolPalettes::HelpPage(int palette)
{
    static const char* const pages[kPaletteCount] = {
        "dm_palette_primitive.l2h", "dm_palette_gradient.l2h", "dm_palette_image.l2h",
        "dm_palette_3dtool.l2h", "dm_palette_misc.l2h"};
    return pages[std::clamp(palette, 0, kPaletteCount - 1)];
}

ToolPalettes::ToolPalettes(const std::function<bool(int32_t kind)>& available, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Palette_Pan"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* selectors = new QHBoxLayout;
    const struct
    {
        const char* Name;
        const char* Caption;
    } palettes[kPaletteCount] = {{"Primitive_Button", "Primitive"},
                                 {"Gradient_Button", "Gradient"},
                                 {"Image_Button", "Image"},
                                 {"Tools3D_Button", "3D Tools"},
                                 {"Sonstiges_Button", "Sonstiges"}};
    for (int p = 0; p < kPaletteCount; ++p) {
        auto* button = new QPushButton(QString::fromUtf8(palettes[p].Caption), this);
        button->setObjectName(QString::fromLatin1(palettes[p].Name));
        button->setCheckable(true);
        // Auto-exclusion works among checkable buttons with the same parent; the help button is
        // not checkable, so only the five palette buttons exclude each other.
        button->setAutoExclusive(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, p] { ShowPalette(p); });
        selectors->addWidget(button);
        paletteButtons_[static_cast<size_t>(p)] = button;
    }
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("Palette_Help"));
    help->setFixedWidth(24);
    help->setFocusPolicy(Qt::NoFocus);
    connect(help, &QPushButton::clicked, this, [this] {
        if (OnHelp)
            OnHelp(QString::fromLatin1(HelpPage(current_)));
    });
    selectors->addWidget(help);
    selectors->addStretch(1);
    layout->addLayout(selectors);

    rows_ = new QStackedWidget(this);
    rows_->setObjectName(QStringLiteral("Palette_Tools"));
    for (int p = 0; p < kPaletteCount; ++p) {
        // Created without a parent; adding it to the stack at 519 gives it one.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("Palette%1").arg(p + 1));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        for (const Tool& tool : PaletteTools(p)) {
            // A refused kind leaves no gap in the row.
            if (!available(tool.Kind))
                continue;
            auto* button = new QToolButton(row);
            button->setObjectName(QString::fromLatin1(tool.Name));
            button->setText(QString::fromUtf8(tool.Key));
            button->setCheckable(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRaise(true);
            const int32_t kind = tool.Kind;
            // A checkable button has already toggled when clicked fires, so down is false when the
            // user pressed a tool that was down.
            connect(button, &QToolButton::clicked, this, [this, kind](bool down) {
                // A tool pressed again gives the pointer back.
                SelectTool(down ? kind : 0);
                // Reports tool_ rather than kind, because SelectTool may have turned the kind into
                // 0.
                if (OnToolChanged)
                    OnToolChanged(tool_);
            });
            rowLayout->addWidget(button);
            tools_.emplace_back(kind, button);
        }
        rowLayout->addStretch(1);
        rows_->addWidget(row);
    }
    // The fixed height keeps the stack the same size whichever palette is shown.
    rows_->setFixedHeight(30);
    layout->addWidget(rows_);
    // tool_ is still 0 here, so no tool change is reported.
    ShowPalette(0);
}

void ToolPalettes::ShowPalette(int palette)
{
    current_ = std::clamp(palette, 0, kPaletteCount - 1);
    paletteButtons_[static_cast<size_t>(current_)]->setChecked(true);
    rows_->setCurrentIndex(current_);
    // Choosing a palette gives the pointer back.
    if (tool_ != 0) {
        SelectTool(0);
        if (OnToolChanged)
            OnToolChanged(0);
    }
}

void ToolPalettes::SelectTool(int32_t kind)
{
    // A kind without a button (unknown or refused) becomes 0: SelectTool(12) when the image tool
    // was refused leaves the pointer.
    tool_ = ToolButton(kind) ? kind : 0;
    // Every button is set, including the one the user just toggled, so the check states always
    // agree with tool_.
    for (const auto& [toolKind, button] : tools_)
        button->setChecked(toolKind == tool_);
}

QToolButton* ToolPalettes::ToolButton(int32_t kind) const
{
    // Linear search over at most 18 entries; the first match wins.
    for (const auto& [toolKind, button] : tools_) {
        if (toolKind == kind)
            return button;
    }
    return nullptr;
}

} // namespace lumora
