#pragma once
// The text viewer: the VIEWER command when one is set, else (or when it
// cannot be started) the built-in read-only viewer.

#include <string>
#include <string_view>

// Shows the file; the configured command gets the path as one word of its
// own after its own words. The built-in viewer's title is title, or the
// path when title is empty. Nothing is reported when neither can show it.
void ShowInTextViewer(const std::string& path, std::string_view title = {});
