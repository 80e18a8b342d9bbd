/*
 * Records the running game as a series of pictures and lets a replay script assert that parts of
 * it moved or stood still. The film command steps the game, grabs a picture after each step,
 * writes them as one contact sheet and keeps them in a process-wide map under the path it was
 * given. The two expect commands look that path up and compare neighbouring frames, so the film
 * has to be made earlier in the same process. Their rectangles come in screen pixels and are
 * converted with the offset and scale stored beside the frames.
 */
#include "engine/testing/Film.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/script/Script.h"

namespace engine::testing {

namespace {

constexpr int kShrink = 4;
constexpr double kFrameSeconds = 0.1;
constexpr double kMaxFilmSeconds = 60;
constexpr int kColumns = 10;
constexpr int kGap = 6;
// A channel must move by more than this for its pixel to count, and this
// many pixels must move for a frame to differ: less is not seen.
constexpr int kChannelSlack = 3;
constexpr int kSeenPixels = 4;

// One recording kept for later checks. A screen position becomes a frame pixel by (screen -
// origin) / scale: a whole-screen film keeps origin 0, 0 and scale 4, a cropped one stores its
// rectangle's corner and scale 1.
struct Film {
  int x = 0, y = 0;       // the screen pixel at the frames' top left
  int scale = kShrink;    // screen pixels a frame pixel stands for
  std::vector<FilmFrame> frames;
};

// A function-local static is built on first use, so the order of static initialisation does not
// matter. Filming again under the same name replaces the older recording.
std::map<std::string, Film>& Films() {
  static std::map<std::string, Film> films;
  return films;
}

// Screen rectangle words at args[at..at+3]; nothing when they do not read.
std::optional<std::array<int, 4>> ParseRect(const std::vector<std::string>& args, size_t at) {
  // Offsets may be 0 but sizes start at 1, which leaves w 0 free to mean the whole frame in
  // Region. The caller has to make sure that four words exist from at onwards.
  auto x = script::ParseInt(args[at], 0, 100000), y = script::ParseInt(args[at + 1], 0, 100000);
  auto w = script::ParseInt(args[at + 2], 1, 100000), h = script::ParseInt(args[at + 3], 1, 100000);
  if (!x || !y || !w || !h) return std::nullopt;
  return std::array<int, 4>{*x, *y, *w, *h};
}

// Rows y..y+h, columns x..x+w of an RGBA picture (clamped to it).
FilmFrame Crop(int width, int height, const std::vector<uint8_t>& rgba, std::array<int, 4> r) {
  FilmFrame f;
  // The corner is clamped first and the size then to what is left beyond it, so the result is at
  // least 1 x 1 and lies inside the picture. On a picture 1080 wide, x 1000 with w 200 gives a
  // width of 80.
  const int x0 = std::clamp(r[0], 0, width - 1), y0 = std::clamp(r[1], 0, height - 1);
  f.width = std::clamp(r[2], 1, width - x0);
  f.height = std::clamp(r[3], 1, height - y0);
  f.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
  for (int y = 0; y < f.height; ++y) {
    // Rows are copied one at a time because the source stride is the full picture's width and the
    // target's is the crop's.
    const uint8_t* src = &rgba[(static_cast<size_t>(y0 + y) * width + x0) * 4];
    std::copy(src, src + static_cast<size_t>(f.width) * 4, &f.rgba[static_cast<size_t>(y) * f.width * 4]);
  }
  return f;
}

struct Region {
  int x = 0, y = 0, w = 0, h = 0;  // screen pixels; w 0: the whole frame
};

// The parsed words of an expect line. Frame from is only the first one compared against, so to -
// from pairs are looked at.
struct Check {
  std::string name;
  int from = 0;
  int to = 0;
  Region region;
};

// Shared by the argument check and RunCheck, so both read a line alike. TO must lie above FROM
// because at least one pair of neighbours is needed; 600 is the last frame of the longest film, 60
// s in steps of 0.1 s.
std::optional<Check> ParseCheck(const ScriptLine& l) {
  if (l.args.size() != 3 && l.args.size() != 7) return std::nullopt;
  Check c;
  c.name = l.args[0];
  auto from = script::ParseInt(l.args[1], 0, 600);
  auto to = script::ParseInt(l.args[2], 0, 600);
  if (!from || !to || *to <= *from) return std::nullopt;
  c.from = *from;
  c.to = *to;
  if (l.args.size() == 7) {
    auto r = ParseRect(l.args, 3);
    if (!r) return std::nullopt;
    c.region = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
  }
  return c;
}

std::string RunCheck(const ScriptLine& l, ScriptContext& context, bool wantMotion) {
  // Dereferenced without a test: this relies on the command's argument check, which accepts a line
  // only if ParseCheck can read it.
  const Check c = *ParseCheck(l);
  auto it = Films().find(c.name);
  if (it == Films().end()) return context.BadLine(l.command + ": no film \"" + c.name + "\"");
  const Film& film = it->second;
  const auto& frames = film.frames;
  // A stored film has at least frame 0, because the film command grabs one before it steps. So
  // size() - 1 does not wrap around, and frames[0] below exists.
  if (c.to >= static_cast<int>(frames.size()))
    return context.BadLine(l.command + ": \"" + c.name + "\" has frames 0 to " + std::to_string(frames.size() - 1));
  int x = 0, y = 0, w = frames[0].width, h = frames[0].height;
  if (c.region.w > 0) {
    // Whole division turns screen pixels into frame pixels. At scale 4 with no offset, the
    // rectangle 100 40 30 2 becomes x 25, y 10, w 7, h 1; the minimum of 1 keeps a thin region
    // from vanishing.
    x = (c.region.x - film.x) / film.scale;
    y = (c.region.y - film.y) / film.scale;
    w = std::max(1, c.region.w / film.scale);
    h = std::max(1, c.region.h / film.scale);
  }
  // Each frame is held against its direct predecessor, not against frame FROM, so a drift too slow
  // to pass the thresholds in one step counts as still. The first pair that goes against the
  // expectation ends the check.
  for (int i = c.from + 1; i <= c.to; ++i) {
    const int changed = ChangedPixels(frames[i - 1], frames[i], x, y, w, h);
    const bool moved = changed >= kSeenPixels;
    if (moved != wantMotion) {
      return l.command + ": frame " + std::to_string(i) + " of \"" + c.name + "\" " +
             (wantMotion ? "shows no motion" : "still moves") + " (" + std::to_string(changed) + " pixels changed)";
    }
  }
  return "";
}

}  // namespace

FilmFrame ShrinkFrame(int width, int height, const std::vector<uint8_t>& rgba) {
  FilmFrame f;
  // Rounds down, so up to three leftover columns or rows at the right and bottom are dropped: a
  // width of 1082 gives 270. The minimum of 1 still yields a frame for a picture smaller than one
  // block.
  f.width = std::max(1, width / kShrink);
  f.height = std::max(1, height / kShrink);
  f.rgba.assign(static_cast<size_t>(f.width) * f.height * 4, 255);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      int sum[4] = {0, 0, 0, 0}, n = 0;
      for (int dy = 0; dy < kShrink; ++dy) {
        const int sy = y * kShrink + dy;
        // Reached only when the picture is smaller than a block. n counts the pixels really
        // summed, so the mean stays right for such a partial block.
        if (sy >= height) break;
        for (int dx = 0; dx < kShrink; ++dx) {
          const int sx = x * kShrink + dx;
          if (sx >= width) break;
          const uint8_t* p = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
          for (int k = 0; k < 4; ++k) sum[k] += p[k];
          ++n;
        }
      }
      uint8_t* out = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
      for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(n ? sum[k] / n : 255);
    }
  }
  return f;
}

