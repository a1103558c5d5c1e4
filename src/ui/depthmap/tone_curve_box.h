#pragma once
// ToneCurveBox: the "Filter:" box of the picture dialog. It shows the tone
// map as a curve, 256 wide and 255 high (x the input grey, height the
// output grey), and a drag with the left button draws the curve along the
// pointer's path.

#include "depthmap/tone_map.h"

#include <QWidget>

#include <functional>

namespace lumora {

class ToneCurveBox : public QWidget
{
public:
    explicit ToneCurveBox(const QString& name, QWidget* parent = nullptr);

    void SetMap(const ToneMapTable& map);
    const ToneMapTable& Map() const { return map_; }
    // Called after each change the user draws.
    std::function<void()> OnChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ToneMapTable map_ = IdentityToneMap();
    ToneCurveDrag drag_{map_};
};

} // namespace lumora
