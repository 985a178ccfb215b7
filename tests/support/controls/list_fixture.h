#pragma once

#include "support/container/hosted_control.h"
#include "support/container/server_library.h"
#include "support/desktop/input.h"
#include "support/provider/memory_source.h"

namespace vtl::test {

/// A picture object of the system's warning icon, which nothing owns but the picture.
InterfacePtr<IDispatch> WarningIconPicture();
/// A picture object of a new black bitmap of that size, which the picture owns.
InterfacePtr<IDispatch> BitmapPicture(int width = 4, int height = 4);

/// What must outlive a control.
struct ControlHost {
    ServerLibrary server{"vtll7.dll"};
    Form form;
};

/// Registers the data server and the array, which every data mode but the bound one needs.
void RegisterCompanions();

/// A control of the real server on a form of its own, not yet opened.
class ControlFixture : public ControlHost, public HostedControl {
public:
    explicit ControlFixture(REFCLSID clsid, SiteOptions options = {});

    /// Binds the control to a table, and lets it paint.
    void Bind(std::shared_ptr<MemoryTable> table, RowsetOptions options = {});
    /// Binds it to that many rows of `MakeNumberedTable`.
    void Bind(int rows) { Bind(MakeNumberedTable(rows)); }
    /// Fills it in AddItem mode, with the data fields "Name", "Code" and, for items of three fields, "Colour".
    void Fill(const std::vector<std::string>& items);
    /// Paints the control, and delivers what it has posted.
    void Settle() const;

    /// Rows count from the first one in view and columns from the first of all, both from 0.
    std::string CellText(int row, int column) const;

    const InterfacePtr<MemorySource> source = MakeCom<MemorySource>();
};

/// Makes a `ListFixture` leave the steps of opening to the test.
inline constexpr struct Unopened {
} NotOpened;

struct Offset {
    int dx = 0;
    int dy = 0;
};

/// Where the parts of a grid window lie: the list's own window, or the combo's drop-down. Points are in the grid's
/// client coordinates; rows and columns count as for `CellText`.
struct GridPlaces {
    HWND grid;

    RECT CellRect(int row, int column) const;
    POINT Cell(int row, int column = 0) const;
    POINT Heading(int column) const;
    /// The divider at the heading's right.
    POINT HeadingEdge(int column) const;
    /// In the footer band, which lies above the horizontal scroll bar while that shows.
    POINT Footer(int column) const;
    /// Null while the grid shows none.
    HWND VerticalBar() const;
};

/// A list that is sited, connected and shown. Points are in its client coordinates.
class ListFixture : public ControlFixture {
public:
    explicit ListFixture(SiteOptions options = {});
    explicit ListFixture(Unopened, SiteOptions options = {});
    /// Filled with these items, as in `ListFixture list{{"Apple;10", "Cherry;30"}}`.
    explicit ListFixture(std::initializer_list<const char*> items);

    GridPlaces Places() const { return {Window()}; }
    RECT CellRect(int row, int column) const { return Places().CellRect(row, column); }
    POINT Cell(int row, int column = 0) const { return Places().Cell(row, column); }
    POINT Heading(int column) const { return Places().Heading(column); }
    POINT HeadingEdge(int column) const { return Places().HeadingEdge(column); }
    POINT Footer(int column) const { return Places().Footer(column); }

    /// Each of these settles afterwards.
    void Click(POINT point, Modifiers modifiers = {}) const;
    void Drag(POINT from, Offset by) const;
    void Press(UINT virtualKey, Modifiers modifiers = {}) const;
    void Type(std::string_view text) const;
    /// Takes an SB_ code. A thumb's position is cut to where the user could drag it.
    void ScrollVertically(int request, int position = 0) const;

    HWND VerticalBar() const { return Places().VerticalBar(); }
};

}  // namespace vtl::test
