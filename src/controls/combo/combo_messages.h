#pragma once

#include "grid/api/message.h"

// What the combo posts to its own window, to act once the current message is over.

namespace vtl {

enum class RowTextRequest {
    Show = 0,    ///< Shows the row's text in the edit.
    Choose = 1,  ///< The same, and the row becomes the committed one.
    Commit = 2,  ///< Checks the edit's text against the list.
};

enum class OpenState { Opened = 1, Closed = 2 };

namespace msg {

/// (request, display row or 0). The list gives this number another meaning.
inline constexpr GridMessage<void(RowTextRequest, int)> ShowRowText{1409};
/// (typed rather than set by the program) The edit's text has changed and is to be looked for.
inline constexpr GridMessage<void(bool, Unused)> MatchEditText{1711};
inline constexpr GridMessage<void(OpenState, Unused)> FireOpenState{3328};

}  // namespace msg
}  // namespace vtl
