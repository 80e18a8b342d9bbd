#pragma once
// The tutorial step, the one saved number the tutorials hang on. Saved as a
// number; values no code stores are still valid saved values.
namespace Zelmo {

enum class ETeachStep : int {
  None = 0,
  Level1Teach_1 = 1,
  Level1Teach_Finish = 2,
  Level2Teach_1 = 3,
  Level2Teach_Finish = 4,
  SkipTeach2 = 5,
  Cloth_Teach = 20,
  Cloth_TeachFinish = 21,
  Base_Teach = 30,
  Base_TeachFinish = 31,
  Package_Teach = 40,
  Package_TeachFinish = 41,
  Link_teach = 60,
  Link_teachFinish = 61,
  Curtain_Teach = 70,
  ShortPipe_Teach = 80,
  ScrollPipe_Teach = 90,
  Label_Teach = 100,
  Complete = 1000,
};

}  // namespace Zelmo
