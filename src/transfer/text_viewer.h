#pragma once
// The text viewer: the VIEWER command when one is set, else (or when it
// cannot be started) the built-in read-only viewer.

#include <string>

// Shows the file; the configured command gets the path as one word of its
// own after its own words. Nothing is reported when neither can show it.
void ShowInTextViewer(const std::string& path);
