/*
 * Checks the NSObject base that objects created with make derive from. A didInit hook runs once a
 * shared_ptr owns the object, so weakFrom can be used during setup. className drops the namespace
 * unless a subclass overrides it, and description begins with that name and the address.
 * Associated objects are stored per key address and per type. A read returns the given default
 * when the value is absent or stored as another type, and an in-place pointer allows edits.
 * isEqual compares optional objects.
 */
#include "platform/objc/NSObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// make calls didInit after ownership is set up, so weakFrom(this) yields a pointer that locks to
// the same object make returned.
class SelfReferencingObject : public NSObject {
public:
  std::weak_ptr<SelfReferencingObject> selfDuringSetUp;

protected:
  void didInit() override {
    NSObject::didInit();
    selfDuringSetUp = weakFrom(this);
  }
};

class PrivatelyNamedObject : public NSObject {
public:
  // Overriding className also changes description, which the name test reads.
  std::string className() const override { return "_PrivateThing"; }
};

TEST(NSObjectTest, SetUpRunsOnceTheObjectIsOwned) {
  const auto object = make<SelfReferencingObject>();
  EXPECT_EQ(object->selfDuringSetUp.lock(), object);
}

TEST(NSObjectTest, ClassNamesLeaveOutTheNamespaceUnlessAClassAnswersItsOwn) {
  EXPECT_EQ(make<SelfReferencingObject>()->className(), "SelfReferencingObject");
  const auto named = make<PrivatelyNamedObject>();
  EXPECT_EQ(named->className(), "_PrivateThing");
  // rfind with position 0 is a prefix test: description must start with "<_PrivateThing: 0x"
  // followed by the address.
  EXPECT_EQ(named->description().rfind("<_PrivateThing: 0x", 0), 0U) << named->description();
}

TEST(NSObjectTest, AssociatedObjectsAreTypedAndLiveAsLongAsTheirObject) {
  // Keys are the addresses of two distinct statics, so each names its own slot.
  static const char kFlagKey = 0;
  static const char kPayloadKey = 0;
  auto object = make<NSObject>();
  EXPECT_TRUE(object->associatedObject<bool>(&kFlagKey, true));  // absent: the default

  object->setAssociatedObject(&kFlagKey, false);
  EXPECT_FALSE(object->associatedObject<bool>(&kFlagKey, true));
  // A value stored as bool is not converted when read as int; the default 7 comes back instead.
  EXPECT_EQ(object->associatedObject<int>(&kFlagKey, 7), 7);  // another type: the default

  auto payload = std::make_shared<int>(42);
  const std::weak_ptr<int> watched = payload;
  object->setAssociatedObject(&kPayloadKey, std::move(payload));
  EXPECT_EQ(*object->associatedObject<std::shared_ptr<int>>(&kPayloadKey), 42);
  // Destroying the object releases what it holds, so the payload's last owner goes and the weak
  // pointer expires.
  object.reset();
  EXPECT_TRUE(watched.expired());
}

TEST(NSObjectTest, AnAssociatedObjectChangedInPlaceIsTheOneReadLater) {
  static const char kListKey = 0;
  auto object = make<NSObject>();
  // associatedObjectInPlace returns a pointer into the stored value, or nullptr when the key is
  // absent or holds another type; a push_back through it is what the later copy reads.
  EXPECT_EQ(object->associatedObjectInPlace<std::vector<int>>(&kListKey), nullptr);

  object->setAssociatedObject(&kListKey, std::vector<int>{1});
  EXPECT_EQ(object->associatedObjectInPlace<std::string>(&kListKey), nullptr);  // another type
  object->associatedObjectInPlace<std::vector<int>>(&kListKey)->push_back(2);
  EXPECT_EQ(object->associatedObject<std::vector<int>>(&kListKey), (std::vector<int>{1, 2}));
}

TEST(NSObjectTest, EqualityOfOptionalObjects) {
  const auto first = make<NSObject>();
  const auto second = make<NSObject>();
  EXPECT_TRUE(isEqual(first, first));
  EXPECT_FALSE(isEqual(first, second));
  EXPECT_FALSE(isEqual(first, std::shared_ptr<NSObject>()));
  // Two empty pointers count as equal; an empty and a set pointer do not, and two distinct objects
  // differ.
  EXPECT_TRUE(isEqual(std::shared_ptr<NSObject>(), std::shared_ptr<NSObject>()));
}

}  // namespace
}  // namespace platform
