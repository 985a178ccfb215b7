#pragma once

#include "data/unbound/array_interface.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"
#include "support/controls/served_rows.h"

namespace vtl::test {

inline constexpr DataModeConstants EventModes[] = {vnlUnbound, vnlUnboundEx, vnlUnboundAp};
inline constexpr DataModeConstants AllModes[] = {vnlBound,     vnlUnbound,   vnlUnboundEx,
                                                 vnlUnboundAp, vnlUnboundSt, vnlAddItem};

/// A new array object with those bounds, as a program makes one for the storage mode.
InterfacePtr<IDispatch> MakeArray(LONG firstRow, LONG lastRow, LONG firstColumn, LONG lastColumn);

/// A list that gets the same rows, the `ServedCell`s, in any data mode.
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
};

}  // namespace vtl::test
