#include "data/row_blocks/row_block_provider.h"

#include <algorithm>
#include <climits>

#include "data/row_blocks/path_evaluator.h"
#include "data/row_blocks/row_block.h"
#include "data/row_blocks/row_block_source_list.h"
#include "data/row_blocks/row_cache.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr int RowsInNewBlock = 10;

/// The layout of the block that describes the columns.
namespace description {
constexpr int MostRows = 50;
constexpr int ControlCode = -2;
constexpr int CaptionCode = -1;
enum Column : short { Name, Type, Size, ColumnCount };
}  // namespace description

/// The block may be the reader's own, or have shrunk in an event handler.
HRESULT Store(VARIANT* element, Variant value) {
    if (!element) return E_FAIL;
    ClearVariant(*element);
    *element = value.Detach();
    return S_OK;
}

/// Makes `row` the last of the block, with nothing in it but the end marker.
HRESULT EndBlockAt(RowBlockInterface& block, LONG row) {
    Variant marker;
    marker.vt = VT_UI1;
    marker.bVal = static_cast<BYTE>(RowBlockMarker::AfterLast);
    VTL_RETURN_IF_FAILED(Store(block.GetBookmarkPtr(row), marker));
    for (LONG column = 0; column < block.GetColumnCount(); ++column) {
        VTL_RETURN_IF_FAILED(Store(block.GetValuePtr(row, static_cast<short>(column)), {}));
    }
    block.Unlock();
    VTL_RETURN_IF_FAILED(block.Resize(row + 1));
    return RowBlockAtEnd;
}

/// Gives the reader a new block, unless filling it fails.
template <class Fill>
HRESULT FillNewBlock(int rows, int columns, RowBlockInterface** out, Fill fill) {
    const auto block = MakeCom<RowBlock>(rows, columns);
    const HRESULT result = fill(*block);
    if (SUCCEEDED(result)) block.CopyTo(out);
    return result;
}

HRESULT Describe(RowBlockHost& host, int code, FieldDescription& out) {
    if (code >= 0) return host.GetFieldDescription(code, out);
    out = {.caption = code == description::CaptionCode ? host.Caption() : host.DisplayName(), .type = VT_BSTR};
    return S_OK;
}

class RowBlockSourceComposite final : public RowBlockProvider {
public:
    explicit RowBlockSourceComposite(RowBlockHost& host) : RowBlockProvider(host), evaluator_(*Unknown(), host) {}

private:
    void* FindInterface(REFIID iid) override {
        if (iid == __uuidof(RowBlockSourceInterface)) return Unknown();
        return iid == __uuidof(PathEvaluatorInterface) ? &evaluator_ : RowBlockProvider::FindInterface(iid);
    }

    PathEvaluator evaluator_;
};

}  // namespace

RowBlockProvider::~RowBlockProvider() { host_->RowBlockSources().Remove(*this); }

template <class Body>
HRESULT RowBlockProvider::Guarded(Body body) {
    const InterfacePtr alive(this);
    return Guard(body);
}

HRESULT RowBlockProvider::Seek(VARIANT* where, LONG offset) {
    if (!where) return E_POINTER;
    return Guarded([&] {
        if (where->vt != VT_UI1) {
            Blob bookmark;
            bookmark.AssignVariant(*where);
            return SeekFrom(bookmark, offset);
        }
        switch (static_cast<RowBlockMarker>(where->bVal)) {
            case RowBlockMarker::Current: return SeekFrom(position_, offset);
            case RowBlockMarker::BeforeFirst:
                if (offset != 0) return SeekFrom(BookmarkFirst, offset);
                position_ = BookmarkFirst;
                return RowBlockAtStart;
            case RowBlockMarker::AfterLast: position_ = BookmarkLast; return RowBlockAtEnd;
        }
        return E_FAIL;
    });
}

HRESULT RowBlockProvider::SeekFrom(Blob start, int offset) {
    VTL_RETURN_IF_FAILED(host_->SeekCache(start, offset));
    position_ = std::move(start);
    return position_.IsFirstBookmark() ? RowBlockAtStart : position_.IsLastBookmark() ? RowBlockAtEnd : S_OK;
}

HRESULT RowBlockProvider::FetchBlock(RowBlockInterface** block) {
    if (!block) return E_POINTER;
    return Guarded([&] {
        if (const InterfacePtr given(*block); given) return ReadRows(*given);
        return FillNewBlock(RowsInNewBlock, host_->ColumnCount(), block, [&](auto& made) { return ReadRows(made); });
    });
}

