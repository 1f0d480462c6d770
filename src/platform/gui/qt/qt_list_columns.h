#pragma once
// The columns a list lays the shown texts of its rows out in: fields
// separated by tabs, each column as wide as its widest field in the list
// font. The widths are measured once after the rows or the font changed,
// from the advance of each character, so that a list of many thousands of
// rows costs a pass over its bytes and not a text layout per row.

#include <QFont>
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
    // The rows changed: measure again before the next layout or paint.
    void Invalidate() { measured_ = false; }

    // The width of the rows laid out in columns; 0 when no row shows fields.
    int RowWidth(const ByteListModel& model, const QFont& font);
    // Paints the fields of one shown text into the row's rectangle.
    void Paint(QPainter& p, const QRectF& row, std::string_view shown, const ByteListModel& model,
               const QFont& font);

private:
    void Measure(const ByteListModel& model, const QFont& font);
    qreal FieldWidth(std::string_view field, const QFontMetricsF& metrics) const;
    qreal Gap() const { return 2 * average_; }

    std::vector<ListBox::Align> align_;
    std::vector<qreal> widths_;
    bool measured_ = false;
    QFont font_;
    // The advance of each ASCII character in 64ths of a pixel.
    std::array<int, 128> ascii_{};
    qreal average_ = 0;
};

}  // namespace gui::qt