int ChangedPixels(const FilmFrame& a, const FilmFrame& b, int x, int y, int w, int h) {
  // Frames of different sizes cannot be matched pixel by pixel and count as wholly changed. The
  // result is then the area of all of a, even if a smaller region was asked for.
  if (a.width != b.width || a.height != b.height) return a.width * a.height;
  // Both ends are clamped to the frame, so a region wholly outside it leaves an empty range and 0
  // changed pixels.
  const int x0 = std::clamp(x, 0, a.width), x1 = std::clamp(x + w, 0, a.width);
  const int y0 = std::clamp(y, 0, a.height), y1 = std::clamp(y + h, 0, a.height);
  int changed = 0;
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const size_t i = (static_cast<size_t>(py) * a.width + px) * 4;
      // Alpha is left out, and the break counts a pixel once however many of its channels moved. A
      // channel going from 100 to 103 does not count, one going to 104 does.
      for (int k = 0; k < 3; ++k) {
        if (std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k])) > kChannelSlack) {
          ++changed;
          break;
        }
      }
    }
  }
  return changed;
}

FilmFrame ContactSheet(const std::vector<FilmFrame>& frames) {
  FilmFrame sheet;
  if (frames.empty()) return sheet;
  // The first frame sets the cell size for the whole sheet. Larger frames are cut to it below,
  // smaller ones leave grey in their cell.
  const int fw = frames[0].width, fh = frames[0].height;
  const int columns = std::min(kColumns, static_cast<int>(frames.size()));
  // Rounds up: 11 frames need (11 + 9) / 10 = 2 rows. Fewer than ten frames make the sheet
  // narrower instead of leaving empty columns.
  const int rows = (static_cast<int>(frames.size()) + kColumns - 1) / kColumns;
  // One gap more than there are pictures, so the outer sides get a border too: ten columns of 270
  // take 2700 + 11 * 6 = 2766 pixels.
  sheet.width = columns * fw + (columns + 1) * kGap;
  sheet.height = rows * fh + (rows + 1) * kGap;
  // A dark grey frame around each picture, so light screens keep their edges.
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 40);
  // The fill above wrote 40 into alpha as well; this makes the sheet opaque.
  for (size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;
  for (size_t n = 0; n < frames.size(); ++n) {
    // Frame 23 lands in column 3 of row 2, both counted from 0.
    const int ox = kGap + static_cast<int>(n % kColumns) * (fw + kGap);
    const int oy = kGap + static_cast<int>(n / kColumns) * (fh + kGap);
    const FilmFrame& f = frames[n];
    for (int y = 0; y < std::min(fh, f.height); ++y) {
      const uint8_t* src = &f.rgba[static_cast<size_t>(y) * f.width * 4];
      uint8_t* dst = &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox) * 4];
      std::copy(src, src + static_cast<size_t>(std::min(fw, f.width)) * 4, dst);
    }
  }
  return sheet;
}

