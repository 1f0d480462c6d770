/*
 * Recovers names and sizes from list rows, whose text FormatEntry may have padded and extended; a
 * missing list or a position out of range gives an empty result.
 */
#include "listing/entry_name.h"

#include "common/text_helpers.h"

std::string EntryName(const gui::ListBox* list, int position) {
    if (!list || position < 0 || position >= list->GetCount()) return {};
    std::string text = list->GetText(position);
    if (size_t cut = text.find(kInfoSeparator); cut != std::string::npos) text.resize(cut);
    // Brings the string's length back to where the trimmed C text ends; this also removes the
    // padding FormatEntry adds to short names.
    text.resize(std::char_traits<char>::length(TrimRight(text.data())));
    return text;
}

std::string LocalEntryName(const gui::ListBox* list, int position) {
    if (!list || position < 0 || position >= list->GetCount()) return {};
    if (std::string name = list->GetItemName(position); !name.empty()) return name;
    std::string text = list->GetText(position);
    if (size_t cut = text.find(kInfoSeparator); cut != std::string::npos) text.resize(cut);
    return text;
}

std::optional<uint64_t> EntrySize(const gui::ListBox* list, int position) {
    if (!list || position < 0 || position >= list->GetCount()) return std::nullopt;
    return ShownSize(list->GetShownText(position));
}
