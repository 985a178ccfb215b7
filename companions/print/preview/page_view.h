#pragma once

#include <functional>
#include <optional>

#include "framework/win32/gdi.h"

namespace vtl {

class Paginator;

/// The part of the preview that shows a sheet of paper, magnified and scrolled. It holds the page as a metafile, so
/// that painting reads no rows and fires no events.
class PageView {
public:
    /// `onCommand` gets the one of `PrintInfo_MenuConstants` that a key or the wheel stands for.
    PageView(HWND parent, std::function<void(int)> onCommand);
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    HWND Window() const { return window_; }
    void ShowPage(Paginator& pages, int page);

    /// In percent of the paper's true size; none fits the whole page into the window.
    void SetZoom(std::optional<int> percent);
    int Zoom() const;
    bool ShowsWholePage() const { return !zoom_; }

private:
    static void CloseMetafile(HENHMETAFILE metafile) { DeleteEnhMetaFile(metafile); }
    using Recording = UniqueHandle<HENHMETAFILE, CloseMetafile>;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR view);
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam);
    void OnKey(WPARAM key);
    void OnWheel(WPARAM wParam);

    SIZE ClientSize() const;
    SIZE SheetPixels() const;
    RECT SheetRect() const;
    void UpdateScrollBars();
    /// Takes an SB_ request, and answers whether the view has moved.
    bool Scroll(int bar, int request);
    void Paint() const;
    void PaintSheet(HDC dc, const RECT& sheet, const RECT& part) const;

    const std::function<void(int)> onCommand_;
    /// It ends with its parent.
    HWND window_;
    int pixelsPerInch_;
    Recording page_;
    SIZE paper_{1, 1};
    std::optional<int> zoom_;
    int wheelTurn_ = 0;
};

}  // namespace vtl
