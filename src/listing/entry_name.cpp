#include "listing/entry_name.h"

std::string EntryName(const gui::ListBox* list, int position)
{
    if (!list || position < 0 || position >= list->GetCount())
        return {};
    std::string text = list->GetText(position);
    if (size_t cut = text.find(kInfoSeparator); cut != std::string::npos)
        text.resize(cut);
    size_t end = text.find_last_not_of(" \t\r\n");
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}
