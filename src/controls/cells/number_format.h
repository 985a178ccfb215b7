#pragma once

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;

/// Who makes the display text of a column's values.
enum class FormatKind {
    None,  ///< Nobody: the column has no number format, or the one that it names is not to be had.
    Event,
    ExternalEditor,
    Container,
};

/// A column's `NumberFormat`, as it can be applied just now. Columns count from 1.
class NumberFormat {
public:
    NumberFormat(BoundControl& control, int column);

    FormatKind GetFormatKind() const { return kind_; }
    /// Runs the application's or the container's code. `bookmark` is that of the value's row.
    [[nodiscard]] HRESULT Apply(Variant value, const Blob& bookmark, RcString& text) const;

private:
    HRESULT FireFormatText(Variant value, const Blob& bookmark, RcString& text) const;
    HRESULT FormatByEditor(const Variant& value, RcString& text) const;
    HRESULT FormatByContainer(const Variant& value, RcString& text) const;

    BoundControl& control_;
    int column_;
    RcString format_;
    FormatKind kind_ = FormatKind::None;
};

/// The value in the type of the column's field; as it is when there is no field, or it cannot be converted.
Variant InFieldType(BoundControl& control, int column, const Variant& value);

}  // namespace vtl
