#pragma once
// DepthCanvas (Vorlage_paint): the depth map at 1:1 and the outlines the
// mouse tools draw over it while a drag runs: the dotted marquee, the
// moving or resized selection, a create tool's rubber band. Outlines are
// drawn inverting (each pixel in the opposite grey), so the depth map
// itself is never touched during a drag and nothing has to be recomposed
// until the drag ends.

#include "depthmap/box.h"
#include "depthmap/editor_geometry.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace lumora {

class TPixelEngine256;

class DepthCanvas : public QWidget
{
public:
    enum class OutlineShape
    {
        None,
        DottedRect, // the marquee
        SolidRect,  // a moved or resized selection, the rectangle tool
        Ellipse,
        Line,
    };
    struct Outline
    {
        OutlineShape Shape = OutlineShape::None;
        Box Rect;             // the rectangles and the ellipse
        EditorPoint From, To; // the line
        bool operator==(const Outline&) const = default;
    };

    explicit DepthCanvas(QWidget* parent = nullptr);

    // The whole depth map; the canvas takes its size.
    void SetPicture(const TPixelEngine256& map);
    // Copies the part area of the map (of the same size) into the shown one.
    void UpdatePart(const TPixelEngine256& map, const Box& area);
    const QImage& Picture() const { return picture_; }

    // The outline now shown; None hides it. Only the old and the new
    // outline's bounds are redrawn.
    void SetOutline(const Outline& outline);
    const Outline& CurrentOutline() const { return outline_; }
    // What the user sees: the map with the outline inverted into it.
    QImage ShownPicture() const;

    std::function<void(QMouseEvent&)> OnPress;
    std::function<void(QMouseEvent&)> OnMove;
    std::function<void(QMouseEvent&)> OnRelease;
    std::function<void(QMouseEvent&)> OnDoubleClick;
    std::function<void()> OnLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Calls visit(x, y) for every pixel of the outline inside clip.
    void ForEachOutlinePixel(const Outline& outline, const QRect& clip,
                             const std::function<void(int, int)>& visit) const;
    QRect OutlineBounds(const Outline& outline) const;

    QImage picture_;
    Outline outline_;
};

} // namespace lumora
