/*
 * Exercises engine::Ref, which reads as null once the object it points to is destroyed, and the
 * helpers that turn a C++ type into a dotted name. The objects live in inner scopes, so each
 * unique_ptr destroys its widget at the closing brace while the Ref declared outside stays to be
 * examined.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace demo::inner {
struct Widget : engine::Object {};
}  // namespace demo::inner

TEST(Ref, ReadsNullOnceTheObjectIsGone) {
  engine::Ref<demo::inner::Widget> ref;
  EXPECT_FALSE(ref);
  {
    auto w = std::make_unique<demo::inner::Widget>();
    ref = w.get();
    EXPECT_TRUE(ref);
    engine::Ref<engine::Object> base = ref;
    EXPECT_TRUE(base == ref);
  }
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
}

// Two dead objects read the same (null), but their refs still tell them apart.
TEST(Ref, IdentityOutlivesTheObject) {
  engine::Ref<demo::inner::Widget> first, second;
  {
    // Both widgets are alive together and so cannot share an address, which keeps the two
    // identities distinct.
    auto a = std::make_unique<demo::inner::Widget>();
    auto b = std::make_unique<demo::inner::Widget>();
    first = a.get();
    second = b.get();
  }
  EXPECT_TRUE(first == second) << "both null";
  // A ref whose object has died keeps its identity, unlike a ref that was never set, whose
  // identity is null.
  EXPECT_NE(first.Identity(), nullptr);
  EXPECT_NE(first.Identity(), second.Identity());
  engine::Ref<engine::Object> copy = first;
  EXPECT_EQ(copy.Identity(), first.Identity());
  EXPECT_EQ(engine::Ref<demo::inner::Widget>().Identity(), nullptr);
}

TEST(TypeName, GivesDottedFullAndSimpleNames) {
  EXPECT_EQ(engine::FullTypeName<demo::inner::Widget>(), "demo.inner.Widget");
  EXPECT_EQ(engine::SimpleTypeName<demo::inner::Widget>(), "Widget");
}
