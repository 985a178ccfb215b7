#pragma once

#include <optional>
#include <span>
#include <vector>

#include "framework/server/prop_table.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

struct EnumConstant {
    RcString name;
    Variant value;
};

/// The type of a parameter or a result, reduced to what a VARIANT can hold.
struct MemberType {
    VARTYPE vt = VT_EMPTY;
    std::vector<EnumConstant> constants;  ///< Those of an enumeration, whose type is VT_I4.
    /// Declared as an unsigned 32-bit number, such as a colour, and held as VT_I4 all the same.
    bool unsignedLong = false;

    void Set(ITypeInfo& typeInfo, const TYPEDESC& description);
    bool IsObject() const { return vt == VT_DISPATCH || vt == VT_UNKNOWN; }
    /// `source` converted to `vt`, as a script, a page and a saved form all give it. `target` may be `source`.
    [[nodiscard]] HRESULT Coerce(Variant& target, const VARIANT& source) const;
    /// As in "1 - vnlRight"; empty for an index that no constant has.
    RcString GetEnumText(int index) const;
    /// The text of the constant with that value, or "Invalid".
    RcString GetValueText(const VARIANT& value) const;
    /// True also when the type has no constants.
    bool IsOutsideEnum(const VARIANT& value) const;
};

/// One function or variable of a dispatch interface. A property that is declared as a get and a put function has two
/// entries, and the class's property table describes the first.
struct MemberEntry {
    DISPID dispid = DISPID_UNKNOWN;
    RcString name;
    /// The data-member property that goes with a data-source property.
    DISPID companion = 0;
    std::vector<MemberType> parameters;
    int optionalCount = 0;
    MemberType result;
    int persistenceOrder = 0;
    std::optional<ValueRange> range;
    const PropTableHelper* helper = nullptr;
    Variant defaultValue;

    bool readable = false;
    bool writable = false;
    bool putFunction = false;  ///< The last parameter is the value.
    bool method = false;
    bool persistent = false;
    bool elementWise = false;  ///< Saved as an array of its items.
    bool subObject = false;
    bool bindable = false;
    bool requestEdit = false;
    bool validated = false;
    bool noOwnSave = false;  ///< Left out of saved property sets and of the pages' automatic listing.
    bool listed = false;     ///< Always shown by the pages.
    bool indexed = false;    ///< The arguments of a read are meant for the object that it returns.

    /// True also for a value that is no number. Without a range nothing is outside.
    bool IsOutsideRange(const VARIANT& value) const;
};

/// The members that the type library declares for an interface, merged with the class's property table.
class MemberTable {
public:
    /// The rows must outlive the table.
    [[nodiscard]] HRESULT Build(ITypeInfo& typeInfo, PropTable rows = {});
    void Clear() { entries_.clear(); }

    /// The first entry with the DISPID that suits the DISPATCH_ flags; with none, simply the first.
    const MemberEntry* Find(DISPID dispid, WORD invokeKind = 0) const;
    /// Functions first, then variables, each in the type library's order.
    std::span<const MemberEntry> Entries() const { return entries_; }

private:
    void Merge(PropTable rows);

    std::vector<MemberEntry> entries_;
};

}  // namespace vtl
