#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "framework/win32/platform.h"

namespace vtl {

class AutoObject;

/// Empties a combo box and fills it with a property's choices. Answers their number, or -1 when there are none to
/// be had.
using ChoiceFiller = int (*)(HWND comboBox, AutoObject* control);

/// Tells the property pages which editor a property needs. The framework only carries it.
struct PropTableHelper {
    bool column = false;  ///< Belongs to the pages' view of a single column.
    bool color = false;
    bool style = false;
    bool picture = false;
    bool font = false;
    bool controlName = false;  ///< The filler lists other controls of the form.
    bool layout = false;       ///< Names a layout or a layout file.
    bool icon = false;         ///< A picture that may be an icon.
    bool cursor = false;       ///< A picture that may be a cursor.
    ChoiceFiller filler = nullptr;
};

struct ValueRange {
    LONG minimum;
    LONG maximum;
};

/// Says of one member what the type library cannot. Start a row with `Property`, and add what applies:
///
///     constexpr PropTableEntry SplitProperties[] = {
///         Property(dispid::Caption).Persistent(1).Default(L"").Listed(),
///         Property(dispid::Columns).Type(VT_DISPATCH).Indexed(),
///         Property(dispid::Style).Type(VT_VARIANT).Listed().Browse({.style = true}),
///     };
///
/// Rows for the same member add up. A row for a member that the interface does not declare is ignored.
struct PropTableEntry {
    DISPID dispid = DISPID_UNKNOWN;
    std::optional<VARTYPE> type;
    std::optional<std::int16_t> persistenceOrder;
    std::optional<ValueRange> range;
    std::optional<PropTableHelper> helper;
    std::optional<LONG> integerDefault;
    std::optional<bool> booleanDefault;
    const wchar_t* textDefault = nullptr;
    DISPID companion = 0;
    bool indexed = false;
    bool method = false;
    bool writable = false;
    bool subObject = false;
    bool validated = false;
    bool noOwnSave = false;
    bool listed = false;

    using Row = PropTableEntry;

    /// Replaces the declared type.
    constexpr Row Type(VARTYPE value) const { return With(&Row::type, value); }
    /// Saved with the object; members are loaded and copied in ascending order.
    constexpr Row Persistent(std::int16_t order) const { return With(&Row::persistenceOrder, order); }
    /// Copied and loaded like any persistent member, but left out of what the object saves and of the pages.
    constexpr Row NoOwnSave() const { return With(&Row::noOwnSave, true); }
    /// The value is a collection, which gets the arguments of a read. In a persistent row: saved item by item.
    constexpr Row Indexed() const { return With(&Row::indexed, true); }
    constexpr Row Method() const { return With(&Row::method, true); }
    constexpr Row Writable() const { return With(&Row::writable, true); }
    /// A data source, whose object is passed on unconverted, and the property that names its data member.
    constexpr Row SubObject(DISPID member = 0) const {
        return With(&Row::subObject, true).With(&Row::companion, member);
    }
    /// New values are offered to `AutoObject::ValidateProperty`.
    constexpr Row Validated() const { return With(&Row::validated, true); }
    constexpr Row Range(LONG minimum, LONG maximum) const { return With(&Row::range, ValueRange{minimum, maximum}); }
    /// Always shown by the property pages.
    constexpr Row Listed() const { return With(&Row::listed, true); }
    constexpr Row Browse(PropTableHelper value) const { return With(&Row::helper, value); }
    /// The value that a property bag leaves out, and stands for when the member is missing from it.
    constexpr Row Default(int value) const { return With(&Row::integerDefault, LONG{value}); }
    constexpr Row Default(bool value) const { return With(&Row::booleanDefault, value); }
    constexpr Row Default(const wchar_t* value) const { return With(&Row::textDefault, value ? value : L""); }
    Row Default(const char*) const = delete;

private:
    template <class Field, class Value>
    constexpr Row With(Field Row::*field, Value value) const {
        Row row = *this;
        row.*field = value;
        return row;
    }
};

constexpr PropTableEntry Property(DISPID dispid) { return {.dispid = dispid}; }

using PropTable = std::span<const PropTableEntry>;

}  // namespace vtl
