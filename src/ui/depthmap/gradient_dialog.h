#pragma once
// GradientDialog: what the four gradient dialogs share: under the heading
// "Ebenenwahl:" the depth where the gradient starts ("Start:", default 0)
// and where it ends ("Ende:", default 255), each as a grey bar and a number
// field, followed by the dialog's own rows and the preview.

#include "ui/depthmap/pictured_object_dialog.h"

#include <cstdint>

namespace lumora {

class GradientDialog : public PicturedObjectDialog
{
public:
    int StartDepth() const;
    int EndDepth() const;

protected:
    GradientDialog(const QString& objectName, const QString& caption, const QString& helpPage,
                   QWidget* parent);

    void LoadDepths(uint8_t start, uint8_t end);
    void StoreDepths(uint8_t& start, uint8_t& end) const;

private:
    LumoGreyField* start_ = nullptr;
    LumoGreyField* end_ = nullptr;
};

} // namespace lumora