void RegisterFilmCommands() {
  // A repeated call ends here. "film" stands for all three commands, since they are registered
  // together.
  if (Script::HasCommand("film")) return;
  Script::RegisterCommand(
      "film", {[](const ScriptLine& l) -> std::string {
                 if ((l.args.size() != 2 && l.args.size() != 6) ||
                     !script::ParseReal(l.args[1], kFrameSeconds, kMaxFilmSeconds) ||
                     (l.args.size() == 6 && !ParseRect(l.args, 2)))
                   return "film needs NAME SECONDS [X Y W H] (0.1 to 60 s)";
                 return "";
               },
               [](const ScriptLine& l, ScriptContext& c) -> std::string {
                 const std::string& path = l.args[0];
                 std::string why;
                 // Done before the game is stepped, so a folder that cannot be made fails the line
                 // without running the game on.
                 if (!script::MakeParentFolders(path, why)) return c.BadLine("film: cannot write " + path + ": " + why);
                 const double seconds = *script::ParseReal(l.args[1], kFrameSeconds, kMaxFilmSeconds);
                 // Adding a half rounds to the nearest step, since a quotient such as 0.3 / 0.1
                 // falls just short of 3 and would be cut to 2. One second gives 10 steps and 11
                 // pictures, as the loop also grabs the screen before the first step.
                 const int count = static_cast<int>(seconds / kFrameSeconds + 0.5);
                 const int step = script::FramesFor(kFrameSeconds, c.frameStep());
                 Film film;
                 std::optional<std::array<int, 4>> crop;
                 if (l.args.size() == 6) {
                   crop = ParseRect(l.args, 2);
                   film.x = (*crop)[0];
                   film.y = (*crop)[1];
                   film.scale = 1;
                 }
                 SoftwareRenderTarget target(Screen::width(), Screen::height());
                 for (int i = 0; i <= count; ++i) {
                   if (i > 0) c.StepFrames(step);
                   Screenshot::RenderTo(target);
                   film.frames.push_back(crop ? Crop(target.width(), target.height(), target.pixels(), *crop)
                                              : ShrinkFrame(target.width(), target.height(), target.pixels()));
                 }
                 const FilmFrame sheet = ContactSheet(film.frames);
                 if (!PngWriter::Write(path, sheet.width, sheet.height, sheet.rgba.data(), &why))
                   return c.BadLine("film: cannot write " + path + ": " + why);
                 Debug::Log("[Film] wrote " + path + " (" + std::to_string(film.frames.size()) + " frames)");
                 // Stored only once the sheet is written, so a failed write leaves an earlier film
                 // of this name in place. The move empties film, which is why the frame count is
                 // logged before it.
                 Films()[path] = std::move(film);
                 return "";
               }});
  // Both checks share one body and differ only in the motion they want. The lambdas outlive this
  // loop, so they capture name and motion by copy.
  for (bool motion : {true, false}) {
    const std::string name = motion ? "expect-motion" : "expect-still";
    Script::RegisterCommand(name, {[name](const ScriptLine& l) -> std::string {
                                     if (ParseCheck(l)) return "";
                                     return name + " needs NAME FROM TO [X Y W H] (frames 0 to 600, FROM below TO)";
                                   },
                                   [motion](const ScriptLine& l, ScriptContext& c) { return RunCheck(l, c, motion); }});
  }
}

}  // namespace engine::testing
