#pragma once

#include <initializer_list>
#include <vector>

#include "framework/server/class_info.h"
#include "resources/guids.h"

namespace vtl {

inline constexpr char CompanionServerFile[] = "VTOGUB7.DLL";

/// The type library of all the server's classes. The combo describes it in words of its own.
constexpr LibraryDescription ServerTypeLibrary(const char* description = "Quentara Vantle List Pro 7.0 (OLEDB)") {
    return {"VantleList70", description, libid::VantleList70, {libid::MajorVersion, libid::MinorVersion}};
}

/// The passes in which a control's properties are loaded. Each needs what the earlier ones have set up.
namespace load_order {
inline constexpr std::int16_t Settings = 10;
inline constexpr std::int16_t Splits = 15;
inline constexpr std::int16_t RowDividers = 16;
inline constexpr std::int16_t Columns = 20;
inline constexpr std::int16_t Bands = 25;
inline constexpr std::int16_t RowSizing = 30;
inline constexpr std::int16_t Styles = 40;
}  // namespace load_order

/// Patterns for `PropertyRows::Add`.
inline constexpr PropTableEntry AnyMember;
inline constexpr PropTableEntry SavedSetting = AnyMember.Persistent(load_order::Settings).Listed();
inline constexpr PropTableEntry StyleSetting = AnyMember.Type(VT_VARIANT).Listed().Browse({.style = true});

/// A property table that is built from groups of like members.
class PropertyRows {
public:
    /// Adds a row like `pattern` for each member.
    void Add(std::initializer_list<DISPID> members, PropTableEntry pattern);
    PropTable Table() const { return rows_; }

private:
    std::vector<PropTableEntry> rows_;
};

/// The rows that the list and the combo have in common.
PropertyRows SharedControlProperties();

/// The descriptor of either control.
class ControlClassInfo final : public ClassInfo {
public:
    /// `properties` takes the place of the description's table.
    ControlClassInfo(const ClassDescription& description, PropertyRows properties);

    DWORD GetMiscStatus() const override;
    RcString GetHelpDirectory() const override;
    HRESULT RegisterCategories() const override;
    /// The controls register no verbs.
    std::optional<Verb> GetVerb(int) const override { return std::nullopt; }

private:
    PropertyRows properties_;
};

}  // namespace vtl
