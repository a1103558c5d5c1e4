/*
 * Edits one entry of a tone map by hand: "Original" picks the input grey and "Ergebnis" shows and
 * sets its output. Edits go into working_, a copy of the caller's map, which Execute hands back
 * only on OK.
 */
#include "ui/depthmap/ttool_bild_a.h"

#include "ui/widgets/lumo_grey_field.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

TTool_Bild_a::TTool_Bild_a(QWidget* parent)
    : LumoDialog(QStringLiteral("Tool_Bild_a"), QStringLiteral("Manuelle Farbwahl"),
                 QString::fromLatin1(kHelpPage), parent)
{
    setModal(true);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    BodyLayout()->addLayout(grid);
    auto* originalLabel = new QLabel(QStringLiteral("Original:"), this);
    originalLabel->setObjectName(QStringLiteral("OriginalLabel"));
    grid->addWidget(originalLabel, 0, 0);
    original_ = new LumoGreyField(QStringLiteral("Original"), this);
    grid->addWidget(original_, 0, 1);
    auto* resultLabel = new QLabel(QStringLiteral("Ergebnis:"), this);
    resultLabel->setObjectName(QStringLiteral("ErgebnisLabel"));
    grid->addWidget(resultLabel, 1, 0);
    result_ = new LumoGreyField(QStringLiteral("Ergebnis"), this);
    grid->addWidget(result_, 1, 1);
    AddOkCancelButtons();
    setMinimumWidth(360);

    // Each change of Original reloads Ergebnis with that entry of working_.
    connect(original_->Edit(), &QSpinBox::valueChanged, this, [this] { ShowResultOfOriginal(); });
    connect(result_->Edit(), &QSpinBox::valueChanged, this, [this](int value) {
        // The showing_ flag keeps the reload in ShowResultOfOriginal from writing back, so only
        // user edits of Ergebnis reach working_.
        if (!showing_)
            working_[static_cast<size_t>(original_->Value())] = static_cast<uint8_t>(value);
    });
}

bool TTool_Bild_a::Execute(ToneMapTable& map, int original)
{
    working_ = map;
    // Out-of-range greys are clamped, so 300 starts the dialog at 255.
    original_->SetValue(std::clamp(original, 0, 255));
    ShowResultOfOriginal();
    original_->Edit()->setFocus(Qt::OtherFocusReason);
    if (exec() != QDialog::Accepted)
        return false;
    map = working_;
    return true;
}

void TTool_Bild_a::ShowResultOfOriginal()
{
    showing_ = true;
    // Flag set around the load so the Ergebnis change handler ignores it.
    result_->SetValue(working_[static_cast<size_t>(original_->Value())]);
    showing_ = false;
}

} // namespace lumora
