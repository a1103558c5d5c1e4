/*
 * Paints the tone map as a white curve over a dark grid and turns left-button presses and drags
 * into edits through the ToneCurveDrag built on map_. Each press or move that reaches the drag
 * repaints and calls OnChanged; releasing the button ends the drag.
 */
#include "ui/depthmap/tone_curve_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumora {

ToneCurveBox::ToneCurveBox(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(256, 256);
    setCursor(Qt::CrossCursor);
}

void ToneCurveBox::SetMap(const ToneMapTable& map)
{
    // Ends any running drag before the table is replaced.
    drag_.Release();
    map_ = map;
    update();
}

void ToneCurveBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QColor(60, 60, 60));
    // Grid lines at 64, 128 and 192 on both axes.
    for (int k = 64; k < 256; k += 64) {
        painter.drawLine(k, 0, k, 255);
        painter.drawLine(0, 255 - k, 255, 255 - k);
    }
    painter.setPen(Qt::white);
    for (int x = 1; x < 256; ++x)
        painter.drawLine(x - 1, 255 - map_[x - 1], x, 255 - map_[x]);
}

void ToneCurveBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    drag_.Press(event->position().toPoint());
    update();
    if (OnChanged)
        OnChanged();
}

void ToneCurveBox::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only count while a drag began with a left press and that button is still held.
    if (!drag_.Dragging() || !(event->buttons() & Qt::LeftButton))
        return;
    drag_.Move(event->position().toPoint());
    update();
    if (OnChanged)
        OnChanged();
}

void ToneCurveBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        drag_.Release();
}

} // namespace lumora
