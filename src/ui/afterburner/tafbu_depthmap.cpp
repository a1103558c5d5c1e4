/*
 * Builds the depth-map overlay dialog: an anchor choice, vertical and horizontal margins, width,
 * height and a link check. Each writes into the working Tool_ab_depthmap and calls Changed(). Size
 * edits go through the tool's setters together with the current depth-map size taken from the
 * services. ShowSize then writes both sizes back into the spin boxes with their signals blocked.
 * NewObject also uses that depth-map size.
 */
#include "ui/afterburner/tafbu_depthmap.h"

#include "afterburner/afterburner_anchor.h"
#include "afterburner/tool_ab_depthmap.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace lumora {

namespace {
using Overlay = Tool_ab_depthmap;

} // namespace

TAfBu_DepthMap::TAfBu_DepthMap(QWidget* parent)
    : AfBuDialog(QStringLiteral("AfBu_DepthMap"), QStringLiteral("DepthMap"),
                 QString::fromLatin1(kHelpPage), parent)
{
    anchor_ = AddAnchorChoice(0, QStringLiteral("Anchor"), QStringLiteral("DepthMap Ausrichtung:"));
    // idClicked fires on clicks, not on setChecked, so this handler has no Loading() guard.
    connect(anchor_, &QButtonGroup::idClicked, this, [this](int id) {
        WorkingAs<Overlay>().Anchor = id;
        Changed();
    });
    marginV_ = AddNumber(1, QStringLiteral("Vertical"), QStringLiteral("Vertical:"), 0,
                         Overlay::kMaxMargin);
    connect(marginV_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Overlay>().MarginV = value;
        Changed();
    });
    marginH_ = AddNumber(2, QStringLiteral("Horizontal"), QStringLiteral("Hoizontal:"), 0,
                         Overlay::kMaxMargin);
    connect(marginH_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Overlay>().MarginH = value;
        Changed();
    });
    width_ = AddNumber(3, QStringLiteral("Width"), QStringLiteral("Width:"),
                       Overlay::kMinOverlaySize, Overlay::kMaxOverlaySize);
    connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        // The depth-map size is passed along so the setter can work with the depth map's
        // proportions.
        const QSize depthMap = DepthMapSize();
        WorkingAs<Overlay>().SetOverlayWidth(value, depthMap.width(), depthMap.height());
        // Shows both sizes as the setter left them, without re-entering the size handlers.
        ShowSize();
        Changed();
    });
    height_ = AddNumber(4, QStringLiteral("Height"), QStringLiteral("Height:"),
                        Overlay::kMinOverlaySize, Overlay::kMaxOverlaySize);
    connect(height_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        const QSize depthMap = DepthMapSize();
        WorkingAs<Overlay>().SetOverlayHeight(value, depthMap.width(), depthMap.height());
        ShowSize();
        Changed();
    });
    link_ = AddCheck(5, QStringLiteral("LinkButton"), QStringLiteral("Proportionen verbinden"));
    connect(link_, &QCheckBox::toggled, this, [this](bool on) {
        if (Loading())
            return;
        const QSize depthMap = DepthMapSize();
        // Switching the link can change the stored sizes, so both are shown again.
        WorkingAs<Overlay>().SetKeepAspect(on, depthMap.width(), depthMap.height());
        ShowSize();
        Changed();
    });
    FinishLayout();
}

QSize TAfBu_DepthMap::DepthMapSize() const
{
    // Without the service table or its DepthMapSize callback, a default QSize of -1 by -1 is
    // returned.
    return Services() && Services()->DepthMapSize ? Services()->DepthMapSize() : QSize();
}

std::unique_ptr<Tool_ab> TAfBu_DepthMap::NewObject() const
{
    const QSize depthMap = DepthMapSize();
    // ForNewObject builds the starting overlay from the depth map's width and height.
    return std::make_unique<Overlay>(Overlay::ForNewObject(depthMap.width(), depthMap.height()));
}

void TAfBu_DepthMap::ShowSize()
{
    // The linked side is shown without being taken as an edit of its own.
    const QSignalBlocker blockWidth(width_);
    // Both blockers live until the function returns, so neither setValue below reaches a
    // valueChanged handler, and no setter or Changed() runs.
    const QSignalBlocker blockHeight(height_);
    width_->setValue(WorkingAs<Overlay>().OverlayWidth);
    height_->setValue(WorkingAs<Overlay>().OverlayHeight);
}

void TAfBu_DepthMap::LoadControls()
{
    const Overlay& overlay = WorkingAs<Overlay>();
    // An Anchor value with no matching button leaves the group as it was.
    if (QAbstractButton* button = anchor_->button(overlay.Anchor))
        button->setChecked(true);
    marginV_->setValue(overlay.MarginV);
    marginH_->setValue(overlay.MarginH);
    link_->setChecked(overlay.KeepAspect != 0);
    // Width and height are filled through ShowSize with signals blocked.
    ShowSize();
}

} // namespace lumora
