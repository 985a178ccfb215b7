#pragma once

#include "data/unbound/unbound_cursor.h"

namespace vtl {

/// An unbound cursor whose rows come from the handlers of the control's events.
class EventCursor : public UnboundCursor {
public:
    /// E_FAIL inside one of those handlers, which would otherwise be called again without end.
    STDMETHODIMP SeekRelative(RowBuffer* buffer, void* reserved, VARIANT* start, LONG offset,
                              LONG* approximatePosition) final;

    // The controls declare no event that could store a change.
    STDMETHODIMP UpdateRow(RowBuffer*, void*, VARIANT*) final { return E_FAIL; }
    STDMETHODIMP DeleteRow(VARIANT*) final { return E_FAIL; }
    STDMETHODIMP AddRow(RowBuffer*, void*, VARIANT*) final { return E_FAIL; }

protected:
    using UnboundCursor::UnboundCursor;

    /// Fills the buffer from `offset` rows after `start` on, and answers the position that the application gives.
    virtual long FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) = 0;
};

/// Finds its place through UnboundGetRelativeBookmark, or failing that by walking, and reads through UnboundReadData.
class UnboundPlainCursor final : public EventCursor {
public:
    explicit UnboundPlainCursor(CursorHost& host) : EventCursor(host, UnboundKind::Plain) {}

private:
    long FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) override;
};

/// Leaves everything to UnboundReadDataEx.
class UnboundExCursor final : public EventCursor {
public:
    explicit UnboundExCursor(CursorHost& host) : EventCursor(host, UnboundKind::Extended) {}

private:
    long FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) override;
};

/// Steps from row to row through UnboundGetRelativeBookmark, and reads each cell through ClassicRead.
class ApplicationCursor final : public EventCursor {
public:
    explicit ApplicationCursor(CursorHost& host) : EventCursor(host, UnboundKind::Application) {}

private:
    long FillBuffer(CursorHost& host, RowBuffer& buffer, const Variant& start, long offset) override;
};

}  // namespace vtl
