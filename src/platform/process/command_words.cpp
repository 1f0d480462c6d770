/*
 * Walks the line once, gathering characters into a word until a separator outside quotes ends it.
 * Quoted and unquoted pieces that touch join into one word: a"b c"d gives the single word ab cd.
 */
#include "platform/process/command_words.h"

namespace process {

std::vector<std::string> SplitCommandWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (in_word) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is emptied before the next word.
            word.clear();
            in_word = false;
            ++i;
            continue;
        }
        // A quoted empty text ('' or "") is still a word of its own.
        in_word = true;
        if (c == '\'') {
            size_t end = line.find('\'', i + 1);
            if (end == std::string_view::npos) end = n;
            word.append(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '"') {
            for (++i; i < n && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < n) {
                    char next = line[i + 1];
                    // Before any other character the backslash itself is kept, so "\n" stays two
                    // characters.
                    if (next == '"' || next == '\\' || next == '$' || next == '`') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                word += line[i];
            }
            ++i;
        } else if (c == '\\') {
            // A backslash at the very end is dropped, though it still makes a word, if an empty
            // one.
            if (i + 1 < n) word += line[i + 1];
            i += 2;
        } else {
            word += c;
            ++i;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

// A lone "-" becomes "./-", which programs don't read as standard input.
std::string FileArgument(const std::string& name) { return name.starts_with('-') ? "./" + name : name; }

}  // namespace process
