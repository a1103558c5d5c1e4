#pragma once
// DepthComposerView: the composer area of the depth-map window: the two
// rulers with their markers, the scroll box (LumoScrollBox1 with
// ScrollBar3 and ScrollBar2) and in it the frame (DMC_Background) around
// the drawing area (DMC_Basis holding Vorlage_paint), with the eight move
// handles above it. A map smaller than the view is centred; a larger one
// starts at its top-left corner.

#include "depthmap/box.h"
#include "ui/widgets/ruler_scroll_box.h"

#include <array>
#include <functional>

namespace lumora {

class DepthCanvas;
class MoveHandle;

class DepthComposerView : public RulerScrollBox
{
public:
    explicit DepthComposerView(QWidget* parent = nullptr);

    DepthCanvas* Canvas() const { return canvas_; }
    MoveHandle* Handle(int handle) const { return handles_[static_cast<size_t>(handle - 1)]; }
    QWidget* Frame() const { return frame_; }

    // Resize_DepthMapComposer: the drawing area at the composer size,
    // scrolled to its top-left corner and centred while it fits.
    void LayOut(int width, int height);
    // The handles around the box (canvas pixels), or hidden.
    void ShowHandles(const Box& selection);
    void HideHandles();
    bool HandlesShown() const;
    // The markers of both rulers at two x and two y positions, or hidden.
    void SetMarkers(int x1, int y1, int x2, int y2);
    void HideMarkers();

    // The mouse over the scroll box beside the map: the point in map
    // pixels (outside the map, so below 0 or beyond its size).
    std::function<void(int x, int y)> OnHoverBeside;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frame_ = nullptr;
    QWidget* basis_ = nullptr;
    DepthCanvas* canvas_ = nullptr;
    std::array<MoveHandle*, 8> handles_{};
};

} // namespace lumora
