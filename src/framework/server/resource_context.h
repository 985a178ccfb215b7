#pragma once

#include <string>
#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"

namespace vtl {

/// Message number n is the string resource with this id less n.
inline constexpr UINT MessageStringBase = 24096;

/// The message texts of a control and of the objects that belong to it. They come from the resource module's string
/// table once that is enabled, and otherwise from a language table among the server's RCDATA resources.
class ResourceContext {
public:
    /// E_FAIL when a language table is needed and missing; the former one then stays.
    HRESULT LoadLanguage(LCID locale);
    /// Forgets the language table.
    void Reset() { messages_.clear(); }

    /// The message as it is stored; empty when there is none.
    RcString LookupString(UINT number) const;
    /// The message with "@0" to "@9" replaced by the lines of `arguments`. A message without placeholders is
    /// followed by the arguments.
    RcString GetString(UINT number, const char* arguments = nullptr) const;

private:
    struct Message {
        UINT number;
        std::string text;
    };

    std::vector<Message> messages_;
};

}  // namespace vtl
