#pragma once

#include "framework/util/rc_string.h"

namespace vtl {

class ControlBase;

/// Opens the help file in `directory`, or beside the server when that is empty. Context 0 is its first topic.
void ShowHelp(ControlBase& control, const RcString& directory, int context);

}  // namespace vtl
