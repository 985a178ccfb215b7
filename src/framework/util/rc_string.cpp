/*
 * Changes a string by replacing or growing the block behind its handle, and converts to and from
 * UTF-16 at the edges. Assigning text makes a new block, so other handles keep what they had,
 * while appending grows the block in place once this handle is its sole holder. The wide form is a
 * cache inside the block, filled on request.
 */
#include "framework/util/rc_string.h"

#include <algorithm>
#include <cstring>

#include "framework/win32/text.h"

namespace vtl {
namespace {

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

template <class Char>
std::uint32_t CopyTerminated(std::basic_string_view<Char> text, Char* out) {
    if (out) *std::ranges::copy(text, out).out = Char{};
    return static_cast<std::uint32_t>((text.size() + 1) * sizeof(Char));
}

}  // namespace

RcString RcString::FromWide(const wchar_t* text) {
    RcString result;
    result.AssignWide(text);
    return result;
}

void RcString::Assign(const char* text) {
    if (text) {
        Assign(std::string_view{text});
    } else {
        Clear();
    }
}

void RcString::Assign(std::string_view text) {
    // The new block copies the text before the old one is released, so `text` may lie inside this
    // very string.
    block_ = std::make_shared<Block>(Block{std::string{UpToNul(text)}, {}});
}

void RcString::AssignWide(const wchar_t* text) {
    if (!text) return Clear();
    const std::string converted = ToAnsi(text);
    // Nothing out of a non-empty text means that the conversion failed; L"" itself goes on and
    // gives the empty text.
    if (converted.empty() && *text) return Clear();
    Assign(converted);
}

void RcString::Append(const char* text) {
    if (text) Append(std::string_view{text});
}

void RcString::Append(std::string_view text) {
    text = UpToNul(text);
    if (text.empty()) return;
    // The other holders of a shared block keep it alive, so `text` may point into it.
    if (block_.use_count() != 1) Assign(View());
    block_->text.append(text);
    // `Wide` converts only when the cache is empty, so a stale one would lack the appended part.
    block_->wide.clear();
}

void RcString::AppendWide(const wchar_t* text) {
    if (text) Append(ToAnsi(text));
}

void RcString::AppendString(const RcString& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) return AssignString(other);
    Append(other.View());
}

std::wstring_view RcString::Wide() const {
    if (IsEmpty()) return L"";
    if (block_->wide.empty()) block_->wide = ToWide(block_->text);
    return block_->wide;
}

std::uint32_t RcString::CopyTo(char* out) const { return CopyTerminated(View(), out); }

std::uint32_t RcString::CopyWideTo(wchar_t* out) const { return CopyTerminated(Wide(), out); }

int RcString::Compare(const RcString& other) const {
    if (block_ == other.block_) return 0;
    // Two null handles were equal above, so the other one is not null here.
    if (IsNull()) return -1;
    if (other.IsNull() || Length() != other.Length()) return 1;
    return CompareText(other.Text());
}

int RcString::CompareText(const char* text) const { return std::strcmp(Text(), text ? text : ""); }

}  // namespace vtl
