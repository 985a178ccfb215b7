#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/automation/arguments.h"
#include "grid/api/style_record.h"

namespace vtl {

class BoundControl;
class GridPort;

/// Names a style of the grid: a table id, or one of `style_id` with the split and the column that it needs.
struct StyleAddress {
    int id;
    int split = 0;
    int column = 0;
};

/// A control's styles, as the control and its splits and columns use them. A failure is only returned: the object that
/// was called records it.
class NamedStyleAccess {
public:
    explicit NamedStyleAccess(BoundControl& control) : control_(control) {}

    /// Empty when there is no such style.
    std::optional<StyleRecord> ReadStyle(StyleAddress address) const;
    /// `value` is a name or a `Style` object, which stands for its name.
    [[nodiscard]] HRESULT FindNamedStyle(const Variant& value, StyleRecord& record) const;

    /// Makes a standard style, which takes over the attributes of a built-in one. False when the name is taken.
    bool CreateNamedStyle(std::string_view name, int templateId, std::string_view parent = NormalStyleName);
    /// Makes the standard style from which the others inherit.
    bool CreateNormalStyle();
    /// The application cannot remove these.
    bool IsStandardStyle(std::string_view name) const;

    /// An attached `Style` object for a table id.
    Variant GetStyleObject(int key) const;
    /// The get and the store of a property that holds a built-in style. A store gives that style a named parent.
    [[nodiscard]] HRESULT GetBuiltInStyle(StyleAddress address, Variant& value) const;
    [[nodiscard]] HRESULT SetBuiltInStyle(StyleAddress address, const Variant& value) const;

    /// The methods of these names, with their own arguments, for the cells that have the built-in style.
    [[nodiscard]] HRESULT AddRegexCellStyle(StyleAddress address, const Arguments& arguments) const;
    [[nodiscard]] HRESULT ClearRegexCellStyle(StyleAddress address, const Arguments& arguments) const;

private:
    const GridPort& Port() const;
    std::optional<StyleRecord> Complete(StyleRecord record) const;
    std::optional<StyleRecord> ReadNamedStyle(std::string_view name) const;
    std::optional<CellConditionRecord> BeginCondition(StyleAddress address, LONG condition) const;
    HRESULT ReadStyleArgument(const Variant& value, StyleRecord& record) const;

    BoundControl& control_;
    std::vector<std::string> standardNames_;
};

}  // namespace vtl
