#pragma once
// A list box control: the operations the program uses on its lists.
// Items are byte strings (remote names are the exact bytes the server sent).

#include <string>
#include <string_view>
#include <vector>

namespace gui {

class ListBox {
public:
    virtual ~ListBox() = default;

    virtual void ResetContent() = 0;
    // Adds an item; a sorted list inserts it in order. Returns its index.
    virtual int AddString(std::string_view text) = 0;
    virtual int InsertString(int index, std::string_view text) = 0;  // -1 = end
    // Adds an item that keeps a name beside its text, for entries whose
    // text cannot give the name back whole (padding looks like a name's own
    // trailing blanks). Returns its index, as AddString.
    int AddNamedString(std::string_view text, std::string_view name) {
        return AddShownString(text, name, {});
    }
    // Adds an item that shows another text than its own: fields separated
    // by tabs, standing in the list's columns (SetColumns). The list sorts,
    // finds and gives back the item by its text, and keeps the name beside
    // it as AddNamedString does; an empty shown text shows the text itself.
    virtual int AddShownString(std::string_view text, std::string_view name, std::string_view shown) = 0;
    // The name kept beside the item; "" when it was added without one.
    virtual std::string GetItemName(int index) const = 0;
    // What the item shows instead of its text; "" when it shows its text.
    virtual std::string GetShownText(int index) const = 0;

    enum class Align { kLeft, kRight };
    // How the fields of shown texts line up: each column as wide as its
    // widest field in the list font, the first aligned left, the further
    // ones as given here (left past the end). Items that show their own
    // text keep tab stops every eight average characters.
    virtual void SetColumns(std::vector<Align> columns) = 0;
    virtual void DeleteString(int index) = 0;
    virtual int GetCount() const = 0;
    virtual std::string GetText(int index) const = 0;
    // Index of the first item equal to text (sorted-list comparison), or -1.
    virtual int FindStringExact(std::string_view text) const = 0;

    // Filling in one batch: between Begin and End, AddString appends and the
    // list is neither redrawn nor kept in order; EndBatch sorts once.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;

    virtual bool IsSorted() const = 0;
    virtual bool IsMultiSelect() const = 0;

    // Selection: single-selection lists use the current selection, the
    // extended-selection lists the per-item state. GetCurSel of an
    // extended-selection list is its caret item, selected or not (-1 only
    // when the list is empty): the entry a command without a selection
    // starts from.
    virtual int GetCurSel() const = 0;
    virtual void SetCurSel(int index) = 0;  // -1 clears
    virtual int GetSelCount() const = 0;
    virtual std::vector<int> GetSelItems() const = 0;
    virtual bool GetSel(int index) const = 0;
    virtual void SetSel(int index, bool selected) = 0;  // index -1 = all
    virtual int GetCaretIndex() const = 0;
    virtual void SetCaretIndex(int index) = 0;
    virtual int GetTopIndex() const = 0;
    virtual void SetTopIndex(int index) = 0;

    // Horizontal scrolling extent in pixels, and text width in the list font.
    virtual void SetHorizontalExtent(int pixels) = 0;
    virtual int GetHorizontalExtent() const = 0;
    virtual int TextWidth(std::string_view text) const = 0;
};

// The order of a sorted list box: by byte value after folding the ASCII
// letters to lower case.
bool ListLess(std::string_view a, std::string_view b);

}  // namespace gui
