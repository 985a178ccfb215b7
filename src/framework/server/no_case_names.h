#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtl {

/// Names with a number each, found as `LocaleCompareNoCase` matches them without comparing a name with every other:
/// names are grouped by the locale's case-blind sort key, which two names that compare equal share.
class NoCaseNames {
public:
    static constexpr int None = -1;

    /// A name added again keeps its first number.
    void Add(std::string_view name, int number);
    void Clear();
    bool Empty() const { return exact_.empty(); }

    /// The number of the name equal byte for byte, else of the first added that compares equal ignoring case.
    int Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != None; }
    /// False once the module's locale has changed since the names were grouped: they need grouping again.
    bool Current() const;

private:
    struct Entry {
        std::string name;
        int number;
    };

    unsigned long locale_ = 0;
    std::unordered_map<std::string, int> exact_;
    std::unordered_map<std::string, std::vector<Entry>> similar_;
};

}  // namespace vtl
