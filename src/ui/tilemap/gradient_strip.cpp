/*
 * Draws the edited tile's gradient as one-pixel rows in a bar between two marker columns, with a
 * pair of triangles for each stop and the selected stop's pair filled black. Left clicks,
 * left-button drags and a plain Delete are passed to the designer as vertical pixel positions or
 * as a delete request. After each one that counts as an edit, the strip repaints and calls the
 * edited callback. The designer is given the strip height in SetDesigner and on every resize, so
 * its marker positions match the drawn rows. Painting needs both a designer and a tile.
 */
#include "ui/tilemap/gradient_strip.h"

#include "tilemap/gradient_designer.h"
#include "tilemap/tile_tm_randomdotgradient.h"
#include "ui/widgets/colour_value.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace lumora {

namespace {
// The gradient bar between the two marker columns.
constexpr int kMarkerWidth = 8;
// The bar runs from x = 10 to x = 44 - 8 - 2 = 34, so it is 24 pixels wide and leaves each marker
// column plus a 2-pixel gap free.
constexpr int kBarLeft = kMarkerWidth + 2;
constexpr int kBarRight = GradientStrip::kWidth - kMarkerWidth - 2;
} // namespace

GradientStrip::GradientStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GradientStrip"));
    setFixedSize(kWidth, kHeight);
    // Click focus means Delete only reaches keyPressEvent once the strip has been clicked or
    // otherwise given focus.
    setFocusPolicy(Qt::ClickFocus);
}

void GradientStrip::SetDesigner(GradientDesigner* designer, const Tile_tm_RandomDotGradient* tile)
{
    designer_ = designer;
    tile_ = tile;
    // The height is needed to map pixel rows to stop positions; a null designer only clears the
    // strip.
    if (designer_)
        designer_->SetStripHeight(height());
    update();
}

void GradientStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Without both a designer and a tile, only the window background is drawn.
    if (!designer_ || !tile_)
        return;
    PaintGradient(painter);
    PaintMarkers(painter);
}

void GradientStrip::PaintGradient(QPainter& painter) const
{
    const int top = GradientDesigner::kMargin;
    // One gradient row per pixel between the top and bottom margins; a strip no taller than both
    // margins draws no bar and no frame.
    const int rows = height() - 2 * GradientDesigner::kMargin;
    if (rows <= 0)
        return;
    const std::vector<Colour> colours = tile_->RowColours(rows);
    // The loop stops at whichever is shorter, the row count or the returned colour list, so a
    // short list leaves the lower rows unfilled.
    for (int i = 0; i < rows && i < static_cast<int>(colours.size()); ++i)
        painter.fillRect(kBarLeft, top + i, kBarRight - kBarLeft, 1,
                         ToQColor(colours[static_cast<size_t>(i)]));
    painter.setPen(Qt::black);
    // With a one-pixel pen, Qt's drawRect covers x from kBarLeft - 1 through kBarRight, so the
    // frame sits just outside the filled columns on every side.
    painter.drawRect(kBarLeft - 1, top - 1, kBarRight - kBarLeft + 1, rows + 1);
}

void GradientStrip::PaintMarkers(QPainter& painter) const
{
    for (int k = 0; k < tile_->StopCount; ++k) {
        // MarkerY can be fractional; it is rounded to the nearest pixel row.
        const int y = static_cast<int>(std::lround(designer_->MarkerY(k)));
        const QColor fill = k == designer_->Selected() ? QColor(Qt::black) : QColor(Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(fill);
        // Triangles pointing at the bar from both sides.
        painter.drawPolygon(
            QPolygon({QPoint(0, y - 4), QPoint(kMarkerWidth, y), QPoint(0, y + 4)}));
        painter.drawPolygon(
            QPolygon({QPoint(width() - 1, y - 4), QPoint(width() - 1 - kMarkerWidth, y),
                      QPoint(width() - 1, y + 4)}));
    }
}

void GradientStrip::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, or no designer, go to the default handling and are not edits.
    if (!designer_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Taking focus here lets a following Delete remove the stop that was just selected.
    setFocus(Qt::MouseFocusReason);
    designer_->LeftClick(event->position().toPoint().y());
    // A click always counts as an edit, whatever the designer did with it.
    Edited();
}

void GradientStrip::mouseMoveEvent(QMouseEvent* event)
{
    // Move events report held buttons through buttons(), not button(), so only moves with the left
    // button held count as drags.
    if (!designer_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Drag's result decides whether anything changed, so plain moves over the strip cause no
    // repaint.
    if (designer_->Drag(event->position().toPoint().y()))
        Edited();
}

void GradientStrip::keyPressEvent(QKeyEvent* event)
{
    // Only Delete with no modifier is handled. Shift+Delete and similar combinations go to
    // QWidget.
    if (designer_ && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (designer_->DeleteSelected())
            Edited();
        // A plain Delete is consumed even when DeleteSelected removes nothing; it is then not
        // reported.
        return;
    }
    QWidget::keyPressEvent(event);
}

void GradientStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (designer_)
        designer_->SetStripHeight(height());
}

void GradientStrip::Edited()
{
    // The repaint is only scheduled; the callback runs before the strip has redrawn.
    update();
    if (onEdited_)
        onEdited_();
}

} // namespace lumora
