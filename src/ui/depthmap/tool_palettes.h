#pragma once
// ToolPalettes: the five palette buttons "Primitive", "Gradient", "Image",
// "3D Tools" and "Sonstiges", each showing its row of create tools and
// hiding the others, and the palette's "?". A create tool stays down
// until an object was made or another tool is chosen; pressing it again
// gives the pointer back.

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class QToolButton;

namespace lumora {

class ToolPalettes : public QWidget
{
public:
    static constexpr int kPaletteCount = 5;
    struct Tool
    {
        int32_t Kind;
        const char* Name;     // objectName of the button
        const char* MenuName; // objectName of its item in the "Erstellen" menu
        const char* Key;      // the kind's type name key
    };
    // The tools of each palette, in button order.
    static const std::vector<Tool>& PaletteTools(int palette);
    // The help page of each palette.
    static const char* HelpPage(int palette);

    // Only the kinds available answers true for get a button.
    ToolPalettes(const std::function<bool(int32_t kind)>& available, QWidget* parent = nullptr);

    int CurrentPalette() const { return current_; }
    void ShowPalette(int palette);
    // 0 for the pointer, else the kind whose tool is down.
    int32_t CurrentTool() const { return tool_; }
    void SelectTool(int32_t kind);
    QToolButton* ToolButton(int32_t kind) const;
    QAbstractButton* PaletteButton(int palette) const { return paletteButtons_[palette]; }

    std::function<void(int32_t kind)> OnToolChanged;
    std::function<void(const QString& page)> OnHelp;

private:
    std::array<QAbstractButton*, kPaletteCount> paletteButtons_{};
    QStackedWidget* rows_ = nullptr;
    std::vector<std::pair<int32_t, QToolButton*>> tools_;
    int current_ = 0;
    int32_t tool_ = 0;
};

} // namespace lumora
