#include "subjects.h"

#include "framework/win32/rect.h"
#include "resources/enumerations.h"
#include "support/container/server_library.h"
#include "support/desktop/input.h"
#include "support/desktop/screenshot.h"
#include "support/provider/memory_source.h"

namespace vtl::bench {
namespace {

constexpr int ColumnPixels = 84;
constexpr int TwipsPerPixel = 15;

std::string FieldName(int column) { return "Field" + std::to_string(column); }

bool SupplyText(UINT message, WPARAM, LPARAM lParam) {
    auto* request = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (message != WM_NOTIFY || request->hdr.code != LVN_GETDISPINFOA || !(request->item.mask & LVIF_TEXT))
        return false;
    lstrcpynA(request->item.pszText, CellText(request->item.iItem + 1, request->item.iSubItem).c_str(),
              request->item.cchTextMax);
    return true;
}

}  // namespace

std::string CellText(int row, int column) {
    constexpr int Padding = 10'000'000;
    return "Item " + std::to_string(Padding + row).substr(1) + static_cast<char>('a' + column);
}

std::shared_ptr<test::MemoryTable> MakeTable(int rows) {
    std::vector<test::TableColumn> columns;
    for (int column = 0; column < TableColumns; ++column) columns.push_back({L"Field" + std::to_wstring(column)});
    const auto table = std::make_shared<test::MemoryTable>(std::move(columns));
    table->AddComputed(rows, CellText);
    return table;
}

void Settle(HWND window) {
    test::Pump();
    UpdateWindow(window);
}

bool ShowsText(HWND window, int top) {
    constexpr int Left = 6, Right = 70, Bottom = 300;
    constexpr int Width = Right - Left;
    constexpr int LeastInk = 50;
    const test::Screenshot screen(window);
    int ink = 0;
    for (int y = top; y < Bottom; ++y) {
        int dark = 0;
        for (int x = Left; x < Right; ++x) {
            const COLORREF colour = screen.At({x, y});
            if (colour != CLR_INVALID && GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128) ++dark;
        }
        // A line, or the ground of a highlighted row, covers nearly all of the scan line.
        if (dark < Width * 9 / 10) ink += dark;
    }
    return ink >= LeastInk;
}

OurControl::OurControl(test::Form& form, const RECT& place, const char* progId)
    : HostedControl(form, test::CreateObject(progId), {.position = place}) {
    events.recording = false;
    Open();
}

void OurControl::Bind(std::shared_ptr<test::MemoryTable> table) {
    const auto source = MakeCom<test::MemorySource>();
    source->SetMember({}, std::move(table));
    Put("DefColWidth", ColumnPixels * TwipsPerPixel);
    Put("RowSource", source->Unknown());
    Settle(Window());
}

void OurControl::AddItems(int count) {
    Put("Columns.Add(2).Visible", true);
    for (int column = 0; column < ItemFields; ++column) Object("Columns", {column}).Put("DataField", FieldName(column));
    Put("DataMode", vnlAddItem);

    Bstr name("AddItem");
    DISPID addItem = DISPID_UNKNOWN;
    test::Require(Dispatch()->GetIDsOfNames(IID_NULL, name.InOut(), 1, 0, &addItem), "AddItem");
    for (int row = 1; row <= count; ++row) {
        Variant item(CellText(row, 0) + ";" + CellText(row, 1) + ";" + CellText(row, 2));
        DISPPARAMS parameters{.rgvarg = &item, .cArgs = 1};
        test::Require(Dispatch()->Invoke(addItem, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
                      "AddItem");
    }
    Settle(Window());
}

ListView::ListView(test::Form& form, int columns, int virtualRows) : form_(form) {
    InitCommonControls();
    const DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | (virtualRows > 0 ? LVS_OWNERDATA : 0);
    window_ =
        OwnedWindow(CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, LowerPlace.left, LowerPlace.top,
                                    Width(LowerPlace), Height(LowerPlace), form.Window(), nullptr, nullptr, nullptr));
    SendMessageA(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (int column = 0; column < columns; ++column) {
        std::string name = FieldName(column);
        const LVCOLUMNA heading{.mask = LVCF_TEXT | LVCF_WIDTH, .cx = ColumnPixels, .pszText = name.data()};
        SendMessageA(Window(), LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&heading));
    }
    form_.onMessage = SupplyText;
    if (virtualRows > 0) SendMessageA(Window(), LVM_SETITEMCOUNT, virtualRows, 0);
    Settle(Window());
}

ListView::~ListView() { form_.onMessage = nullptr; }

void ListView::AddColumns(int count) {
    for (int column = 0; column < count; ++column) {
        std::string name = FieldName(column);
        const LVCOLUMNA heading{.mask = LVCF_TEXT | LVCF_WIDTH, .cx = ColumnPixels, .pszText = name.data()};
        SendMessageA(Window(), LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&heading));
    }
    Settle(Window());
}

