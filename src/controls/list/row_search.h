#pragma once

#include <optional>
#include <vector>

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "resources/enumerations.h"

namespace vtl {

class ListCore;

enum class TextMatch { Prefix, Whole };

/// Finds rows by their text: for a property that is set, and for the characters that the user types.
class RowSearch {
public:
    static constexpr int DefaultTimeout = 2000;

    explicit RowSearch(ListCore& list) : list_(list) {}

    /// The first row that matches; empty when there is none, or no such field.
    std::optional<Blob> FindInField(RcString field, const RcString& text, TextMatch match) const;
    /// The same in the list field, or without one in the field of the first column.
    std::optional<Blob> FindText(const RcString& text, TextMatch match) const;

    /// Starts or continues `typedText`, as `matchEntry` says.
    void AddTypedCharacter(UINT character);
    /// Adds the character, and selects the row that matches. Typing the same text again goes on to the next match.
    void SearchTyped(UINT character);

    RcString typedText;
    MatchEntryConstants matchEntry = vnlMatchEntryNone;
    UnboundFindConstants matchCompare = vnlSeekPartialEQ;
    MatchColConstants matchColumn = vnlListField;
    int matchTimeout = DefaultTimeout;  ///< In milliseconds.

private:
    RcString DefaultField() const;
    std::vector<RcString> FieldsToSearch() const;
    std::optional<Blob> FindTyped(const RcString& field, Blob after) const;

    ListCore& list_;
    DWORD lastKeyTime_ = 0;
};

}  // namespace vtl
