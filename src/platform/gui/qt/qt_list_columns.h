#pragma once
// The columns a list lays the shown texts of its rows out in: fields
// separated by tabs, each column as wide as its widest field in the list
// font. Each row is measured as it is added, from the advance of each
// character, while its bytes are at hand: a list of many thousands of rows
// then costs no text layout per row, nor another pass over its rows. Only
// a removed row or another font has all rows measured again.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <string_view>
#include <vector>

#include "platform/gui/list_box.h"
#include "platform/gui/qt/qt_list_model.h"

namespace gui::qt {

class ListColumns {
public:
    // True when the alignment changed.
    bool SetAlignment(std::vector<ListBox::Align> align);
    // A row showing shown was added.
    void Add(std::string_view shown);
    // Every row was removed.
    void Clear() { widths_.clear(); }
    // A row was removed: measure every row again before the next layout or
    // paint.
    void Invalidate() { measured_ = false; }

    // The width of the rows laid out in columns; 0 when no row shows fields.
    int RowWidth(const ByteListModel& model, const QFont& font);
    // Paints the fields of one shown text into the row's rectangle.
    void Paint(QPainter& p, const QRectF& row, std::string_view shown, const ByteListModel& model,
               const QFont& font);

private:
    void Measure(const ByteListModel& model, const QFont& font);
    // Makes the column at least as wide as the field, and each column at
    // least as wide as its field of the row.
    void Widen(size_t column, std::string_view field, bool ascii);
    void WidenRow(std::string_view shown);
    qreal Gap() const { return 2 * average_; }

    std::vector<ListBox::Align> align_;
    // In 64ths of a pixel, as the advances below.
    std::vector<int> widths_;
    bool measured_ = false;
    QFont font_;
    QFontMetricsF metrics_{font_};
    // The advance of each ASCII character in 64ths of a pixel, rounded up,
    // and the widest of them.
    std::array<int, 128> ascii_{};
    int widest_advance_ = 0;
    qreal average_ = 0;
};

}  // namespace gui::qt
