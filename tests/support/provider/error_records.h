#pragma once

#include <string>
#include <vector>

#include "framework/win32/interface_ptr.h"

namespace vtl::test {

struct ErrorRecord {
    std::wstring description;
    DWORD minor = 0;
    InterfacePtr<IUnknown> custom{};
};

/// Makes an OLE DB error object with these records, in this order, the thread's error object.
void RaiseProviderError(HRESULT result, std::vector<ErrorRecord> records);

}  // namespace vtl::test
