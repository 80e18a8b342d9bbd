/*
 * Looks up cell multiples and paints the row of cells shared by the pointer windows. Cells are
 * numbered from 1 in the parameters while the vectors count from 0, so ShowOnly and Highlight
 * convert between the two. BuildRow fills the vectors in step, one entry per cell. Capture must
 * run before the first Highlight, or Restore would put back highlight colours. Null references and
 * lists of unequal length are tolerated.
 */
#include "screens/pointerbox/PointerCells.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/ScreenData.h"
#include "ui/art/Art.h"

namespace Zelmo::pointercells {

namespace {

template <class G>
void TweenColour(G* graphic, engine::Color to, float seconds, engine::GameObject* link) {
  if (!graphic) return;
  // Getter and setter hold a Ref rather than the raw pointer, because the graphic can be destroyed
  // while the tween runs.
  engine::Ref<G> ref(graphic);
  engine::TweenManager::To<engine::Color>([ref] { return ref ? ref->color() : engine::Color{}; },
                                          [ref](engine::Color c) {
                                            if (ref) ref->SetColor(c);
                                          },
                                          to, seconds)
      ->SetLink(link);
}

}  // namespace

std::optional<int> MultipleOf(int index) {
  if (const auto* hub = screendata::Hub()) {
    for (const auto& cell : hub->gameResultPointerData.ItemDatas) {
      if (cell.index == index) return cell.count;
    }
  }
  // Reached when the hub is absent as well as when no entry has this index.
  engine::Debug::LogError(engine::Format("配置错误 index= {0}", index));
  return std::nullopt;
}

void Capture(Cells& cells) {
  cells.SelectImageColors_default.clear();
  for (auto& image : cells.selectImages) cells.SelectImageColors_default.push_back(image ? image->color() : engine::Color{});
  cells.SelectTextColors_default.clear();
  // The loop follows the highlight colours, so a cell without a text still gets an entry and later
  // positions stay aligned.
  for (size_t i = 0; i < cells.SelectTextColors.size(); ++i) {
    engine::Text* text = i < cells.selectText.size() ? cells.selectText[i].get() : nullptr;
    cells.SelectTextColors_default.push_back(text ? text->color() : engine::Color{});
  }
}

void Restore(const Cells& cells) {
  for (size_t i = 0; i < cells.selectImages.size() && i < cells.SelectImageColors_default.size(); ++i) {
    if (cells.selectImages[i]) cells.selectImages[i]->SetColor(cells.SelectImageColors_default[i]);
  }
  for (size_t i = 0; i < cells.selectText.size() && i < cells.SelectTextColors_default.size(); ++i) {
    if (cells.selectText[i]) cells.selectText[i]->SetColor(cells.SelectTextColors_default[i]);
  }
}

void ShowOnly(const Cells& cells, int index) {
  for (size_t i = 0; i < cells.selectBGs.size(); ++i) {
    // Position 0 is cell 1, so index 3 shows the third backdrop and 0 hides them all.
    if (cells.selectBGs[i]) cells.selectBGs[i]->SetActive(static_cast<int>(i) + 1 == index);
  }
}

void Highlight(const Cells& cells, int index, float seconds, engine::GameObject* link) {
  // Index 0 stands for no cell; the check also keeps index - 1 from wrapping round in size_t.
  if (index < 1) return;
  const size_t cell = static_cast<size_t>(index - 1);
  if (cell < cells.selectImages.size() && cell < cells.SelectImageColors.size()) {
    TweenColour(cells.selectImages[cell].get(), cells.SelectImageColors[cell], seconds, link);
  }
  if (cell < cells.selectText.size() && cell < cells.SelectTextColors.size()) {
    TweenColour(cells.selectText[cell].get(), cells.SelectTextColors[cell], seconds, link);
  }
}

void BuildRow(Cells& cells, engine::GameObject* row, const std::vector<int>& multiples, float cellWidth,
              const std::vector<engine::Color>& colours) {
  const size_t n = multiples.size();
  for (size_t i = 0; i < n; ++i) {
    // Centres the row on x = 0: five cells of 170 stand at -340, -170, 0, 170 and 340.
    const float x = cellWidth * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
    auto* bg = art::Icon(row, engine::Format("SelectBG{0}", i + 1), "glow", {x, -30}, {240, 200}, {1, 0.85f, 0.3f, 1});
    bg->gameObject()->SetActive(false);
    cells.selectBGs.emplace_back(bg->gameObject());
    auto* cell = art::Node(row, engine::Format("Cell{0}", i + 1), {x, -30}, {cellWidth - 10, 120});
    cells.selectImages.emplace_back(art::Paint(cell, "card", i < colours.size() ? colours[i] : art::kWhite));
    cells.selectText.emplace_back(
        art::Label(cell, "Text", engine::Format("x{0}", multiples[i]), 56, art::kInk, {0, 2}, {cellWidth - 10, 100}));
    cells.SelectImageColors.push_back({1, 0.8f, 0.22f, 1});
    cells.SelectTextColors.push_back(art::kWhite);
  }
}

}  // namespace Zelmo::pointercells
