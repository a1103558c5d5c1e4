/*
 * Shows a picture scaled to fit the widget and centred, dims the parts outside the crop margins
 * and frames the kept part with a red dashed line. A plain left click reports the picture pixel
 * under the mouse through OnPixelPressed. A left drag begun with Ctrl sets new margins and reports
 * them on each move and on release. Shown gives the picture's rectangle in widget pixels, which
 * painting, cropping and the pixel mapping all use.
 */
#include "ui/depthmap/picture_crop_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lumora {

PictureCropBox::PictureCropBox(const QString& name, const QSize& size, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(size);
}

void PictureCropBox::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void PictureCropBox::SetMargins(const CropMargins& margins)
{
    margins_ = margins;
    update();
}

Box PictureCropBox::Shown() const
{
    if (picture_.isNull())
        return Box{};
    // The smaller ratio keeps the whole picture visible at its aspect ratio; a 200 x 100 widget
    // and a 400 x 100 picture give 0.5, so 200 x 50 at left 0 and top 25.
    const double scale =
        std::min(double(width()) / picture_.width(), double(height()) / picture_.height());
    // At least one pixel each way, so PressPixel never divides by zero.
    const int w = std::max(1, int(picture_.width() * scale));
    const int h = std::max(1, int(picture_.height() * scale));
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    return BoxOf(left, top, w, h);
}

void PictureCropBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (picture_.isNull())
        return;
    const Box shown = Shown();
    const QRect target(shown.Left, shown.Top, shown.Right - shown.Left, shown.Bottom - shown.Top);
    painter.drawImage(target, picture_);
    if (margins_.IsZero())
        return;
    const Box crop = CropRectangle(margins_, shown);
    // One pixel smaller, because drawRect with a 1-pixel pen covers the size plus one; the region
    // below grows it back.
    const QRect kept(crop.Left, crop.Top, crop.Right - crop.Left - 1, crop.Bottom - crop.Top - 1);
    // The parts cut off are dimmed; the kept part is framed.
    QRegion dimmed(target);
    // The dimmed region is the picture's area minus the kept part.
    dimmed -= QRegion(kept.adjusted(0, 0, 1, 1));
    painter.setClipRegion(dimmed);
    painter.fillRect(target, QColor(0, 0, 0, 140));
    painter.setClipping(false);
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.drawRect(kept);
}

void PictureCropBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || picture_.isNull())
        return;
    const QPoint at = event->position().toPoint();
    if (event->modifiers() & Qt::ControlModifier) {
        // A press with Ctrl only starts a crop drag; no pixel is reported.
        cropStart_ = at;
        return;
    }
    PressPixel(at);
}

void PictureCropBox::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are ignored unless a Ctrl press started a drag and the left button is still held.
    if (!cropStart_ || !(event->buttons() & Qt::LeftButton))
        return;
    margins_ = CropFromDrag(*cropStart_, event->position().toPoint(), Shown());
    update();
    if (OnCropChanged)
        OnCropChanged(margins_);
}

void PictureCropBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !cropStart_)
        return;
    margins_ = CropFromDrag(*cropStart_, event->position().toPoint(), Shown());
    // Clearing the start ends the drag, so later moves change nothing until the next press with
    // Ctrl.
    cropStart_.reset();
    update();
    if (OnCropChanged)
        OnCropChanged(margins_);
}

void PictureCropBox::PressPixel(QPoint at)
{
    const Box shown = Shown();
    if (at.x() < shown.Left || at.x() >= shown.Right || at.y() < shown.Top ||
        at.y() >= shown.Bottom)
        return;
    // Widget offsets scale to picture pixels in 64-bit and round down; with 400 picture pixels
    // shown 200 wide, an offset of 50 gives x 100, and the range test above keeps x within
    // 0..width-1.
    const int x = int(int64_t(at.x() - shown.Left) * picture_.width() / (shown.Right - shown.Left));
    const int y = int(int64_t(at.y() - shown.Top) * picture_.height() / (shown.Bottom - shown.Top));
    if (OnPixelPressed)
        OnPixelPressed(x, y);
}

} // namespace lumora
