#pragma once

#include "framework/win32/gdi.h"
#include "support/container/hosted_control.h"
#include "support/provider/memory_table.h"

// The two things that are compared: our control, driven through COM, and the platform's list view. They lie one above
// the other on the form, with the same size, font and texts.

namespace vtl::bench {

inline constexpr SIZE FormSize{700, 810};
inline constexpr RECT UpperPlace{0, 0, 700, 400};
inline constexpr RECT LowerPlace{0, 410, 700, 810};
inline constexpr int TableColumns = 8;
inline constexpr int ItemFields = 3;

/// Rows count from 1 and columns from 0.
std::string CellText(int row, int column);
std::shared_ptr<test::MemoryTable> MakeTable(int rows);

/// Delivers what has been posted, and paints.
void Settle(HWND window);
/// Whether the screen shows text in the first column of the rows below the headings, or below `top`; lines and a
/// highlighted row do not count.
bool ShowsText(HWND window, int top = 30);

class OurControl : public test::HostedControl {
public:
    explicit OurControl(test::Form& form, const RECT& place = UpperPlace, const char* progId = "VantleList70.VtlList");

    void Bind(std::shared_ptr<test::MemoryTable> table);
    /// Fills it in AddItem mode, as compiled code would: the method's name is looked up once.
    void AddItems(int count);
};

class ListView {
public:
    /// With `virtualRows` the view asks its owner for the texts of so many rows.
    ListView(test::Form& form, int columns, int virtualRows = 0);
    ~ListView();

    HWND Window() const { return window_.Get(); }
    void AddItems(int count);
    /// Appends columns one by one, with redrawing on.
    void AddColumns(int count);

private:
    test::Form& form_;
    OwnedWindow window_;
};

/// The least that GDI needs to show the cells that a control shows: in a window of the same size, the same texts in
/// the same places with the same font, one opaque `ExtTextOut` a cell, a line under each row and right of each column,
/// drawn into a bitmap that it keeps and then copied to the screen at once.
class FloorPainter {
public:
    /// Takes the geometry, texts and font of what `control` shows now.
    FloorPainter(test::Form& form, const OurControl& control);

    HWND Window() const { return window_.Get(); }

private:
    struct Cell {
        RECT place;
        std::string text;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC screen);

    std::vector<Cell> cells_;
    std::vector<int> rowBottoms_, columnRights_;
    InterfacePtr<IFont> font_;
    GdiObject<HBITMAP> bitmap_;
    OwnedWindow window_;
};

}  // namespace vtl::bench
