#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl {

class AutoObject;
class ClassInfo;

/// Makes and initialises a list control. Throws HResultError when that fails.
InterfacePtr<AutoObject> CreateVtlList(ClassInfo& classInfo);

}  // namespace vtl
