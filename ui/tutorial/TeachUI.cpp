/*
 * Builds one window holding a page for each of eight blockers and shows the one that belongs to
 * teachStep. The table kPages drives the building, the showing and the clearing, while PageOf maps
 * a step to its page. InitWithData has to store the step before Init runs, because Init goes on to
 * OnShow, which picks the page.
 */
#include "ui/tutorial/TeachUI.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

namespace {

// Each page: the blocker's step, its picture and its two texts.
struct PageArt {
  // A pointer to a TeachUI member: the table names the field, and ui->*page.field reaches it in a
  // given window.
  engine::Ref<engine::GameObject> TeachUI::*field;
  const char* objectName;
  const char* picture;
  const char* title;
  const char* text;
};

// A new blocker needs a row here, a field in TeachUI and a case in PageOf. The array size must
// equal the number of rows: spare entries would hold null member pointers, which the loops below
// would dereference.
constexpr std::array<PageArt, 8> kPages{{
    {&TeachUI::ClothTeach, "ClothTeach", "teach_page_cloth", "teach_cloth_title", "teach_cloth_text"},
    {&TeachUI::BaseTeach, "BaseTeach", "teach_page_base", "teach_base_title", "teach_base_text"},
    {&TeachUI::PackageTeach, "PackageTeach", "teach_page_package", "teach_package_title", "teach_package_text"},
    {&TeachUI::CurtainTeach, "CurtainTeach", "teach_page_curtain", "teach_curtain_title", "teach_curtain_text"},
    {&TeachUI::LinkTeach, "LinkTeach", "teach_page_link", "teach_link_title", "teach_link_text"},
    {&TeachUI::ShortTeach, "ShortTeach", "teach_page_short", "teach_short_title", "teach_short_text"},
    {&TeachUI::ScrollTeach, "ScrollTeach", "teach_page_scroll", "teach_scroll_title", "teach_scroll_text"},
    {&TeachUI::LabelTeach, "LabelTeach", "teach_page_label", "teach_label_title", "teach_label_text"},
}};

}  // namespace

// None and steps without a page give null, as does a page whose reference is unset or cleared.
engine::GameObject* TeachUI::PageOf(ETeachStep step) const {
  switch (step) {
    case ETeachStep::Cloth_Teach: return ClothTeach.get();
    case ETeachStep::Base_Teach: return BaseTeach.get();
    case ETeachStep::Package_Teach: return PackageTeach.get();
    case ETeachStep::Link_teach: return LinkTeach.get();
    case ETeachStep::Curtain_Teach: return CurtainTeach.get();
    case ETeachStep::ShortPipe_Teach: return ShortTeach.get();
    case ETeachStep::ScrollPipe_Teach: return ScrollTeach.get();
    case ETeachStep::Label_Teach: return LabelTeach.get();
    default: return nullptr;
  }
}

void TeachUI::Init() {
  UI_WindowBase::Init();
  if (Btn_Close) {
    // The click handler tests this Ref, so it does not call into a window that no longer exists.
    engine::Ref<TeachUI> self(this);
    Btn_Close->onClick.Add([self] {
      if (self) self->CloseUI();
    });
  }
  OnShow();
}

void TeachUI::OnShow() {
  UI_WindowBase::OnShow();
  // Null here hides every page, since no existing page compares equal to it; the window then shows
  // just its panel and close button.
  engine::GameObject* shown = PageOf(teachStep);
  for (const auto& page : kPages) {
    // Each page is set either way, not just the chosen one, so a window shown again with another
    // step also hides its former page. With Link_teach, LinkTeach goes on and the other seven go
    // off.
    if (engine::GameObject* go = (this->*page.field).get()) go->SetActive(go == shown);
  }
}

void TeachUI::ClearUIComponents() {
  // Going through the table clears a newly added page too, without a change here.
  for (const auto& page : kPages) this->*page.field = {};
  Btn_Close = {};
}

void TeachUI::ShowLog(const std::string& content) { engine::Debug::Log("[ TeachUI:]" + content); }

void TeachUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "PopupUI");
        auto* ui = root.AddComponent<TeachUI>();
        auto* dim = art::Picture(&root, "Dim", nullptr, {0, 0}, {0, 0}, {0.05f, 0.08f, 0.16f, 0.78f}, true);
        dim->rectTransform()->StretchToParent();
        auto* panel = art::Picture(&root, "Panel", art::Sprite("panel"), {0, 40}, {900, 1040});
        // The pages lie on top of each other at the same place and size in the panel, so at most
        // one may be active at a time.
        for (const auto& page : kPages) {
          engine::GameObject* go = art::Node(panel->gameObject(), page.objectName, {0, 0}, {900, 1040});
          // The texts are looked up while the window is built, so the language in force at that
          // moment decides them.
          art::Label(go, "Title", engine::Localization::Get(page.title), 64, {0.22f, 0.25f, 0.36f, 1}, {0, 420},
                          {820, 110});
          art::Picture(go, "Picture", art::TeachSprite(page.picture), {0, 90}, {720, 480});
          auto* text = art::Label(go, "Text", engine::Localization::Get(page.text), 44,
                                       {0.22f, 0.25f, 0.36f, 1}, {0, -300}, {800, 260});
          text->SetLineSpacing(1.1f);
          // Pages start hidden; OnShow turns on the right one once the step is known.
          go->SetActive(false);
          ui->*page.field = go;
        }
        ui->Btn_Close = art::CloseButton(panel->gameObject(), {400, 480});
      },
      true);
}

}  // namespace Zelmo
