#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

/// The value of a cell, as a VARIANT and as ANSI text. Each form is made from the other when it is first asked for.
class CellValue {
public:
    explicit CellValue(const VARIANT& value) { SetVariant(value); }
    explicit CellValue(std::string_view text) { SetText(text); }

    /// Follows a reference. A value that cannot be copied reads as empty.
    void SetVariant(const VARIANT& value);
    void SetText(std::string_view text);

    /// Empty for a value that has no text.
    const RcString& GetString();
    const Variant& GetVariant();

    /// The value has reached the cursor. Setting a new one clears this.
    bool stored = false;
    /// What the cell held before the edit.
    Variant previous;

private:
    std::optional<Variant> value_;
    std::optional<RcString> text_;
};

/// A cell's value set aside with two words of state.
struct PendingCell {
    /// Clears both words, and destroys the value.
    void Clear() {
        state = 0;
        moreState = 0;
        value.reset();
    }

    std::uint32_t state = 0;
    std::uint16_t moreState = 0;
    std::unique_ptr<CellValue> value;
};

/// Values by an index from 0, with gaps. They are shared, so that one survives a handler that replaces it.
class CellValueArray {
public:
    /// Null for a gap, and outside the array.
    std::shared_ptr<CellValue> At(int index) const;
    /// Null makes a gap. A negative index is ignored.
    void SetAt(int index, std::shared_ptr<CellValue> value);
    void RemoveAll() { std::exchange(values_, {}); }
    bool IsEmpty() const;

private:
    std::vector<std::shared_ptr<CellValue>> values_;
};

}  // namespace vtl
