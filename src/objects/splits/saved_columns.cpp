#include "objects/splits/saved_columns.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "controls/window/column_access.h"
#include "framework/persistence/bag_format.h"
#include "framework/win32/guard.h"
#include "framework/win32/screen_dc.h"
#include "framework/win32/text.h"
#include "grid/api/column_messages.h"
#include "grid/api/split_column_messages.h"
#include "objects/splits/column_prop_block.h"
#include "objects/splits/saved_column_properties.h"

namespace vtl {

namespace {

using Version = ColumnPropBlock::Version;

constexpr std::string_view CountStart = "Columns.Count=";
constexpr std::string_view ColumnStart = "Column(";
constexpr std::string_view ColumnEnd = ").";

int CountColumns(const SplitHandle& split) { return split.Send(msg::GetColumnCount); }

ColumnHandle ColumnOf(const SplitHandle& split, int number) { return {split.control, number, split.number}; }

/// Call it before the split is addressed.
void MakeColumns(const SplitHandle& split, int count) {
    if (count == CountColumns(split)) return;
    const GridPort& port = split.control.Port();
    port.Perform(msg::SetColumnCount, 0);
    port.Perform(msg::SetColumnCount, count);
    for (int column = 1; column <= count; ++column) port.GridCallQuiet(msg::SetColumnWrapText, column, false);
}

/// Applies the saved values of a split's columns.
class ColumnLoader {
public:
    ColumnLoader(const SplitHandle& split, Version version)
        : split_(split), version_(version), addressed_(split.control.Port(), split.number) {}

    void Apply(int number, const SavedColumnProperty& property, std::int32_t value) {
        const ColumnHandle column = ColumnOf(split_, number);
        if (!property.apply) {
            width_ = value;
            return;
        }
        if (property.Accepts(value)) property.apply(column, value);
        // A width includes the divider, so it has to wait for that.
        if (property.identifier == msg::SetColumnDividerStyle.number) column.Send(msg::SetColumnWidth, WidthInPixels());
    }

    /// Values with an unknown identifier are skipped.
    void Apply(int number, std::uint32_t identifier, std::int32_t value) {
        const auto properties = SavedColumnProperties();
        const auto found = std::ranges::find(properties, identifier, &SavedColumnProperty::identifier);
        if (found != properties.end()) Apply(number, *found, value);
    }

private:
    /// A damaged block may hold any width: the column gets no more than a script could give it.
    int WidthInPixels() const { return std::clamp(SavedWidthInPixels(), 0, LargestLengthInPixels); }

    int SavedWidthInPixels() const {
        switch (version_) {
            case Version::HimetricWidths: return split_.control.HimetricToPixelsX(width_);
            case Version::ScreenHimetricWidths: return ScreenDC().HimetricToDevice(SIZE{width_, 0}).cx;
            default: return split_.control.ContainerToPixelsValue(std::bit_cast<float>(width_), Coordinate::Width);
        }
    }

    const SplitHandle split_;
    const Version version_;
    const AddressedSplit addressed_;
    std::int32_t width_ = 0;
};

void LoadBlock(const SplitHandle& split, const ColumnPropBlock& block) {
    if (block.columns.empty()) return;
    MakeColumns(split, std::ssize(block.columns));
    ColumnLoader loader(split, block.version);
    for (const auto& [number, properties] : block.columns) {
        if (number < 1 || number > block.columns.size()) continue;
        for (const auto& [identifier, value] : properties) loader.Apply(number, identifier, value);
    }
}

void LoadLegacyColumns(const SplitHandle& split, const std::vector<LegacyColumn>& columns) {
    if (columns.empty()) return;
    MakeColumns(split, std::ssize(columns));
    const AddressedSplit addressed(split.control.Port(), split.number);
    const bool editAlways = split.control.Columns().GetSplitMode(split.number) == SplitMode::FloatingEditor;
    for (int number = 0; const LegacyColumn& saved : columns) {
        const ColumnHandle column = ColumnOf(split, ++number);
        column.Send(msg::SetColumnWidth, split.control.ContainerToPixelsValue(saved.width, Coordinate::Width));
        if (IsDividerStyle(saved.dividerStyle)) {
            column.Send(msg::SetColumnDividerStyle, static_cast<DividerStyle>(saved.dividerStyle));
        }
        column.Send(msg::SetColumnVertColor, saved.vertColor);
        column.Send(msg::SetColumnEditAlways, editAlways);
        column.Send(msg::SetColumnAllowSizing, saved.allowSizing);
        column.Send(msg::SetColumnStyleWord, saved.flags);
        column.Send(msg::SetColumnVisible, saved.visible);
    }
}

std::vector<std::string> ColumnLines(const SplitHandle& split) {
    const int count = CountColumns(split);
    if (count == 0) return {};
    std::vector lines{std::string(CountStart) + std::to_string(count)};
    const AddressedSplit addressed(split.control.Port(), split.number);
    for (int number = 1; number <= count; ++number) {
        const std::string start = std::string(ColumnStart).append(std::to_string(number - 1)).append(ColumnEnd);
        for (const SavedColumnProperty& property : SavedColumnProperties()) {
            const std::int32_t value = property.read(ColumnOf(split, number));
            if (value == property.defaultValue) continue;
            lines.push_back(start + std::string(property.name) + "=" + std::to_string(value));
        }
    }
    return lines;
}

/// What follows the first `marker`; empty without one.
std::optional<std::string_view> TextAfter(std::string_view text, std::string_view marker) {
    const size_t found = text.find(marker);
    return found == text.npos ? std::nullopt : std::optional(text.substr(found + marker.size()));
}

std::optional<long long> LeadingNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    long long number = 0;
    const bool parsed = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{};
    return parsed ? std::optional(number) : std::nullopt;
}

/// Takes the lines of the text form one by one. The values that they pass over get their defaults.
class ColumnLineReader {
public:
    ColumnLineReader(const SplitHandle& split, int count) : loader_(split, Version::HimetricWidths), count_(count) {}

