/*
 * Tests that an MVKError takes its message from its type and compares by type and message. The
 * message is looked up in the resource bundle, so an override replaces it.
 */
#include "identity/api/MVKError.h"

#include <gtest/gtest.h>

#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class MVKErrorTest : public testing::SdkTest {};

// Each of the five types maps to its own text, and the type given to the constructor is reported
// back unchanged.
TEST_F(MVKErrorTest, CarriesTheTextOfItsType) {
  const struct {
    MVKErrorType type;
    const char* message;
  } rows[] = {
      {MVKErrorType::serviceError, "Server operation error"},
      {MVKErrorType::serviceNotAvailable, "The service is temporarily unavailable"},
      {MVKErrorType::requiredRelogin, "Re-log in with the Morvik ID"},
      {MVKErrorType::unknown, "Unknown error"},
      {MVKErrorType::linkIsNotValid, "The link is invalid"},
  };
  for (const auto& row : rows) {
    const MVKError error(row.type);
    EXPECT_EQ(error.type(), row.type);
    EXPECT_EQ(error.message(), row.message);
  }
}

// Two errors built from the same type are equal, so equality does not rest on object identity.
TEST_F(MVKErrorTest, EqualByTypeAndMessage) {
  EXPECT_EQ(MVKError(MVKErrorType::unknown), MVKError(MVKErrorType::unknown));
  EXPECT_NE(MVKError(MVKErrorType::unknown), MVKError(MVKErrorType::serviceError));
}

class MVKErrorOverriddenTextTest : public testing::SdkTest {
protected:
  // Only the "ui.errors.unknown" string is replaced, so this fixture checks the unknown type
  // alone.
  MVKErrorOverriddenTextTest() : SdkTest({.localizableOverrides = {{"ui.errors.unknown", "Something broke"}}}) {}
};

TEST_F(MVKErrorOverriddenTextTest, TakesItsTextFromTheResourceBundle) {
  EXPECT_EQ(MVKError(MVKErrorType::unknown).message(), "Something broke");
}

}  // namespace
}  // namespace morvik
