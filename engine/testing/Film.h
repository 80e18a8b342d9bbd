#pragma once
// Frame-by-frame looks at motion, for replays:
//   film NAME SECONDS [X Y W H]  runs the game SECONDS (up to 60), grabbing the screen
//                            now and after every 0.1 s, and writes NAME (a PNG path) as a
//                            contact sheet of the frames, ten a row, numbered from 0 in
//                            reading order: the whole screen at a quarter of its size, or
//                            the screen rectangle X Y W H (top-left origin) at full size;
//                            the frames stay for the checks below under NAME
//   expect-motion NAME FROM TO [X Y W H]  every frame FROM+1..TO differs from the one
//                            before it (inside the screen rectangle X Y W H, top-left
//                            origin, when given)
//   expect-still NAME FROM TO [X Y W H]   no frame FROM+1..TO differs from the one before
// A frame "differs" when enough of its pixels moved to be seen in the sheet; a check
// naming a film that was not made, or frames past its end, is a bad line.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

struct FilmFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row 0 at the top
};

// A quarter-size copy (each pixel the mean of a 4 x 4 block) of an RGBA picture.
FilmFrame ShrinkFrame(int width, int height, const std::vector<uint8_t>& rgba);
// The pixels of b that differ from a inside [x, x + w) x [y, y + h) (frame pixels).
int ChangedPixels(const FilmFrame& a, const FilmFrame& b, int x, int y, int w, int h);
// The frames laid out ten a row with a gap between them.
FilmFrame ContactSheet(const std::vector<FilmFrame>& frames);

void RegisterFilmCommands();

}  // namespace engine::testing
