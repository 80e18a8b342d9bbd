/*
 * Shows a guide window that lights one spot and points a finger at it. InitWithData only stores
 * the spot and its extent; OnShow lays out the canvases, moves the finger, settles the radius and
 * hands everything to the mask with a callback that closes the window. The data therefore has to
 * be stored before OnShow runs, and Init runs it too.
 */
#include "ui/tutorial/GuideUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "ui/art/Art.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/tutorial/CircleMaskController.h"

namespace Zelmo {

// Softness and radius keep their earlier values here; OnShow works the radius out from the size.
void GuideUI::InitWithData(engine::Vector3 showCenterWPos, engine::Vector2 size) {
  _showCenter = showCenterWPos;
  _size = size;
}

// The size is left alone, and a non-zero one stored earlier takes precedence over this radius in
// OnShow.
void GuideUI::InitWithData(engine::Vector3 showCenterWPos, float radio, float softness) {
  _showCenter = showCenterWPos;
  _radio = radio;
  _softness = softness;
}

// A size of 300 by 400 has a diagonal of 500; half of it over a height of 2000 gives 0.125.
float GuideUI::SolveRadio() {
  const float height = _bgRectTransform ? _bgRectTransform->rect().height : 0;
  if (height <= 0) {
    engine::Debug::LogError(ScriptsCode::Common::CircleMaskController::kMissingParts);
    return _radio;
  }
  return std::sqrt(_size.x * _size.x + _size.y * _size.y) * 0.5f / height;
}

void GuideUI::OnShow() {
  UI_WindowBase::OnShow();
  // The window's first frame comes before the canvases are laid out; the
  // light is placed in the background's real rect.
  engine::Canvas::ForceUpdateCanvases();
  if (_fingerNewController) {
    _fingerNewController->transform()->SetPosition(_showCenter);
    _fingerNewController->Play();
  }
  float radius = _radio;
  // A practically zero size means none was given, so the stored radius is used as it is.
  if (_size.x * _size.x + _size.y * _size.y >= 1e-10f) {
    radius = SolveRadio();
    _radio = radius;
  }
  if (!bg) return;
  // The mask keeps this callback until a later tap, so the window is held by a checked reference
  // and not by a bare this.
  engine::Ref<GuideUI> self(this);
  bg->ApplyToMaterial(_showCenter, radius, _softness, [self] {
    if (self) self->Close(true);
  });
}

// Once these are empty, OnShow skips both the finger and the mask.
void GuideUI::ClearUIComponents() {
  _fingerNewController = {};
  _bgRectTransform = {};
  bg = {};
}

void GuideUI::ShowLog(const std::string& content) { engine::Debug::Log("[ GuideUI:]" + content); }

void GuideUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "PopupUI");
        auto* ui = root.AddComponent<GuideUI>();
        auto* image = art::Picture(&root, "bg", nullptr, {0, 0}, {0, 0}, {0.02f, 0.03f, 0.08f, 0.72f}, true);
        image->rectTransform()->StretchToParent();
        image->SetMaterial(engine::Material::Load("__UI__/UI_Spotlight"));
        auto* mask = image->gameObject()->AddComponent<ScriptsCode::Common::CircleMaskController>();
        // ApplyToMaterial logs an error and draws nothing unless both the graphic and the rect are
        // set.
        mask->_graphic = image;
        mask->_rect = image->rectTransform();
        ui->bg = mask;
        ui->_bgRectTransform = image->rectTransform();
        auto* finger = TeachFingerNewController::Create(&root, TeachFingerNewController::AniType::StaticClick, true,
                                                        0.5f, false);
        if (finger) ui->_fingerNewController = finger;
      },
      true);
}

}  // namespace Zelmo
