// The storage behind `thread_local`, which this compiler emulates through two functions of its runtime library. The
// library's own takes a TLS index the first time a module uses it and never gives it back, and a process has only
// about a thousand: one that loads and unloads a module that often, as a container that frees unused libraries may,
// is left without, and the library then aborts the process. These take the place of the library's, and give the
// index back, with every thread's variables, when the module is unloaded. They allocate from the process heap, since
// the exception machinery itself keeps its state in a thread-local variable.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "framework/win32/platform.h"

namespace {

/// The record that the compiler makes for each thread-local variable.
struct EmulatedVariable {
    std::uintptr_t size;
    std::uintptr_t align;
    /// The variable's slot, counted from 1; 0 until the variable is first used.
    std::uintptr_t slot;
    /// The first value, or null for zeros.
    const void* initial;
};

/// A thread's variables, in the list of all threads' so that the module's end can free those of every thread.
struct ThreadValues {
    ThreadValues* previous;
    ThreadValues* next;
    std::uintptr_t count;
    void** values;
};

SRWLOCK lock = SRWLOCK_INIT;
DWORD key = TLS_OUT_OF_INDEXES;
std::uintptr_t slotsGiven;
ThreadValues allThreads{&allThreads, &allThreads, 0, nullptr};

/// Nothing can be reported from here: the callers include the throwing of an exception.
[[noreturn]] void OutOfMemory() { std::abort(); }

void* Allocate(size_t size) {
    void* const memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (!memory) OutOfMemory();
    return memory;
}

void Free(void* memory) {
    if (memory) HeapFree(GetProcessHeap(), 0, memory);
}

std::uintptr_t GiveSlot(EmulatedVariable& variable) {
    AcquireSRWLockExclusive(&lock);
    std::uintptr_t slot = variable.slot;
    if (slot == 0) __atomic_store_n(&variable.slot, slot = ++slotsGiven, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&lock);
    return slot;
}

DWORD Key() {
    if (const DWORD made = __atomic_load_n(&key, __ATOMIC_ACQUIRE); made != TLS_OUT_OF_INDEXES) return made;
    AcquireSRWLockExclusive(&lock);
    if (key == TLS_OUT_OF_INDEXES) __atomic_store_n(&key, TlsAlloc(), __ATOMIC_RELEASE);
    const DWORD made = key;
    ReleaseSRWLockExclusive(&lock);
    if (made == TLS_OUT_OF_INDEXES) OutOfMemory();
    return made;
}

ThreadValues& ValuesWithRoomFor(std::uintptr_t slot) {
    const DWORD index = Key();
    auto* values = static_cast<ThreadValues*>(TlsGetValue(index));
    if (values && slot <= values->count) return *values;
    // Room for the variables that other modules' code has yet to use, so that growing is rare.
    const std::uintptr_t count = slot + 16;
    void** const grown = static_cast<void**>(Allocate(count * sizeof(void*)));

    AcquireSRWLockExclusive(&lock);
    if (values) {
        std::memcpy(grown, values->values, values->count * sizeof(void*));
        Free(values->values);
    } else {
        values = static_cast<ThreadValues*>(Allocate(sizeof(ThreadValues)));
        values->previous = allThreads.previous;
        values->next = &allThreads;
        values->previous->next = allThreads.previous = values;
    }
    values->count = count;
    values->values = grown;
    ReleaseSRWLockExclusive(&lock);
    TlsSetValue(index, values);
    return *values;
}

/// Each value's block keeps the start of its allocation just before the value, for alignments that the heap lacks.
void* MakeValue(const EmulatedVariable& variable) {
    const std::uintptr_t align = variable.align > sizeof(void*) ? variable.align : sizeof(void*);
    auto* const block = static_cast<char*>(Allocate(variable.size + align + sizeof(void*)));
    const auto start = reinterpret_cast<std::uintptr_t>(block + sizeof(void*));
    auto* const value = reinterpret_cast<char*>((start + align - 1) & ~(align - 1));
    reinterpret_cast<void**>(value)[-1] = block;
    if (variable.initial) std::memcpy(value, variable.initial, variable.size);
    return value;
}

/// Takes the thread's values out of the list; the lock is held.
void FreeValues(ThreadValues* values) {
    values->previous->next = values->next;
    values->next->previous = values->previous;
    for (std::uintptr_t index = 0; index < values->count; ++index) {
        if (values->values[index]) Free(static_cast<void**>(values->values[index])[-1]);
    }
    Free(values->values);
    Free(values);
}

void NTAPI ThreadNotice(void*, DWORD reason, void*) {
    if (reason != DLL_THREAD_DETACH || key == TLS_OUT_OF_INDEXES) return;
    auto* const values = static_cast<ThreadValues*>(TlsGetValue(key));
    if (!values) return;
    TlsSetValue(key, nullptr);
    AcquireSRWLockExclusive(&lock);
    FreeValues(values);
    ReleaseSRWLockExclusive(&lock);
}

/// Made before the module's other static objects, and so destroyed after them, which may still use their threads'
/// variables.
struct ModuleEnd {
    ~ModuleEnd() {
        AcquireSRWLockExclusive(&lock);
        while (allThreads.next != &allThreads) FreeValues(allThreads.next);
        // Code that runs later still and uses its variables would begin again with a new index.
        if (key != TLS_OUT_OF_INDEXES) TlsFree(std::exchange(key, TLS_OUT_OF_INDEXES));
        ReleaseSRWLockExclusive(&lock);
    }
};

[[gnu::init_priority(101)]] ModuleEnd moduleEnd;

// The system calls the functions of this section of every module when one of its threads ends.
[[gnu::section(".CRT$XLF"), gnu::used]] PIMAGE_TLS_CALLBACK threadNotice = ThreadNotice;

}  // namespace

extern "C" void* __emutls_get_address(void* record) {
    auto* const variable = static_cast<EmulatedVariable*>(record);
    std::uintptr_t slot = __atomic_load_n(&variable->slot, __ATOMIC_ACQUIRE);
    if (slot == 0) slot = GiveSlot(*variable);
    void*& value = ValuesWithRoomFor(slot).values[slot - 1];
    if (!value) value = MakeValue(*variable);
    return value;
}

// Only variables that several files declare in common come through here.
extern "C" void __emutls_register_common(void* record, std::uintptr_t size, std::uintptr_t align, void* initial) {
    auto* const variable = static_cast<EmulatedVariable*>(record);
    if (variable->size < size) {
        variable->size = size;
        variable->initial = nullptr;
    }
    if (variable->align < align) variable->align = align;
    if (initial && size == variable->size) variable->initial = initial;
}
