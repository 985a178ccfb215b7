#include "framework/util/message_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "framework/util/trap.h"

namespace vtl {
namespace {

std::array<MessageTable*, MessageTypeCount> chains;

bool IsMessageType(int type) { return type >= 0 && type < MessageTypeCount; }

/// Expands a coded text: characters, mixed with the numbers of dictionary words and with marks for their case.
class TextDecoder {
public:
    TextDecoder(const MessageTable& table, std::span<char> out) : table_{table}, out_{out} {}

    void Decode(const char* coded) {
        while (written_ < out_.size()) {
            const auto byte = static_cast<unsigned char>(*coded++);
            if (byte == UpperCaseWord || byte == CapitalisedWord) {
                caseMark_ = byte;
            } else if (byte == Literal) {
                Put(*coded++);
            } else {
                PutCharacterOrWord(byte);
            }
        }
    }

private:
    enum Code : unsigned char { UpperCaseWord = 1, CapitalisedWord = 2, Literal = 3, FirstWord = 128 };

    void Put(int character) {
        if (written_ < out_.size()) out_[written_++] = static_cast<char>(character);
    }

    void PutCharacterOrWord(unsigned char byte) {
        if (byte < FirstWord) {
            Put(byte);
        } else {
            PutWord(table_.wordPool + table_.wordOffsets[byte - FirstWord]);
        }
        caseMark_ = 0;
        atStart_ = false;
    }

    void PutWord(std::string_view word) {
        if (!atStart_) Put(' ');
        for (std::size_t i = 0; i < word.size(); ++i) {
            const bool upper = caseMark_ == UpperCaseWord || (caseMark_ == CapitalisedWord && i == 0);
            Put(upper ? std::toupper(static_cast<unsigned char>(word[i])) : word[i]);
        }
    }

    const MessageTable& table_;
    std::span<char> out_;
    std::size_t written_ = 0;
    unsigned char caseMark_ = 0;
    bool atStart_ = true;
};

}  // namespace

void RegisterMessageTable(int type, MessageTable& table) {
    if (!IsMessageType(type)) return;
    MessageTable** link = &chains[type];
    while (*link && *link != &table) link = &(*link)->next;
    *link = &table;
}

const MessageTable* msgi_lookup(int type, std::uint32_t code, const MessageText** text) {
    if (!IsMessageType(type)) return nullptr;
    for (const MessageTable* table = chains[type]; table; table = table->next) {
        const std::span entries{table->entries, table->count};
        const auto entry = std::ranges::find(entries, code, &MessageTable::Entry::code);
        if (entry == entries.end() || !entry->text) continue;
        if (text) *text = entry->text;
        return table;
    }
    return nullptr;
}

const char* ExpandMessage(int type, std::uint32_t code, std::span<char> buffer) {
    const MessageText* text = nullptr;
    const MessageTable* table = msgi_lookup(type, code, &text);
    if (!table) return nullptr;

    const auto* stored = reinterpret_cast<const char*>(text + 1);
    const bool coded = text->length < 0;
    if (!coded && (table->flags & MessageTable::TextsInPlace)) return stored;

    const std::size_t length = coded ? -text->length : text->length;
    const bool terminated = !coded && length > 0 && stored[length - 1] == '\0';
    if (buffer.size() < (terminated ? length : length + 1)) ex_raise(trap::BufferTooSmall);
    if (coded) {
        TextDecoder{*table, buffer.first(length)}.Decode(stored);
    } else {
        std::copy_n(stored, length, buffer.begin());
    }
    if (!terminated) buffer[length] = '\0';
    return buffer.data();
}

}  // namespace vtl
