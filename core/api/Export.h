#pragma once

/* Marks the SDK's public API: the library is built with hidden visibility
 * and exports what carries this mark, nothing else. Usable from C. */
#define MORVIK_EXPORT __attribute__((visibility("default")))
