#pragma once

#include <optional>
#include <string>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace morvik {

// A partner single sign-on action. Valid when at least one of its four texts
// is non-empty. Both records encode under the keys they decode from, present
// fields only.
struct PCSsoModel {
  enum class PCSsoModelError { allFieldsAreEmpty };

  std::optional<std::string> webLink;
  std::optional<std::string> openIn;
  std::optional<std::string> clientId;
  std::optional<std::string> partnerColor;

  // A wrongly typed key fails as the decoder reports it; a record with no
  // non-empty text fails with the text of allFieldsAreEmpty.
  static platform::Result<PCSsoModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCSsoModel&, const PCSsoModel&) = default;
};

// What a tap on a widget does. Valid when it has a non-empty native, deep or
// browser link, or a (valid) single sign-on.
struct PCClickModel {
  enum class PCClickModelError { allFieldsAreEmpty };

  std::optional<std::string> nativeUrl;
  std::optional<PCSsoModel> sso;
  std::optional<std::string> deeplinkUrl;
  std::optional<std::string> browserUrl;

  static platform::Result<PCClickModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCClickModel&, const PCClickModel&) = default;
};

// The debug text of a validation failure, by which a caller tells it from a
// decoder's own failure.
const char* validationFailureText(PCSsoModel::PCSsoModelError error);
const char* validationFailureText(PCClickModel::PCClickModelError error);

// Present with at least one character.
inline bool isNonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace morvik
