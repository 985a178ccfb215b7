#pragma once

#include "data/unbound/array_interface.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {

inline constexpr DataModeConstants EventModes[] = {vnlUnbound, vnlUnboundEx, vnlUnboundAp};
inline constexpr DataModeConstants AllModes[] = {vnlBound,     vnlUnbound,   vnlUnboundEx,
                                                 vnlUnboundAp, vnlUnboundSt, vnlAddItem};

/// A list that gets the same rows in any data mode: row n, from 1, has the Name "Row n" and the Code "Cn". In the
/// modes that fire events its bookmark is the text "#n".
class ServedList : public ListFixture {
public:
    ServedList(DataModeConstants mode, int rows);

    /// The Name in the first row in view, and in the last.
    std::string Top() const { return CellText(0, 0); }
    std::string Bottom() const { return CellText(Get("VisibleRows").Int() - 1, 0); }

    /// How many rows the handlers serve; a test may change it.
    int rows;

private:
    void ServeTable();
    void ServeArray();
    void ServeEvents();
    /// The number of the row `offset` rows from a bookmark; 0 when there is none.
    int RowAt(const Value& start, long offset) const;
    void FillBuffer(const Value& buffer, int first, int step) const;
};

}  // namespace vtl::test
