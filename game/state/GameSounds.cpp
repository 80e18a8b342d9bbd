/*
 * Plays the panel-opening sound through the game's sound manager, and stays silent when the
 * manager, its audio control or the sound table is missing or sound is off.
 */
#include "game/state/GameSounds.h"

#include "game/state/GameManager.h"
#include "runtime/audio/EngineAudioControl.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace Zelmo::gamesound {

void PlayOpenUIPanel() {
  auto* sound = GameManager::Instance()->GameSoundManager.get();
  auto* sounds = GameManager::SoundResourcesConfigs();
  if (!sound || !sounds || !sound->IsSoundOn() || !sound->AudioControl()) return;
  sound->PlayOneShot(sounds->Sound_OpenUIPanel);
}

}  // namespace Zelmo::gamesound
