/*
 * Checks the channel name the device detector derives from the device model string. It tests the
 * simulator's default model first, then models set for a single test by a scoped override. The
 * expected names show a case-insensitive match in which a tablet name beats a phone name. Any
 * other model comes out as iOSUnknown with the lower-cased model in brackets, so "iPod touch"
 * gives "iOSUnknown(ipod touch)" and an empty model gives "iOSUnknown()".
 */
#include "analytics/parameters/DeviceConfigurationDetector.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/ScopedDeviceModel.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

// `name` labels the test instance, `model` is the string set as the device model and `deviceType`
// is the expected result.
struct DeviceCase {
  std::string name;
  std::string model;
  std::string deviceType;
};

void PrintTo(const DeviceCase& value, std::ostream* stream) { *stream << value.name; }

class DeviceConfigurationDetectorTest : public testing::SdkTest {};

TEST_F(DeviceConfigurationDetectorTest, TheSimulatedDeviceIsAPhone) {
  EXPECT_EQ(DeviceConfigurationDetector().deviceType(), "iOSMobile");
}

class DeviceFamilyTest : public testing::SdkTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceFamilyTest, NamesTheDeviceFamily) {
  const testing::ScopedDeviceModel model(GetParam().model);
  EXPECT_EQ(DeviceConfigurationDetector().deviceType(), GetParam().deviceType);
}

// Each instance is named after its case's `name`, so names must stay unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Models, DeviceFamilyTest,
                         ::testing::Values(DeviceCase{"Phone", "iPhone", "iOSMobile"},
                                           DeviceCase{"PhoneInCapitals", "IPHONE", "iOSMobile"},
                                           DeviceCase{"Tablet", "iPad", "iOSTablet"},
                                           // The tablet wins when a name mentions both.
                                           DeviceCase{"TabletNamingAPhone", "iPad for iPhone", "iOSTablet"},
                                           DeviceCase{"MusicPlayer", "iPod touch", "iOSUnknown(ipod touch)"},
                                           DeviceCase{"Nameless", "", "iOSUnknown()"}),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace morvik
