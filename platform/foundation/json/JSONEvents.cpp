/*
 * Walks a value tree depth first and makes the SAX calls the parser would make for the same text.
 * It stops as soon as any handler call returns false. A container announces its size, then its
 * children, then its end. Each object member is a key event followed by the member's own events.
 */
#include "platform/foundation/json/JSONEvents.h"

#include <string>

namespace platform {

bool replayJSONEvents(const Json& value, JSONEventHandler& handler) {
  switch (value.type()) {
    case Json::value_t::null:
      return handler.null();
    case Json::value_t::boolean:
      return handler.boolean(value.get<bool>());
    case Json::value_t::number_integer:
      return handler.number_integer(value.get<Json::number_integer_t>());
    case Json::value_t::number_unsigned:
      return handler.number_unsigned(value.get<Json::number_unsigned_t>());
    case Json::value_t::number_float:
      // The value's printed form goes along as the number's text, for example 1.5 with "1.5".
      return handler.number_float(value.get<Json::number_float_t>(), value.dump());
    case Json::value_t::string: {
      // Handlers may take the text they are given.
      std::string text = value.get_ref<const std::string&>();
      return handler.string(text);
    }
    case Json::value_t::array: {
      const auto& elements = value.get_ref<const Json::array_t&>();
      if (!handler.start_array(elements.size())) return false;
      for (const Json& element : elements) {
        if (!replayJSONEvents(element, handler)) return false;
      }
      return handler.end_array();
    }
    case Json::value_t::object: {
      const auto& members = value.get_ref<const Json::object_t&>();
      if (!handler.start_object(members.size())) return false;
      for (const auto& [name, member] : members) {
        // key() takes a modifiable string, so the member name is copied like the string text
        // above.
        std::string key = name;
        if (!handler.key(key) || !replayJSONEvents(member, handler)) return false;
      }
      return handler.end_object();
    }
    case Json::value_t::binary: {
      Json::binary_t bytes = value.get_binary();
      return handler.binary(bytes);
    }
    case Json::value_t::discarded: {
      // A discarded value has no bytes, so an empty local binary is handed over.
      Json::binary_t nothing;
      return handler.binary(nothing);
    }
  }
  return true;
}

}  // namespace platform
