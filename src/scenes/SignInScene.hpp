// SignInScene: "SignIn", the first screen: sign in with the social network or as a guest, the
// nickname panel, the device-login code, the progress label and the music.
#pragma once

namespace rd {

inline constexpr const char* kSignInScene = "SignIn";

// The paths the components' buttons, the automatic driver and the tests address.
namespace signin {
inline constexpr const char* kCanvas = "SignIn";
inline constexpr const char* kLoginPanel = "SignIn/Login";
inline constexpr const char* kSocialButton = "SignIn/Login/Card/Facebook";
inline constexpr const char* kGuestButton = "SignIn/Login/Card/Guest";
inline constexpr const char* kQuitButton = "SignIn/Login/Card/Quit";
inline constexpr const char* kNickNamePanel = "SignIn/EnterNickName";
inline constexpr const char* kNickNameField = "SignIn/EnterNickName/Card/NickName";
inline constexpr const char* kStartButton = "SignIn/EnterNickName/Card/Start";
inline constexpr const char* kDevicePanel = "SignIn/DeviceLogin";
inline constexpr const char* kDeviceCode = "SignIn/DeviceLogin/Card/Code";
inline constexpr const char* kDeviceAddress = "SignIn/DeviceLogin/Card/Address";
inline constexpr const char* kDeviceCancel = "SignIn/DeviceLogin/Card/Cancel";
inline constexpr const char* kDebugLabel = "SignIn/Debug";
inline constexpr const char* kMusic = "LoginMusic";
}  // namespace signin

void BuildSignInScene();

}  // namespace rd
