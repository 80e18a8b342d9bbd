#pragma once
// One world unit on the board. Flights and bobs are tuned in world units
// (a 0.2 bob, 3 units a second), while the board is a canvas laid out in
// 1080 x 1920 reference pixels: taken as pixels a bob would not show and
// every flight would hit its shortest time. A unit is this many reference
// pixels; WorldUnit gives it in world space for a part on the board's canvas.
namespace engine {
class Transform;
}

namespace ScriptsCode::Pipe {

inline constexpr float kPixelsPerUnit = 100;

// A unit in world space where `onBoard` stands (the canvas scale applied);
// kPixelsPerUnit when it stands on no canvas.
float WorldUnit(const engine::Transform* onBoard);

}  // namespace ScriptsCode::Pipe
