#pragma once

#include "framework/win32/interface_ptr.h"
#include "grid/api/style_record.h"

namespace vtl {

class BoundControl;

/// The standalone `Style` that a style or tip event hands out; its `Value` names one of the control's styles.
InterfacePtr<IDispatch> CreateEventStyle(BoundControl& control, const StyleAttributes& attributes);
/// What the handlers have made of such a style.
StyleAttributes ReadEventStyle(IDispatch& style);

}  // namespace vtl
