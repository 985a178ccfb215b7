#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vtl {

/// What the bytes of a CellText are. An owner may use any other number for values of its own.
enum class CellKind : std::int32_t {
    List = -1,
    None = 0,
    Text = 1,     ///< 8-bit text; the length counts its NUL.
    Picture = 2,  ///< A bitmap record.
};

/// An immutable value of counted bytes with a kind, or a list of such values. Copies share one block.
class CellText {
public:
    /// The empty value, which is not the same as the text "".
    CellText() = default;
    /// Copies the bytes. Null bytes, or the kind List, give the empty value.
    CellText(const void* bytes, std::size_t length, CellKind kind);

    static CellText FromText(std::string_view text);
    /// The shared empty value, for functions that answer a reference.
    static const CellText& Empty();

    void Release() { block_.reset(); }
    /// Makes this a list of its own items followed by the other's. Handles that shared it are not affected.
    void Append(const CellText& other);

    bool IsEmpty() const { return !block_; }
    CellKind Kind() const;
    bool IsText() const { return Kind() == CellKind::Text; }
    bool IsPicture() const { return Kind() == CellKind::Picture; }
    bool IsList() const { return Kind() == CellKind::List; }

    /// The data; none for a list.
    std::span<const std::uint8_t> Bytes() const;
    /// The data (of a list: its first item's) as a terminated text, whatever the kind. Never null.
    const char* GetText() const;

    /// The items of a list; 1 for any other value, the empty one included.
    int ItemCount() const;
    /// A value that is no list is its own item 0. Other indexes give the empty value.
    const CellText& GetItem(int index) const;

    bool SharesBlockWith(const CellText& other) const { return block_ == other.block_; }
    /// 0 when equal. Texts are compared ignoring case.
    int Compare(const CellText& other) const;
    /// 0 when equal. Texts are compared exactly, and lists by their first two items only.
    int CompareDeep(const CellText& other) const;

private:
    struct Block;
    std::shared_ptr<const Block> block_;
};

/// A value and what is shown for it.
struct ValueItem {
    CellText value;
    CellText display;
};

/// One of a column's value items, with its 0-based place in the list.
struct ValueItemRecord {
    int index = 0;
    CellText value;
    CellText display;
};

/// How a column with value items presents its cells.
enum class ValuePresentation : std::uint8_t {
    Normal = 0,
    DropDown = 1,
    RadioButtons = 2,
    CheckBox = 4,
};

/// The flag word of a column's value items. It is stored as it is, so bits without a name here are kept, and it travels
/// in a message as the word itself.
struct ValueItemFlags {
    static constexpr std::uint32_t PresentationBits = 0xF;
    static constexpr std::uint32_t Translate = 0x10;  ///< Show the display of the matching item.
    static constexpr std::uint32_t Validate = 0x20;   ///< Refuse input that matches no item.
    static constexpr std::uint32_t Cycle = 0x40;      ///< A click steps to the next item.
    static constexpr std::uint32_t Sorted = 0x80;     ///< The drop-down list is in alphabetical order.
    static constexpr std::uint32_t Pictures = 0x200;  ///< Show the matching item's picture beside the value.

    std::uint32_t bits = 0;

    ValuePresentation Presentation() const { return static_cast<ValuePresentation>(bits & PresentationBits); }
    /// Whether any of the flags is set.
    bool Has(std::uint32_t flags) const { return (bits & flags) != 0; }
    void Set(std::uint32_t flags, bool on) { bits = on ? bits | flags : bits & ~flags; }
};

}  // namespace vtl
