/*
 * Decodes and encodes the click and single sign-on records. Decoding reads every key as optional.
 * Then, only if the reader has not already failed, it rejects a record with nothing usable as
 * dataCorrupted, carrying the validation text that tells this failure apart from the decoder's
 * own. Encoding writes only present fields, so absent keys stay absent.
 */
#include "cabinet/model/PCClickModel.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

// The parameter is unnamed because each error enum has a single case, so the text is fixed.
const char* validationFailureText(PCSsoModel::PCSsoModelError) { return "PCSsoModelError.allFieldsAreEmpty"; }

const char* validationFailureText(PCClickModel::PCClickModelError) { return "PCClickModelError.allFieldsAreEmpty"; }

platform::Result<PCSsoModel, platform::DecodingError> PCSsoModel::decode(const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  PCSsoModel sso{.webLink = reader.optional<std::string>("webLink"),
                 .openIn = reader.optional<std::string>("openIn"),
                 .clientId = reader.optional<std::string>("clientId"),
                 .partnerColor = reader.optional<std::string>("partnerColor")};
  // The reader's own failure is checked first so a type error is kept rather than replaced; for
  // example {"webLink":""} passes the type checks, but every text is empty, so it fails here.
  if (!reader.failure() && !isNonEmpty(sso.webLink) && !isNonEmpty(sso.openIn) && !isNonEmpty(sso.clientId) &&
      !isNonEmpty(sso.partnerColor)) {
    reader.fail(decoder.error(platform::DecodingError::Kind::dataCorrupted,
                              validationFailureText(PCSsoModelError::allFieldsAreEmpty)));
  }
  return std::move(reader).result(std::move(sso));
}

platform::Json PCSsoModel::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.setIfPresent("webLink", webLink);
  writer.setIfPresent("openIn", openIn);
  writer.setIfPresent("clientId", clientId);
  writer.setIfPresent("partnerColor", partnerColor);
  return std::move(writer).json();
}

platform::Result<PCClickModel, platform::DecodingError> PCClickModel::decode(const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  PCClickModel click{.nativeUrl = reader.optional<std::string>("nativeUrl"),
                     .sso = reader.optional<PCSsoModel>("sso"),
                     .deeplinkUrl = reader.optional<std::string>("deeplinkUrl"),
                     .browserUrl = reader.optional<std::string>("browserUrl")};
  // A present sso counts whatever it holds, since decoding it already required one non-empty text;
  // for example {"browserUrl":"x"} passes and {"nativeUrl":""} fails.
  if (!reader.failure() && !isNonEmpty(click.nativeUrl) && !click.sso && !isNonEmpty(click.deeplinkUrl) &&
      !isNonEmpty(click.browserUrl)) {
    reader.fail(decoder.error(platform::DecodingError::Kind::dataCorrupted,
                              validationFailureText(PCClickModelError::allFieldsAreEmpty)));
  }
  return std::move(reader).result(std::move(click));
}

platform::Json PCClickModel::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.setIfPresent("nativeUrl", nativeUrl);
  writer.setIfPresent("sso", sso);
  writer.setIfPresent("deeplinkUrl", deeplinkUrl);
  writer.setIfPresent("browserUrl", browserUrl);
  return std::move(writer).json();
}

}  // namespace morvik
