#pragma once

#include <map>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/util/rc_string.h"
#include "framework/util/string_dictionary.h"
#include "framework/win32/variant.h"

namespace vtl {

/// The format identifier of the one section that every object writes.
inline constexpr FMTID ControlSectionId{0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

/// The property id under which a stream holds a section's names. No value is stored under it.
inline constexpr DISPID DictionaryId = 0;

/// One section of a property set: values by property id, and names for those ids.
///
/// The bytes of a VT_BLOB value are a block that begins with its own total size as 32 bits.
class PropSection {
public:
    struct Entry {
        DISPID id;
        Variant value;
    };

    explicit PropSection(const FMTID& format) : format_(format) {}

    const FMTID& Format() const { return format_; }
    /// In the order in which their ids were first set.
    std::span<const Entry> Values() const { return values_; }
    const StringDictionary<DISPID>& Names() const { return names_; }
    const RcString& SectionName() const { return sectionName_; }

    /// Null when there is no such value; valid until the section changes.
    const Variant* FindValue(DISPID id) const;
    /// False, and Empty, when there is no such value.
    bool GetValue(DISPID id, Variant& value) const;
    void SetValue(DISPID id, Variant value);

    /// The first name of the id; empty when it has none.
    std::string_view FindName(DISPID id) const;
    /// False when the name is taken, which then keeps its id.
    bool SetName(DISPID id, std::string_view name);
    /// For a property that the type library does not declare.
    void SetNamedValue(DISPID id, std::string_view name, Variant value);
    void SetSectionName(RcString name) { sectionName_ = std::move(name); }

    void Clear();

private:
    FMTID format_;
    std::vector<Entry> values_;
    std::map<DISPID, size_t> positions_;
    StringDictionary<DISPID> names_;
    /// The first name of each id in byte order, by view into the dictionary, whose keys stay where they are.
    mutable std::unordered_map<DISPID, std::string_view> firstNames_;
    mutable bool namesIndexed_ = true;
    RcString sectionName_;
};

}  // namespace vtl
