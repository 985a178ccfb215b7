#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vtl {

struct LayoutRecord {
    std::uint32_t id = 0;  ///< Names the layout's stream.
    std::string name;
};

/// The directory of a layout file. Names are cut to 31 bytes, and compared without regard to case.
class LayoutList {
public:
    /// The bytes of a name that the file keeps, in the ANSI code page.
    static constexpr size_t NameLength = 31;

    /// Each record goes to the front, so that reading a directory reverses it. A partial record at the end is ignored.
    [[nodiscard]] static LayoutList FromBytes(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> ToBytes() const;

    std::span<const LayoutRecord> Records() const { return records_; }
    int Count() const { return static_cast<int>(records_.size()); }
    std::optional<int> IndexOf(std::string_view name) const;
    bool Contains(std::string_view name) const { return IndexOf(name).has_value(); }
    /// Null when there is none.
    const LayoutRecord* Find(std::string_view name) const;
    /// Empty for an unknown id.
    std::string NameOf(std::uint32_t id) const;

    /// The record of that name; a new one comes first, with the id after the highest.
    const LayoutRecord& FindOrAdd(std::string_view name);
    void RemoveName(std::string_view name);
    /// Puts the layouts that `known` has too in its order, behind the others.
    void ArrangeLike(const LayoutList& known);

private:
    std::uint32_t NextId() const;

    std::vector<LayoutRecord> records_;
};

}  // namespace vtl
