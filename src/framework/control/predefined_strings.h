#pragma once

#include <string>
#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"

namespace vtl {

/// The choices that a property browser shows in its drop-down list.
class PredefinedStrings {
public:
    /// Takes over and frees a list in task memory. Each text's cookie is its index.
    [[nodiscard]] static PredefinedStrings Adopt(CALPOLESTR& strings);

    void Add(const RcString& text, DWORD cookie) { choices_.push_back({text.GetWide(), cookie}); }
    size_t Count() const { return choices_.size(); }
    const std::wstring& TextAt(size_t index) const { return choices_.at(index).text; }

    /// Fills both arrays from task memory, for the browser to free. Running out of memory throws, and fills neither.
    void CopyTo(CALPOLESTR& strings, CADWORD& cookies) const;

private:
    struct Choice {
        std::wstring text;
        DWORD cookie;
    };

    std::vector<Choice> choices_;
};

}  // namespace vtl
