#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/json/Json.h"

namespace platform {

// JSON read as a stream of events instead of a value: nlohmann's SAX
// interface. A decoder that builds its own structures in one pass implements
// it and receives null(), boolean(), number_integer(), number_unsigned(),
// number_float(), string(), binary(), start_object(), key(), end_object(),
// start_array(), end_array(), or parse_error() once text turns out unreadable;
// returning false stops the reading. JSONSerialization::readEvents reads
// text into one; replayJSONEvents reads a value into one.
using JSONEventHandler = nlohmann::json_sax<Json>;

// Hands the events of a value to the handler, object members in the value's
// (sorted) order. Binary and discarded values, which JSON text cannot hold,
// arrive as binary(). False when the handler stopped the replay.
MORVIK_PLATFORM_EXPORT bool replayJSONEvents(const Json& value, JSONEventHandler& handler);

}  // namespace platform
