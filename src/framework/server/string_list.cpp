#include "framework/server/string_list.h"

#include "framework/server/server_module.h"

namespace vtl {

bool StringList::Contains(std::string_view text) const {
    std::string_view rest(strings ? strings : "", strings ? length : 0);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::string_view one = rest.substr(0, end);
        if (LocaleCompareNoCase(one, text) == 0) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace vtl
