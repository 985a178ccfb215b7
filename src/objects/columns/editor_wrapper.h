#pragma once

#include <memory>

#include "grid/api/external_editor.h"

namespace vtl {

/// Wraps the newest version of the editor interface that a control offers; null when it offers none.
std::shared_ptr<ExternalEditorWrapper> WrapExternalEditor(IUnknown& control);

}  // namespace vtl
