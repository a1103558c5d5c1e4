#pragma once
// PictureCropBox: the "Bild:" box of the picture dialog. It shows a grey
// picture fitted into the box in its proportions, with the crop rectangle
// over it. Holding Ctrl and dragging with the left button marks the crop
// (in any direction, clamped to the shown picture); a press without Ctrl
// reports the pixel of the picture under the pointer.

#include "depthmap/box.h"
#include "depthmap/image_crop.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumora {

class PictureCropBox : public QWidget
{
public:
    PictureCropBox(const QString& name, const QSize& size, QWidget* parent = nullptr);

    // The picture as shown (tone map applied); null for none.
    void SetPicture(const QImage& picture);
    void SetMargins(const CropMargins& margins);
    const CropMargins& Margins() const { return margins_; }
    // Where the picture lies in the box; empty without a picture.
    Box Shown() const;

    std::function<void(const CropMargins&)> OnCropChanged;
    // A press without Ctrl on the picture: the pixel under the pointer, in
    // the picture's own coordinates.
    std::function<void(int x, int y)> OnPixelPressed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PressPixel(QPoint at);

    QImage picture_;
    CropMargins margins_;
    std::optional<QPoint> cropStart_;
};

} // namespace lumora
