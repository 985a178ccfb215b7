#include "framework/control/predefined_strings.h"

#include "framework/win32/com_text.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/task_memory.h"

namespace vtl {

PredefinedStrings PredefinedStrings::Adopt(CALPOLESTR& strings) {
    const std::span texts(strings.pElems, strings.pElems ? strings.cElems : 0);
    const ScopeExit freeList([&] {
        std::ranges::for_each(texts, TaskMemFree);
        TaskMemFree(std::exchange(strings, {}).pElems);
    });
    PredefinedStrings list;
    for (const wchar_t* text : texts) list.choices_.push_back({text ? text : L"", static_cast<DWORD>(list.Count())});
    return list;
}

void PredefinedStrings::CopyTo(CALPOLESTR& strings, CADWORD& cookies) const {
    const auto count = static_cast<ULONG>(Count());
    auto textArray = TaskMemory<LPOLESTR>::Allocate(count);
    auto cookieArray = TaskMemory<DWORD>::Allocate(count);
    std::vector<TaskMemory<wchar_t>> texts(count);
    for (ULONG index = 0; index < count; ++index) {
        texts[index] = TaskMemory(TaskMemDupW(choices_[index].text.c_str()));
        if (!texts[index]) throw std::bad_alloc();
        cookieArray[index] = choices_[index].cookie;
    }
    for (ULONG index = 0; index < count; ++index) textArray[index] = texts[index].Detach();
    strings = {count, count ? textArray.Detach() : nullptr};
    cookies = {count, count ? cookieArray.Detach() : nullptr};
}

}  // namespace vtl
