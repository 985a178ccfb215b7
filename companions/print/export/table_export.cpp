/*
 * Writes the list as an HTML table or as delimited text, one line for each row that the walker
 * stands on. ExportedColumns settles the columns first, so that headings, cells and footers come
 * out in the same order and number. Rows are read and written one at a time through an OutputFile,
 * which both exports flush as their last step. The walker is moved along and stays where the
 * export stopped.
 */
#include "companions/print/export/table_export.h"

#include <set>

#include "companions/print/export/output_file.h"
#include "companions/print/list/row_walker.h"
#include "companions/print/list/shown_columns.h"
#include "framework/win32/text.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

constexpr std::string_view NewLine = "\r\n";

using Texts = std::vector<std::string>;

/// The columns of an export, and the lines of texts that they make.
class ExportedColumns {
public:
    // A column that is visible in two splits is listed once for each of them. The first appearance
    // wins: indexes 2, 0, 2 leave 2, 0.
    explicit ExportedColumns(const Automated& list) {
        std::set<int> seen;
        for (ShownColumn& column : ReadShownColumns(list)) {
            if (seen.insert(column.index).second) columns_.push_back(std::move(column));
        }
    }

    Texts Labels(DISPID property) const {
        Texts texts;
        for (const ShownColumn& column : columns_) texts.push_back(column.object.Text(property));
        return texts;
    }

    Texts Cells(const RowWalker& row) const {
        Texts texts;
        texts.reserve(columns_.size());
        for (const ShownColumn& column : columns_) texts.push_back(column.values.ForFile(row.CellText(column.index)));
        return texts;
    }

private:
    std::vector<ShownColumn> columns_;
};

// Each half carries ten bits. For D83D and DE00 that is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
// which EscapeHtml writes as the decimal 128512.
char32_t JoinSurrogates(wchar_t high, wchar_t low) {
    constexpr char32_t FirstSupplementary = 0x10000;
    constexpr int BitsPerSurrogate = 10;
    return FirstSupplementary + ((high - HIGH_SURROGATE_START) << BitsPerSurrogate) + (low - LOW_SURROGATE_START);
}

std::string EscapeHtml(std::string_view text) {
    const std::wstring wide = ToWide(text);
    std::string escaped;
    for (size_t at = 0; at < wide.size(); ++at) {
        char32_t character = wide[at];
        // At the last character, wide[at + 1] is the string's terminating null, which is no low
        // surrogate. The increment passes over the low half, which would otherwise be written
        // again as a reference of its own.
        if (IS_SURROGATE_PAIR(wide[at], wide[at + 1])) character = JoinSurrogates(character, wide[++at]);
        switch (character) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default:
                if (character <= '~') {
                    escaped += static_cast<char>(character);
                } else {
                    escaped += "&#" + std::to_string(character) + ";";
                }
        }
    }
    return escaped;
}

void WriteHtmlRow(OutputFile& file, std::string_view tag, const Texts& texts) {
    file << "<tr>";
    for (const std::string& text : texts) file << "<" << tag << ">" << EscapeHtml(text) << "</" << tag << ">";
    file << "</tr>" << NewLine;
}

// With a prefix and a suffix of ' the text it's becomes 'it''s'. An empty suffix doubles nothing.
void WriteField(OutputFile& file, const std::string& text, const DelimitedOptions& options) {
    const std::string_view suffix = options.suffix;
    file << options.prefix;
    // By whole characters: the second byte of one may look like the suffix.
    for (size_t at = 0; at < text.size();) {
        const bool isSuffix = !suffix.empty() && text.compare(at, suffix.size(), suffix) == 0;
        // A lead byte at the very end still gives a length of 2; substr cuts that to the one byte
        // left, and the loop ends.
        const size_t length = isSuffix ? suffix.size() : IsDBCSLeadByte(text[at]) ? 2 : 1;
        file << std::string_view(text).substr(at, length);
        if (isSuffix) file << suffix;
        at += length;
    }
    file << suffix;
}

void WriteDelimitedRow(OutputFile& file, const Texts& texts, const DelimitedOptions& options) {
    for (const std::string& text : texts) {
        // Comparing addresses finds the first field, so a later field with an equal text still
        // gets its delimiter.
        if (&text != texts.data()) file << (options.delimiter.empty() ? "," : options.delimiter);
        WriteField(file, text, options);
    }
    file << NewLine;
}

}  // namespace

void ExportHtmlTable(const Automated& list, RowWalker& rows, const char* path, const HtmlOptions& options) {
    const ExportedColumns columns(list);
    // Opened only after the columns have been read, so that a failure to read them leaves an
    // existing file as it was.
    OutputFile file(path, options.append);
    file << R"(<table border="1" cellspacing="0")";
    if (!options.tableWidth.empty()) file << " width=\"" << EscapeHtml(options.tableWidth) << "\"";
    file << ">" << NewLine;
    if (const std::string caption = list.Text(dispid::control::Caption); !caption.empty()) {
        file << "<caption>" << EscapeHtml(caption) << "</caption>" << NewLine;
    }
    if (list.Bool(dispid::control::ColumnHeaders)) WriteHtmlRow(file, "th", columns.Labels(dispid::column::Caption));
    // With rows = 2 the loop ends with the walker on the third row, from which a further call can
    // go on.
    for (int written = 0; written != options.rows && rows.HasRow(); ++written, rows.MoveNext()) {
        WriteHtmlRow(file, "td", columns.Cells(rows));
    }
    // A part that stops early gets no footers. One whose count is used up exactly at the end does,
    // because MoveNext has already left the last row.
    if (!rows.HasRow() && list.Bool(dispid::control::ColumnFooters)) {
        WriteHtmlRow(file, "th", columns.Labels(dispid::column::FooterText));
    }
    file << "</table>" << NewLine;
    file.Flush();
}

void ExportDelimited(const Automated& list, RowWalker& rows, const char* path, const DelimitedOptions& options) {
    const ExportedColumns columns(list);
    OutputFile file(path, false);
    if (options.headers) WriteDelimitedRow(file, columns.Labels(dispid::column::Caption), options);
    for (; rows.HasRow(); rows.MoveNext()) WriteDelimitedRow(file, columns.Cells(rows), options);
    file.Flush();
}

}  // namespace vtl
