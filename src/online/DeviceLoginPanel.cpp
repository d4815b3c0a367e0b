// DeviceLoginPanel: following the social login's prompt.
#include "online/DeviceLoginPanel.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/services/common/FindService.hpp"
#include "platform/services/identity/SocialLogin.hpp"
#include "platform/ui/Text.hpp"

namespace rd {

// Polls the social login and mirrors its prompt on the panel, which is switched only when its
// active state differs from the prompt's presence. Without the service there is no prompt, so the
// panel hides.
void DeviceLoginPanel::Update() {
    SocialLogin* social = FindService<SocialLogin>();
    const std::optional<DeviceLoginPrompt> prompt = social ? social->Prompt() : std::nullopt;
    if (Panel && Panel->activeSelf() != prompt.has_value()) Panel->SetActive(prompt.has_value());
    if (!prompt) return;
    if (UserCode) UserCode->SetText(prompt->userCode);
    if (Address) Address->SetText(prompt->verificationUri);
}

// Leaves the panel alone: Update hides it once the service stops returning a prompt.
void DeviceLoginPanel::CancelLogin() {
    if (SocialLogin* social = FindService<SocialLogin>()) social->CancelLogin();
}

}  // namespace rd
