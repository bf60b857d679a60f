/*
 * Builds an error by mapping its kind to a string-table entry and storing that entry's text
 * alongside the kind.
 */
#include "identity/api/MVKError.h"

#include "core/resources/StringTable.h"

namespace morvik {
namespace {

StringTable::Plain messageOf(MVKErrorType type) {
  switch (type) {
    case MVKErrorType::serviceError:
      return StringTable::Plain::uiErrorsServiceError;
    case MVKErrorType::serviceNotAvailable:
      return StringTable::Plain::uiErrorsServiceNotAvailable;
    case MVKErrorType::requiredRelogin:
      return StringTable::Plain::uiErrorsRequiredRelogin;
    case MVKErrorType::unknown:
      return StringTable::Plain::uiErrorsUnknown;
    case MVKErrorType::linkIsNotValid:
      return StringTable::Plain::uiErrorsLinkIsNotValid;
  }
  // Reached only by a value outside the enumerators, which gets the unknown-error text.
  return StringTable::Plain::uiErrorsUnknown;
}

}  // namespace

// The text is looked up once, when the error is made.
MVKError::MVKError(MVKErrorType type) : message_(StringTable::text(messageOf(type))), type_(type) {}

}  // namespace morvik
