#pragma once

// Marks the platform's API. The library is built with hidden visibility and
// exports what carries this mark: the classes, functions and variables its
// installed headers declare (cmake/InstalledHeaders.txt), nothing else.
#define MORVIK_PLATFORM_EXPORT __attribute__((visibility("default")))
