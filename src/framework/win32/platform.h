#pragma once

// The Windows and OLE headers that nearly every file needs, in the order that they require.

#include <windows.h>

#include <commctrl.h>
#include <ocidl.h>
#include <ole2.h>
#include <olectl.h>
