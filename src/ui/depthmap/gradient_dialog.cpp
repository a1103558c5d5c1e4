/*
 * Adds the start and end depth rows to the pictured-object dialog and moves these two values
 * between the grey fields and the byte-sized values a subclass stores. StartDepth and EndDepth
 * read the fields as they stand; LoadDepths and StoreDepths copy into and out of the caller's
 * parameters.
 */
#include "ui/depthmap/gradient_dialog.h"

#include "ui/widgets/lumo_grey_field.h"

namespace lumora {

GradientDialog::GradientDialog(const QString& objectName, const QString& caption,
                               const QString& helpPage, QWidget* parent)
    : PicturedObjectDialog(objectName, caption, helpPage, parent)
{
    // The heading takes row 0 and the two depths rows 1 and 2, so a subclass's own rows follow
    // below them.
    AddHeading(0, QStringLiteral("EbenenwahlLabel"), QStringLiteral("Ebenenwahl:"));
    AddCaption(1, QStringLiteral("StartLabel"), QStringLiteral("Start:"));
    start_ = AddGreyRow(1, QStringLiteral("Start"));
    AddCaption(2, QStringLiteral("EndeLabel"), QStringLiteral("Ende:"));
    end_ = AddGreyRow(2, QStringLiteral("Ende"));
}

int GradientDialog::StartDepth() const
{
    return start_->Value();
}

int GradientDialog::EndDepth() const
{
    return end_->Value();
}

void GradientDialog::LoadDepths(uint8_t start, uint8_t end)
{
    start_->SetValue(start);
    end_->SetValue(end);
}

void GradientDialog::StoreDepths(uint8_t& start, uint8_t& end) const
{
    // The field's int value is narrowed to a byte for storage.
    start = static_cast<uint8_t>(start_->Value());
    end = static_cast<uint8_t>(end_->Value());
}

} // namespace lumora
