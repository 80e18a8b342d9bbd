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

TEST(TypeName, GivesDottedFullAndSimpleNames) {
  EXPECT_EQ(engine::FullTypeName<demo::inner::Widget>(), "demo.inner.Widget");
  EXPECT_EQ(engine::SimpleTypeName<demo::inner::Widget>(), "Widget");
}
