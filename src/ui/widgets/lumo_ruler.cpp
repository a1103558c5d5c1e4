/*
 * Draws a ruler strip kThickness pixels thick across its orientation, with ticks and numbers
 * counted from the position start_, plus two red marker lines while they are shown. Each setter
 * stores its value and schedules a repaint only when something changed. paintEvent then redraws
 * the whole strip from start_, the markers and the widget's length.
 */
#include "ui/widgets/lumo_ruler.h"

#include <QPainter>

namespace lumora {

LumoRuler::LumoRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation)
{
    if (orientation_ == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

void LumoRuler::SetStart(int start)
{
    // Equal values return early, so a scroll signal that moves nothing causes no repaint.
    if (start == start_)
        return;
    start_ = start;
    update();
}

void LumoRuler::SetMarkers(int first, int second)
{
    if (markersShown_ && markers_[0] == first && markers_[1] == second)
        return;
    markers_[0] = first;
    markers_[1] = second;
    markersShown_ = true;
    update();
}

void LumoRuler::HideMarkers()
{
    if (!markersShown_)
        return;
    // Hidden markers read as 0 through FirstMarker and SecondMarker.
    markers_[0] = markers_[1] = 0;
    markersShown_ = false;
    update();
}

void LumoRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().windowText().color());
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // The first tick at or before the ruler's start.
    int value = -start_ - ((-start_) % 10 + 10) % 10;
    // value starts at the largest multiple of 10 whose ruler position is at or before 0: start_ 25
    // gives -30 (drawn at -5), and start_ -37 gives 30 (drawn at -7). Ticks then follow every 10
    // pixels up to the far end.
    for (; start_ + value < length; value += 10) {
        const int at = start_ + value;
        // Multiples of 100 get a full-height tick, other multiples of 50 a 10-pixel one, and the
        // rest 5 pixels; -100 % 100 is 0 in C++, so negative hundreds count as major too.
        const int tick = value % 100 == 0 ? kThickness : value % 50 == 0 ? 10 : 5;
        // Ticks grow from the edge at kThickness - 1, the bottom or right side that faces the
        // picture.
        if (horizontal)
            painter.drawLine(at, kThickness - tick, at, kThickness - 1);
        else
            painter.drawLine(kThickness - tick, at, kThickness - 1, at);
        if (value % 100 == 0) {
            const QString number = QString::number(value);
            if (horizontal) {
                // Numbers stand 2 pixels right of their tick, with the baseline at y 10.
                painter.drawText(at + 2, 10, number);
            } else {
                painter.save();
                // The vertical ruler turns its numbers a quarter turn so that they read downward
                // beside the tick, then restores the painter before the next tick.
                painter.translate(10, at + 2);
                painter.rotate(90);
                painter.drawText(0, 0, number);
                painter.restore();
            }
        }
    }
    // The edge line facing the picture runs along the ruler's whole length.
    painter.drawLine(horizontal ? QLine(0, kThickness - 1, width(), kThickness - 1)
                                : QLine(kThickness - 1, 0, kThickness - 1, height()));
    if (markersShown_) {
        painter.setPen(Qt::red);
        for (int marker : markers_) {
            // Markers are picture pixels, shifted by start_ just like the ticks.
            const int at = start_ + marker;
            painter.drawLine(horizontal ? QLine(at, 0, at, kThickness - 1)
                                        : QLine(0, at, kThickness - 1, at));
        }
    }
}

} // namespace lumora
