#include "framework/win32/platform.h"

// A print library of another version, with all its exports: the controls must ask its version, and then leave it.

extern "C" {
int versionTabReport(int) { return 7022; }

void* newTabReport(void*, void*) {
    // A report from a library of the wrong version would be used with the wrong operations.
    __builtin_trap();
}

void deleteTabReport(void*) { __builtin_trap(); }
}
