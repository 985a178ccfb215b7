/*
 * Keeps a cell's value in the form in which it was set, and makes the other form on demand and
 * caches it. Each setter drops the other form, so the two cannot disagree, and marks the value as
 * not stored.
 */
#include "controls/cells/cell_value.h"

#include <algorithm>

#include "framework/automation/coercion.h"

namespace vtl {

void CellValue::SetVariant(const VARIANT& value) {
    Variant copy;
    const bool copied = SUCCEEDED(VariantCopyInd(&copy, const_cast<VARIANT*>(&value)));
    value_ = copied ? std::optional(std::move(copy)) : std::nullopt;
    text_.reset();
    stored = false;
}

void CellValue::SetText(std::string_view text) {
    text_ = RcString(text);
    value_.reset();
    stored = false;
}

const RcString& CellValue::GetString() {
    if (!text_) text_ = value_ ? TextOf(*value_) : RcString();
    return *text_;
}

const Variant& CellValue::GetVariant() {
    if (!value_) value_ = text_ ? Variant(text_->View()) : Variant();
    return *value_;
}

std::shared_ptr<CellValue> CellValueArray::At(int index) const {
    return index >= 0 && index < std::ssize(values_) ? values_[index] : nullptr;
}

void CellValueArray::SetAt(int index, std::shared_ptr<CellValue> value) {
    if (index < 0) return;
    // Setting index 5 in an array of two makes it six long, with gaps at 2 to 4.
    if (index >= std::ssize(values_)) values_.resize(index + 1);
    // The former value is let go only after the slot holds the new one.
    values_[index].swap(value);
}

bool CellValueArray::IsEmpty() const {
    return std::ranges::none_of(values_, [](const auto& value) { return value != nullptr; });
}

}  // namespace vtl