    void Read(std::string_view line) {
        const std::string_view rest = TextAfter(line, ColumnStart).value_or("");
        const auto index = LeadingNumber(rest);
        const auto assignment = TextAfter(rest, ColumnEnd);
        if (!index || *index < 0 || *index >= count_ || !assignment) return;
        if (*index + 1 != column_) {
            FinishColumn();
            column_ = static_cast<int>(*index) + 1;
            remaining_ = SavedColumnProperties();
        }
        Assign(*assignment);
    }

    void FinishColumn() { ApplyDefaults(remaining_.size()); }

private:
    /// A property that comes out of order is ignored.
    void Assign(std::string_view assignment) {
        const auto value = TextAfter(assignment, "=");
        const std::string_view name = assignment.substr(0, assignment.find('='));
        const auto found = std::ranges::find(remaining_, name, &SavedColumnProperty::name);
        if (!value || found == remaining_.end()) return;
        ApplyDefaults(found - remaining_.begin());
        const auto number = static_cast<std::int32_t>(LeadingNumber(*value).value_or(0));
        ApplyNext(found->Accepts(number) ? number : found->defaultValue);
    }

    void ApplyDefaults(size_t count) {
        for (; count > 0; --count) ApplyNext(remaining_.front().defaultValue);
    }

    void ApplyNext(std::int32_t value) {
        loader_.Apply(column_, remaining_.front(), value);
        remaining_ = remaining_.subspan(1);
    }

    ColumnLoader loader_;
    const int count_;
    int column_ = 0;
    std::span<const SavedColumnProperty> remaining_;
};

}  // namespace

std::vector<std::uint8_t> GetColumnBlock(const SplitHandle& split) {
    const int count = CountColumns(split);
    if (count == 0) return {};
    // Unlike the text form, this one has the minimum width last.
    std::vector properties(SavedColumnProperties().begin(), SavedColumnProperties().end());
    std::ranges::stable_partition(properties,
                                  [](auto& row) { return row.identifier != msg::SetColumnMinWidth.number; });

    const AddressedSplit addressed(split.control.Port(), split.number);
    ColumnPropBlock block;
    for (int number = 1; number <= count; ++number) {
        block.AddColumn(number);
        for (const SavedColumnProperty& property : properties) {
            block.AddProperty(property.identifier, property.read(ColumnOf(split, number)));
        }
    }
    return block.Write();
}

void SetColumnBlock(const SplitHandle& split, std::span<const std::uint8_t> bytes) {
    if (const auto block = ColumnPropBlock::Read(bytes)) {
        LoadBlock(split, *block);
    } else {
        LoadLegacyColumns(split, ReadLegacyColumns(bytes));
    }
}

HRESULT WriteColumnText(const SplitHandle& split, IPropertyBag& bag, std::string_view prefix) {
    const std::string name = bag_format::FullName(prefix, ColumnPropsName);
    for (int index = 0; const std::string& line : ColumnLines(split)) {
        Variant text(line);
        const HRESULT result = bag.Write(ToWide(bag_format::IndexedName(name, index)).c_str(), &text);
        // Without the count nothing can be read back. A column line that the bag refuses costs that value alone:
        // the next line takes its place, so that the lines stay unbroken.
        if (index == 0) VTL_RETURN_IF_FAILED(result);
        if (SUCCEEDED(result)) ++index;
    }
    return S_OK;
}

void ReadColumnText(const SplitHandle& split, const SAFEARRAY* lines) {
    const auto texts = ElementsOf<BSTR>(lines);
    if (texts.empty() || lines->cDims != 1) return;
    const std::string heading = ToAnsi(BstrView(texts.front()));
    const long long stated = LeadingNumber(TextAfter(heading, CountStart).value_or("")).value_or(0);
    if (stated <= 0) return;
    // Columns whose values are all defaults have no lines, so the count stands on its own, up to the grid's limit.
    const auto count = static_cast<int>(std::min<long long>(stated, MaxColumnCount));

    MakeColumns(split, count);
    ColumnLineReader reader(split, count);
    for (const BSTR text : texts.subspan(1)) reader.Read(ToAnsi(BstrView(text)));
    reader.FinishColumn();
}

}  // namespace vtl