void ListView::AddItems(int count) {
    SendMessageA(Window(), WM_SETREDRAW, FALSE, 0);
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < ItemFields; ++column) {
            std::string text = CellText(row + 1, column);
            const LVITEMA item{.mask = LVIF_TEXT, .iItem = row, .iSubItem = column, .pszText = text.data()};
            SendMessageA(Window(), column == 0 ? LVM_INSERTITEMA : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageA(Window(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Window(), nullptr, TRUE);
    Settle(Window());
}

FloorPainter::FloorPainter(test::Form& form, const OurControl& control) {
    // The control answers positions in the container's twips.
    const auto pixels = [](const test::Value& twips) { return static_cast<int>(twips.Number() / TwipsPerPixel + 0.5); };
    const int columns = control.Get("Columns.Count").Int();
    const int rows = control.Get("VisibleRows").Int();
    const auto rowTop = [&](int row) { return pixels(control.Get("RowTop", {row})); };
    const int headingBottom = rowTop(0);
    const int rowHeight = rows > 1 ? rowTop(1) - headingBottom : pixels(control.Get("RowHeight"));
    std::vector<std::pair<int, int>> spans;
    for (int column = 0; column < columns; ++column) {
        const test::ScriptObject shown = control.Object("Columns", {column});
        const int left = pixels(shown.Get("Left"));
        if (left >= Width(LowerPlace)) break;
        spans.emplace_back(left, left + pixels(shown.Get("Width")));
        columnRights_.push_back(spans.back().second);
        cells_.push_back({{left, 0, spans.back().second, headingBottom}, shown.Get("Caption").Text()});
    }
    for (int row = 0; row < rows; ++row) {
        const int top = rowTop(row);
        const test::Value bookmark = control.Get("RowBookmark", {row});
        for (size_t column = 0; column < spans.size(); ++column) {
            const test::ScriptObject shown = control.Object("Columns", {static_cast<int>(column)});
            cells_.push_back({{spans[column].first, top, spans[column].second, top + rowHeight},
                              shown.Call("CellText", {bookmark}).Text()});
        }
        rowBottoms_.push_back(top + rowHeight);
    }
    font_ = Query<IFont>(control.Get("Font").pdispVal);

    static const ATOM windowClass = [] {
        const WNDCLASSA description{.lpfnWndProc = WindowProc,
                                    .hInstance = GetModuleHandleA(nullptr),
                                    .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                    .lpszClassName = "BenchFloorPainter"};
        return RegisterClassA(&description);
    }();
    window_ = OwnedWindow(CreateWindowExA(0, MAKEINTATOM(windowClass), "", WS_CHILD | WS_VISIBLE, LowerPlace.left,
                                          LowerPlace.top, Width(LowerPlace), Height(LowerPlace), form.Window(), nullptr,
                                          nullptr, this));
    Settle(Window());
}

LRESULT CALLBACK FloorPainter::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<FloorPainter*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            self->Paint(paint.hdc);
            EndPaint(window, &paint);
            return 0;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void FloorPainter::Paint(HDC screen) {
    const RECT client{0, 0, Width(LowerPlace), Height(LowerPlace)};
    if (!bitmap_) bitmap_ = GdiObject<HBITMAP>(CreateCompatibleBitmap(screen, client.right, client.bottom));
    const OwnedDC memory(CreateCompatibleDC(screen));
    const SelectedObject bitmap(memory.Get(), bitmap_.Get());
    HFONT font = nullptr;
    font_->get_hFont(&font);
    const SelectedObject selectedFont(memory.Get(), font);
    const SelectedObject pen(memory.Get(), GetStockObject(BLACK_PEN));
    SetBkColor(memory.Get(), GetSysColor(COLOR_WINDOW));
    SetTextColor(memory.Get(), GetSysColor(COLOR_WINDOWTEXT));
    // The ground that no cell covers: right of the last column and below the last row.
    const int right = columnRights_.empty() ? 0 : columnRights_.back();
    const int bottom = rowBottoms_.empty() ? 0 : rowBottoms_.back();
    for (const RECT& ground : {RECT{right, 0, client.right, client.bottom}, RECT{0, bottom, right, client.bottom}}) {
        if (!IsRectEmpty(&ground)) ExtTextOutA(memory.Get(), 0, 0, ETO_OPAQUE, &ground, nullptr, 0, nullptr);
    }
    for (const Cell& cell : cells_) {
        ExtTextOutA(memory.Get(), cell.place.left + 2, cell.place.top + 1, ETO_OPAQUE | ETO_CLIPPED, &cell.place,
                    cell.text.data(), static_cast<UINT>(cell.text.size()), nullptr);
    }
    for (const int bottom : rowBottoms_) {
        MoveToEx(memory.Get(), 0, bottom - 1, nullptr);
        LineTo(memory.Get(), client.right, bottom - 1);
    }
    for (const int right : columnRights_) {
        MoveToEx(memory.Get(), right - 1, 0, nullptr);
        LineTo(memory.Get(), right - 1, client.bottom);
    }
    BitBlt(screen, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace vtl::bench