HRESULT RowBlockProvider::ReadRows(RowBlockInterface& block) {
    // The block may be the reader's own, and claim more columns than the grid has, or than it holds itself.
    const int firstColumn = block.GetFirstColumn();
    const LONG blockColumns = block.GetColumnCount();
    if (firstColumn < 0 || blockColumns < 0) return E_INVALIDARG;
    RowCache cache{
        .position = position_,
        .blockRows = block.GetRowCount(),
        .firstColumn = firstColumn,
        .columnCount = static_cast<int>(std::clamp<LONG>(host_->ColumnCount() - firstColumn, 0, blockColumns))};
    VTL_RETURN_IF_FAILED(host_->OpenCache(cache));

    Blob reached = position_;
    Variant value;
    for (int row = 0; row < cache.blockRows; ++row) {
        const HRESULT read = host_->ReadCacheBookmark(cache, row, value);
        VTL_RETURN_IF_FAILED(read);
        if (read == DB_S_ENDOFROWSET) {
            VTL_RETURN_IF_FAILED(EndBlockAt(block, row));
            position_ = BookmarkLast;
            return RowBlockAtEnd;
        }
        // A row without a bookmark, as a hole that a delete left in a keyset, is no place to go on from.
        if (value.vt != VT_EMPTY) reached.AssignVariant(value);
        VTL_RETURN_IF_FAILED(Store(block.GetBookmarkPtr(row), std::move(value)));
        for (int column = 0; column < cache.columnCount; ++column) {
            VTL_RETURN_IF_FAILED(host_->ReadCacheValue(cache, row, cache.firstColumn + column, value));
            VTL_RETURN_IF_FAILED(Store(block.GetValuePtr(row, static_cast<short>(column)), std::move(value)));
        }
        // Columns past the grid's have no values; a block ends at the first column that it does not hold.
        for (LONG column = cache.columnCount; column < std::min<LONG>(blockColumns, SHRT_MAX); ++column) {
            VARIANT* const element = block.GetValuePtr(row, static_cast<short>(column));
            if (!element) break;
            ClearVariant(*element);
        }
    }
    position_ = std::move(reached);
    return S_OK;
}

HRESULT RowBlockProvider::GetColumnBlock(RowBlockInterface** block) {
    if (!block) return E_POINTER;
    return Guarded([&] {
        if (const InterfacePtr given(*block); given) {
            const VARIANT* code = given->GetBookmarkPtr(given->GetRowCount() - 1);
            // Only a code that this provider wrote can be continued from.
            const bool continues = code && code->vt == VT_I2 && code->iVal >= description::ControlCode;
            return continues ? DescribeFrom(code->iVal + 1, *given) : E_FAIL;
        }
        const int rowsWithMarker = host_->ColumnCount() - description::ControlCode + 1;
        return FillNewBlock(std::min(rowsWithMarker, description::MostRows), description::ColumnCount, block,
                            [&](auto& made) { return DescribeFrom(description::ControlCode, made); });
    });
}

HRESULT RowBlockProvider::DescribeFrom(int code, RowBlockInterface& block) const {
    for (LONG row = 0; row < block.GetRowCount(); ++row, ++code) {
        if (code >= host_->ColumnCount()) return EndBlockAt(block, row);
        FieldDescription field;
        VTL_RETURN_IF_FAILED(Describe(*host_, code, field));
        VTL_RETURN_IF_FAILED(Store(block.GetBookmarkPtr(row), static_cast<short>(code)));
        VTL_RETURN_IF_FAILED(Store(block.GetValuePtr(row, description::Name), field.caption.View()));
        VTL_RETURN_IF_FAILED(Store(block.GetValuePtr(row, description::Type), static_cast<short>(field.type)));
        VTL_RETURN_IF_FAILED(Store(block.GetValuePtr(row, description::Size), field.size));
    }
    return S_OK;
}

HRESULT RowBlockProvider::Clone(RowBlockProviderInterface** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Guard([&] { return MakeCom<RowBlockProvider>(*host_).CopyTo(out); });
}

HRESULT RowBlockProvider::Advise(RowBlockSink* sink, LONG* cookie) {
    if (!sink || !cookie) return E_POINTER;
    return Guard([&] {
        const auto slot = std::ranges::find(sinks_, InterfacePtr<RowBlockSink>()) - sinks_.begin();
        if (slot == std::ssize(sinks_)) sinks_.emplace_back();
        host_->RowBlockSources().Add(*this);
        sinks_[slot].Assign(sink);
        *cookie = static_cast<LONG>(slot);
        return S_OK;
    });
}

HRESULT RowBlockProvider::Unadvise(LONG cookie) {
    if (cookie < 0 || cookie >= std::ssize(sinks_) || !sinks_[cookie]) return E_FAIL;
    // Released last, since the sink may hold the provider.
    const auto sink = std::move(sinks_[cookie]);
    if (std::ranges::none_of(sinks_, &InterfacePtr<RowBlockSink>::Get)) host_->RowBlockSources().Remove(*this);
    return S_OK;
}

void RowBlockProvider::NotifySinks(RowsChange change, const Blob& bookmark) const {
    const auto advised = sinks_;
    for (size_t cookie = 0; cookie < advised.size(); ++cookie) {
        // An earlier sink may have unadvised this one.
        if (!advised[cookie] || advised[cookie] != sinks_[cookie]) continue;
        Variant row;
        if (!bookmark.IsEmpty()) bookmark.ToSafeArrayVariant(&row);
        advised[cookie]->OnRowsChanged(change, &row);
    }
}

bool IsRowBlockSourceIid(REFIID iid) {
    return iid == __uuidof(RowBlockSourceInterface) || iid == __uuidof(RowBlockProviderInterface) ||
           iid == __uuidof(PathEvaluatorInterface);
}

InterfacePtr<IUnknown> CreateRowBlockSource(RowBlockHost& host) {
    return MakeCom<RowBlockSourceComposite>(host).As<IUnknown>();
}

}  // namespace vtl
