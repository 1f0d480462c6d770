#include "platform/gui/qt/qt_list_columns.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/gui/qt/text_codec.h"

namespace gui::qt {

namespace {

// Calls field(column, text) for each tab-separated field of a shown text.
template <class Field>
void ForEachField(std::string_view shown, Field field) {
    size_t column = 0;
    for (size_t begin = 0;; ++column) {
        const size_t end = shown.find('\t', begin);
        field(column,
              shown.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return;
        begin = end + 1;
    }
}

}  // namespace

bool ListColumns::SetAlignment(std::vector<ListBox::Align> align) {
    if (align == align_) return false;
    align_ = std::move(align);
    return true;
}

void ListColumns::Widen(size_t column, std::string_view field, bool ascii) {
    if (column >= widths_.size()) widths_.resize(column + 1, 0);
    int& widest = widths_[column];
    // A field of ASCII characters no more of which than fit in the column
    // at the widest advance needs no measuring; in a fixed font that is
    // every field no longer than the longest.
    if (ascii && static_cast<int>(field.size()) * widest_advance_ <= widest) return;
    int width = 0;
    if (ascii) {
        // A sum of advances leaves out only kerning, a pixel or so.
        for (char c : field) width += ascii_[static_cast<unsigned char>(c)];
    } else {
        // Other characters than ASCII are rare in names and measured whole.
        width = static_cast<int>(std::ceil(64 * metrics_.horizontalAdvance(ToQString(field))));
    }
    widest = std::max(widest, width);
}

void ListColumns::WidenRow(std::string_view shown) {
    // One pass finds the fields and whether each is ASCII: it runs over
    // every byte of a list.
    size_t column = 0;
    size_t begin = 0;
    unsigned char any = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (byte == '\t') {
            Widen(column++, shown.substr(begin, i - begin), any < 0x80);
            begin = i + 1;
            any = 0;
        } else {
            any |= byte;
        }
    }
    Widen(column, shown.substr(begin), any < 0x80);
}

void ListColumns::Add(std::string_view shown) {
    // Before the first measuring there is no font to measure in.
    if (measured_ && !shown.empty()) WidenRow(shown);
}

void ListColumns::Measure(const ByteListModel& model, const QFont& font) {
    if (measured_ && font == font_) return;
    font_ = font;
    measured_ = true;
    metrics_ = QFontMetricsF(font);
    widest_advance_ = 0;
    for (size_t c = 0; c < ascii_.size(); ++c) {
        ascii_[c] =
            static_cast<int>(std::ceil(64 * metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)))));
        widest_advance_ = std::max(widest_advance_, ascii_[c]);
    }
    average_ = metrics_.averageCharWidth();
    widths_.clear();
    for (int row = 0; row < model.Count(); ++row)
        if (const std::string_view shown = model.Shown(row); !shown.empty()) WidenRow(shown);
}

int ListColumns::RowWidth(const ByteListModel& model, const QFont& font) {
    Measure(model, font);
    if (widths_.empty()) return 0;
    qreal width = Gap() * static_cast<qreal>(widths_.size() - 1);
    for (int w : widths_) width += w / 64.0;
    return static_cast<int>(std::ceil(width));
}

void ListColumns::Paint(QPainter& p, const QRectF& row, std::string_view shown, const ByteListModel& model,
                        const QFont& font) {
    Measure(model, font);
    qreal left = row.left();
    ForEachField(shown, [&](size_t column, std::string_view field) {
        const qreal width = column < widths_.size() ? widths_[column] / 64.0 : 0;
        const bool right =
            column > 0 && column - 1 < align_.size() && align_[column - 1] == ListBox::Align::kRight;
        // A field measured a pixel short shows whole rather than cut.
        const QRectF cell(left, row.top(), width, row.height());
        p.drawText(cell,
                   (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine |
                       Qt::TextDontClip,
                   ToQString(field));
        left += width + Gap();
    });
}

}  // namespace gui::qt
