// The cloud sign-in's completion from a worker thread while the frame loop runs: the id is
// whole when the flag is seen and stored once. Built with ThreadSanitizer by ./test --sanitize.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SignInFixture.hpp"
#include "online/FacebookAuth.hpp"
#include "platform/services/identity/backends/LocalAccount.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {
namespace {

class CrossThread : public SignInFixture {};

TEST_F(CrossThread, AWorkerThreadCompletionIsStoredOnceAtTheNextFrames) {
    auth->fromWorkerThread = true;
    auth->user = {"Kim", std::string(700, 'u') + "-end"};  // long enough to tear if raced
    Open();
    Tap(signin::kSocialButton);
    // Frames keep running while the worker delivers; the flag is read every frame.
    for (int frame = 0; frame < 200 && !PlayerPrefs::HasKey("FirebaseUserId"); ++frame) {
        Frame();
        std::this_thread::yield();
    }
    auth->Drain();
    Frame(2);
    EXPECT_EQ(PlayerPrefs::GetString("FirebaseUserId"), auth->user.userId);
    EXPECT_EQ(LinesWith("Firebase Authentication Successful..."), 1);
}

TEST_F(CrossThread, ManySignInsInARowEachHandOverOnce) {
    auth->fromWorkerThread = true;
    database->failReads = "offline";  // each load fails, so the screen stays for the next try
    Open();
    for (int i = 0; i < 20; ++i) {
        auth->user.userId = "uid-" + std::to_string(i);
        Tap(signin::kSocialButton);
    }
    for (int frame = 0; frame < 100; ++frame)
        Frame();
    auth->Drain();
    Frame(2);
    EXPECT_EQ(LinesWith("Firebase Authentication Successful..."), 20);
    EXPECT_EQ(PlayerPrefs::GetString("FirebaseUserId").rfind("uid-", 0), 0u);
}

// The embedded sign-in delivers on its own worker thread, as the real one does.
TEST(LocalSignIn, CompletesOnAWorkerThreadWithTheStableLocalId) {
    auto identity = std::make_shared<const LocalIdentity>(LocalIdentity::OfThisUser());
    LocalCloudAuth auth(identity);
    std::atomic<bool> done{false};
    std::thread::id thread;
    CloudSignInResult result;
    auth.SignInWithCredential(identity->token, [&](const CloudSignInResult& outcome) {
        result = outcome;
        thread = std::this_thread::get_id();
        done.store(true, std::memory_order_release);
    });
    for (int i = 0; i < 1000 && !done.load(std::memory_order_acquire); ++i) {
        auth.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    ASSERT_TRUE(done.load(std::memory_order_acquire));
    EXPECT_EQ(result.status, CloudSignInResult::Status::Succeeded);
    EXPECT_EQ(result.user.userId, LocalIdentity::OfThisUser().userId) << "stable";
    EXPECT_NE(thread, std::this_thread::get_id());
    ASSERT_TRUE(auth.IdToken());
    EXPECT_EQ(*auth.IdToken(), identity->token);
}

}  // namespace
}  // namespace rd::test
