#pragma once
// Account sign-in. Stand-in until the login lands: nobody signs in.
namespace ScriptsCode {
struct PlayData;
}

namespace Zelmo {

class LoginManager {
public:
  void Initialize(ScriptsCode::PlayData* /*playData*/) {}
  void RemoveListeners() {}
};

}  // namespace Zelmo
