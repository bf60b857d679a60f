/*
 * Ties a reader to the decoder's current value. An object is kept as a pointer into the decoder's
 * document; anything else sticks a failure and leaves the pointer null, so find and allKeys then
 * act as on an empty object.
 */
#include "platform/foundation/json/KeyedReader.h"

namespace platform {

KeyedReader::KeyedReader(const Decoder& decoder) : decoder_(decoder) {
  const Json& value = decoder.json();
  if (value.is_object()) {
    object_ = &value.get_ref<const Json::object_t&>();
  } else if (value.is_null()) {
    failure_ = decoder.error(DecodingError::Kind::valueNotFound,
                             "Cannot get keyed decoding container -- found null value instead.", "Dictionary");
  } else {
    failure_ = decoder.typeMismatch("Dictionary");
  }
}

std::vector<std::string> KeyedReader::allKeys() const {
  std::vector<std::string> keys;
  if (object_ == nullptr) return keys;
  keys.reserve(object_->size());
  for (const auto& member : *object_) keys.push_back(member.first);
  return keys;
}

void KeyedReader::fail(DecodingError failure) {
  // The first failure wins, whether a read or the record's own check stuck it.
  if (!failure_) failure_ = std::move(failure);
}

const Json* KeyedReader::find(std::string_view key) const {
  if (object_ == nullptr) return nullptr;
  const auto member = object_->find(key);
  return member == object_->end() ? nullptr : &member->second;
}

}  // namespace platform
