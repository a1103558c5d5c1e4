/*
 * Keeps a one-byte-per-pixel grey copy of the depth map and paints it at 1:1, with an optional
 * outline drawn over it by inverting the grey of each pixel it covers. SetPicture replaces the
 * whole copy and resizes the widget to it; UpdatePart copies a changed box row by row, flipping
 * the row order between map and image. SetOutline stores the new outline and repaints only the
 * union of the old and new bounds. paintEvent and ShownPicture both walk the outline through
 * ForEachOutlinePixel, so the screen and the returned picture agree.
 */
#include "ui/depthmap/depth_canvas.h"

#include "rendering/lumo_pixelengine256.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lumora {

namespace {

QRect ToQRect(const Box& box)
{
    // Box's Right and Bottom are exclusive, so the width is Right - Left; Left 2 and Right 5 give
    // a QRect three pixels wide covering x 2..4.
    return QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

} // namespace

DepthCanvas::DepthCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Vorlage_paint"));
    // With tracking on, move events arrive without a pressed button, so OnMove also sees plain
    // hovering.
    setMouseTracking(true);
    // paintEvent fills the whole update rectangle itself, because the widget is fixed to the
    // picture's size, so Qt can skip erasing the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DepthCanvas::SetPicture(const TPixelEngine256& map)
{
    picture_ = map.ToQImage();
    setFixedSize(picture_.size());
    update();
}

void DepthCanvas::UpdatePart(const TPixelEngine256& map, const Box& area)
{
    // A map of another size cannot be patched in place, so the whole picture is rebuilt and the
    // widget resized instead.
    if (map.Width() != picture_.width() || map.Height() != picture_.height()) {
        SetPicture(map);
        return;
    }
    // Clipping to the picture keeps scanLine and Row in range; with a map 100 rows high, image row
    // 0 takes map row 99.
    const QRect part = ToQRect(area).intersected(picture_.rect());
    if (part.isEmpty())
        return;
    // The map's rows count from the bottom.
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(picture_.scanLine(y) + part.left(), map.Row(map.Height() - 1 - y) + part.left(),
                    static_cast<size_t>(part.width()));
    // Only the copied rectangle is repainted.
    update(part);
}

void DepthCanvas::SetOutline(const Outline& outline)
{
    // Equal means the same shape, box and both points, so nothing on screen would change.
    if (outline == outline_)
        return;
    // The old bounds are taken before outline_ is overwritten, so the area of the old outline is
    // repainted too and its inverted pixels disappear.
    const QRect before = OutlineBounds(outline_);
    outline_ = outline;
    update(before.united(OutlineBounds(outline_)));
}

QRect DepthCanvas::OutlineBounds(const Outline& outline) const
{
    switch (outline.Shape) {
    case OutlineShape::None:
        return QRect();
    case OutlineShape::Line:
        // normalized() gives a positive size to a line drawn right to left or upwards; the box is
        // then grown by one pixel on each side.
        return QRect(QPoint(outline.From.X, outline.From.Y), QPoint(outline.To.X, outline.To.Y))
            .normalized()
            .adjusted(-1, -1, 1, 1);
    default:
        // The rectangles and the ellipse use their box, grown by one pixel on each side.
        return ToQRect(outline.Rect).adjusted(-1, -1, 1, 1);
    }
}

void DepthCanvas::ForEachOutlinePixel(const Outline& outline, const QRect& clip,
                                      const std::function<void(int, int)>& visit) const
{
    // Drops the pixels outside clip; the ellipse branch calls visit directly, because its mask
    // only covers the visible part.
    const auto visitInside = [&](int x, int y) {
        if (clip.contains(x, y))
            visit(x, y);
    };
    const Box& r = outline.Rect;
    switch (outline.Shape) {
    case OutlineShape::None:
        return;
    case OutlineShape::SolidRect:
    case OutlineShape::DottedRect: {
        // An empty or inverted box draws nothing.
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return;
        const bool dotted = outline.Shape == OutlineShape::DottedRect;
        const auto edge = [&](int x, int y) {
            // Dotted edges keep only the pixels where x + y is even, so (3,5) is drawn and (4,5)
            // is skipped.
            if (!dotted || (x + y) % 2 == 0)
                visitInside(x, y);
        };
        // Only the part of each edge inside the clip is walked.
        const int x0 = std::max(r.Left, clip.left());
        // Right - 1 and Bottom - 1 are the last column and row inside the box.
        const int x1 = std::min(r.Right - 1, clip.right());
        const int y0 = std::max(r.Top, clip.top());
        const int y1 = std::min(r.Bottom - 1, clip.bottom());
        for (int x = x0; x <= x1; ++x) {
            edge(x, r.Top);
            // In a box one pixel tall the top and bottom edges are the same row; visiting it twice
            // would invert those pixels twice and erase them.
            if (r.Bottom - 1 != r.Top)
                edge(x, r.Bottom - 1);
        }
        // The sides run from Top + 1 to Bottom - 2, so the corners the top and bottom edges
        // already visited are not inverted again; Top 0 and Bottom 4 give rows 1 and 2.
        for (int y = std::max(y0, r.Top + 1); y <= std::min(y1, r.Bottom - 2); ++y) {
            edge(r.Left, y);
            // In a box one pixel wide the left and right sides are the same column, so it is
            // visited only once.
            if (r.Right - 1 != r.Left)
                edge(r.Right - 1, y);
        }
        return;
    }
    case OutlineShape::Line: {
        // Bresenham, both end points included.
        int x = outline.From.X, y = outline.From.Y;
        // dy is kept negative and the error starts at dx + dy; from (0,0) to (3,1) the loop visits
        // (0,0), (1,0), (2,1) and (3,1).
        const int dx = std::abs(outline.To.X - x), sx = x < outline.To.X ? 1 : -1;
        const int dy = -std::abs(outline.To.Y - y), sy = y < outline.To.Y ? 1 : -1;
        int error = dx + dy;
        // The loop ends only when the point reaches To, so control never falls into the next case.
        for (;;) {
            visitInside(x, y);
            if (x == outline.To.X && y == outline.To.Y)
                return;
            const int twice = 2 * error;
            // x steps when the error allows it and y steps in the test below; when both pass in
            // the same round the step is diagonal.
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }
    case OutlineShape::Ellipse: {
        const QRect bounds = ToQRect(r);
        const QRect visible = bounds.intersected(clip);
        if (bounds.width() < 1 || bounds.height() < 1 || visible.isEmpty())
            return;
        // A greyscale mask only as large as the visible part, cleared to 0, so any pixel the pen
        // touches reads nonzero.
        QImage mask(visible.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            // Without antialiasing each mask pixel is either touched or 0, so partly covered
            // pixels cannot show up as stray inverted dots.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(Qt::NoBrush);
            // Translating by the visible part's corner maps canvas coordinates onto the mask; a
            // visible part starting at (40,10) puts canvas (40,10) at mask (0,0).
            painter.translate(-visible.topLeft());
            // QPainter's outlined shapes cover one pixel more than the rectangle's size, so the
            // box is shrunk by one to keep the ellipse within columns Left..Right-1 and rows
            // Top..Bottom-1.
            painter.drawEllipse(bounds.adjusted(0, 0, -1, -1));
        }
        for (int y = 0; y < mask.height(); ++y) {
            const uchar* row = mask.constScanLine(y);
            for (int x = 0; x < mask.width(); ++x) {
                if (row[x] != 0)
                    visit(visible.left() + x, visible.top() + y);
            }
        }
        return;
    }
    }
}

QImage DepthCanvas::ShownPicture() const
{
    // The outline is inverted into a copy, so picture_ keeps the plain map; a grey of 40 becomes
    // 215.
    QImage shown = picture_.copy();
    ForEachOutlinePixel(outline_, shown.rect(), [&shown](int x, int y) {
        uchar* pixel = shown.scanLine(y) + x;
        *pixel = static_cast<uchar>(255 - *pixel);
    });
    return shown;
}

void DepthCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Only the damaged area is copied from the picture.
    painter.drawImage(area.topLeft(), picture_, area);
    if (outline_.Shape == OutlineShape::None)
        return;
    // The outline's pixels gathered by the grey they get, one pen each.
    std::array<std::vector<QPoint>, 256> byGrey;
    // Clipping to the picture as well as to the paint area keeps constScanLine in range.
    ForEachOutlinePixel(outline_, area.intersected(picture_.rect()), [&](int x, int y) {
        // Each pixel is filed under its inverted grey, so a depth of 200 goes into bucket 55.
        byGrey[255 - picture_.constScanLine(y)[x]].emplace_back(x, y);
    });
    // With one pen per grey that occurs, a paint changes the pen at most 256 times, however long
    // the outline is.
    for (int grey = 0; grey < 256; ++grey) {
        if (byGrey[grey].empty())
            continue;
        painter.setPen(QColor(grey, grey, grey));
        painter.drawPoints(byGrey[grey].data(), static_cast<int>(byGrey[grey].size()));
    }
}

void DepthCanvas::mousePressEvent(QMouseEvent* event)
{
    if (OnPress)
        OnPress(*event);
}

void DepthCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMove)
        OnMove(*event);
}

void DepthCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnRelease)
        OnRelease(*event);
}

void DepthCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnDoubleClick)
        OnDoubleClick(*event);
}

void DepthCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The base handler runs first, then the leave is reported.
    if (OnLeave)
        OnLeave();
}

} // namespace lumora
