#include "controls/properties/layout_list.h"

#include <algorithm>

#include "framework/server/no_case_names.h"
#include "framework/server/server_module.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"

namespace vtl {
namespace {

constexpr size_t NameFieldSize = LayoutList::NameLength + 1;
constexpr size_t RecordSize = sizeof(std::uint32_t) + NameFieldSize;

std::string_view CutName(std::string_view name) { return name.substr(0, LayoutList::NameLength); }

auto IsNamed(std::string_view name) {
    return [name = CutName(name)](const LayoutRecord& record) { return LocaleCompareNoCase(record.name, name) == 0; };
}

}  // namespace

LayoutList LayoutList::FromBytes(std::span<const std::uint8_t> bytes) {
    LayoutList list;
    for (ByteReader reader(bytes); reader.Remaining() >= RecordSize;) {
        const auto id = reader.Read<std::uint32_t>();
        list.records_.push_back({id, std::string(CutName(reader.ReadText(NameFieldSize)))});
    }
    std::ranges::reverse(list.records_);
    return list;
}

std::vector<std::uint8_t> LayoutList::ToBytes() const {
    ByteWriter writer;
    for (const LayoutRecord& record : records_) {
        writer.Write<std::uint32_t>(record.id);
        writer.WriteText(record.name, NameFieldSize);
    }
    return writer.Take();
}

std::optional<int> LayoutList::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find_if(records_, IsNamed(name));
    if (found == records_.end()) return std::nullopt;
    return static_cast<int>(found - records_.begin());
}

const LayoutRecord* LayoutList::Find(std::string_view name) const {
    const auto index = IndexOf(name);
    return index ? &records_[*index] : nullptr;
}

std::string LayoutList::NameOf(std::uint32_t id) const {
    const auto found = std::ranges::find(records_, id, &LayoutRecord::id);
    return found == records_.end() ? std::string() : found->name;
}

const LayoutRecord& LayoutList::FindOrAdd(std::string_view name) {
    if (const LayoutRecord* record = Find(name)) return *record;
    return *records_.insert(records_.begin(), {NextId(), std::string(CutName(name))});
}

std::uint32_t LayoutList::NextId() const {
    std::vector<std::uint32_t> taken;
    taken.reserve(records_.size());
    for (const LayoutRecord& record : records_) taken.push_back(record.id);
    std::ranges::sort(taken);
    std::uint32_t id = taken.empty() ? 0 : taken.back();
    // After the highest id of all, the numbers start again and may be taken; the sorted ids are walked once.
    auto next = taken.begin();
    do {
        ++id;
        next = std::ranges::lower_bound(next, taken.end(), id);
    } while (next != taken.end() && *next == id);
    return id;
}

void LayoutList::RemoveName(std::string_view name) { std::erase_if(records_, IsNamed(name)); }

void LayoutList::ArrangeLike(const LayoutList& known) {
    // The names are grouped once, and each record finds its place once, before the sort compares the places.
    NoCaseNames places;
    for (int index = 0; index < known.Count(); ++index) places.Add(known.records_[index].name, index);
    std::vector<std::pair<int, LayoutRecord>> placed;
    placed.reserve(records_.size());
    for (LayoutRecord& record : records_) placed.emplace_back(places.Find(record.name), std::move(record));
    std::ranges::stable_sort(placed, {}, &std::pair<int, LayoutRecord>::first);
    for (std::size_t index = 0; index < placed.size(); ++index) records_[index] = std::move(placed[index].second);
}

}  // namespace vtl
