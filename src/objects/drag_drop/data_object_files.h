#pragma once

#include "framework/automation/auto_object.h"

namespace vtl {

/// A `DataObjectFiles` collection of the names in a CF_HDROP block. It is a copy, which a script may change.
InterfacePtr<AutoObject> CreateFilesFromDrop(AutoObject& parent, HGLOBAL drop);

}  // namespace vtl
