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

qreal ListColumns::FieldWidth(std::string_view field, const QFontMetricsF& metrics) const {
    // A sum of advances leaves out only kerning, a pixel or so. Summed in
    // whole 64ths of a pixel, and without a branch, as this runs over
    // every byte of the list.
    int width = 0;
    unsigned char any = 0;
    for (char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        width += ascii_[byte & 0x7f];
        any |= byte;
    }
    // Other characters than ASCII are rare in names and measured whole.
    if (any & 0x80) return metrics.horizontalAdvance(ToQString(field));
    return width / 64.0;
}

void ListColumns::Measure(const ByteListModel& model, const QFont& font) {
    if (measured_ && font == font_) return;
    font_ = font;
    measured_ = true;
    const QFontMetricsF metrics(font);
    for (size_t c = 0; c < ascii_.size(); ++c)
        ascii_[c] =
            static_cast<int>(std::lround(64 * metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)))));
    average_ = metrics.averageCharWidth();
    widths_.clear();
    for (int row = 0; row < model.Count(); ++row) {
        const std::string_view shown = model.Shown(row);
        if (shown.empty()) continue;
        ForEachField(shown, [&](size_t column, std::string_view field) {
            if (column >= widths_.size()) widths_.resize(column + 1, 0);
            widths_[column] = std::max(widths_[column], FieldWidth(field, metrics));
        });
    }
}

int ListColumns::RowWidth(const ByteListModel& model, const QFont& font) {
    Measure(model, font);
    if (widths_.empty()) return 0;
    qreal width = Gap() * static_cast<qreal>(widths_.size() - 1);
    for (qreal w : widths_) width += w;
    return static_cast<int>(std::ceil(width));
}

void ListColumns::Paint(QPainter& p, const QRectF& row, std::string_view shown, const ByteListModel& model,
                        const QFont& font) {
    Measure(model, font);
    qreal left = row.left();
    ForEachField(shown, [&](size_t column, std::string_view field) {
        const qreal width = column < widths_.size() ? widths_[column] : 0;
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
