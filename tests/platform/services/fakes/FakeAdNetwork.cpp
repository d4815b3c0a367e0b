// FakeAdNetwork: handles that finish their loads at the next frame or never.
#include "platform/services/fakes/FakeAdNetwork.hpp"

#include <algorithm>

namespace rd {

// Handles queue their load completions in a Book, and Present runs them, so a load asked for in
// one frame finishes at the following Present. The network owns the Book and keeps its own address
// in it, while handles hold only weak pointers. A handle that outlives the network therefore gets
// nothing from lock() and leaves the counters alone. With refuseLoads set, LoadAd queues nothing,
// so no completion ever comes.
struct FakeAdNetwork::Book {
    FakeAdNetwork* network = nullptr;
    std::vector<std::function<void()>> finishing;  // loads that complete at the next Present
    int bannersOnScreen = 0;
};

namespace {

class FakeInterstitial : public InterstitialAd {
  public:
    explicit FakeInterstitial(std::weak_ptr<FakeAdNetwork::Book> book) : book_(std::move(book)) {}
    void LoadAd(const AdRequest&) override {
        auto book = book_.lock();
        if (!book || book->network->refuseLoads) return;
        // Captures the shared flag rather than the handle, so the completion can still run after
        // the ad is destroyed.
        book->finishing.push_back([loaded = loaded_] { *loaded = true; });
    }
    bool IsLoaded() const override { return *loaded_; }
    void Show() override {
        if (auto book = book_.lock(); book && *loaded_) ++book->network->interstitialShows;
    }

  private:
    std::weak_ptr<FakeAdNetwork::Book> book_;
    std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
};

class FakeBanner : public BannerView {
  public:
    explicit FakeBanner(std::weak_ptr<FakeAdNetwork::Book> book) : book_(std::move(book)) {}
    ~FakeBanner() override { Destroy(); }
    void LoadAd(const AdRequest&) override {
        auto book = book_.lock();
        if (!book || book->network->refuseLoads) return;
        // `this` is touched only if the flag, which outlives the banner, is still true; Destroy
        // clears it, and the destructor calls Destroy.
        book->finishing.push_back([alive = alive_, this] {
            if (*alive && OnAdLoaded) OnAdLoaded();
        });
    }
    void Show() override {
        auto book = book_.lock();
        // Repeated calls count the banner once, and a destroyed banner cannot come back.
        if (!book || shown_ || !*alive_) return;
        shown_ = true;
        ++book->bannersOnScreen;
    }
    void Destroy() override {
        *alive_ = false;
        auto book = book_.lock();
        if (book && shown_) --book->bannersOnScreen;
        // Keeps a second Destroy, such as the destructor's after an explicit one, from lowering
        // the count again.
        shown_ = false;
    }

  private:
    std::weak_ptr<FakeAdNetwork::Book> book_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool shown_ = false;
};

}  // namespace

FakeAdNetwork::FakeAdNetwork() : book_(std::make_shared<Book>()) {
    book_->network = this;
}

FakeAdNetwork::~FakeAdNetwork() = default;

void FakeAdNetwork::Initialize(std::function<void()> done) {
    ++initializations;
    if (done) done();
}

std::unique_ptr<InterstitialAd> FakeAdNetwork::CreateInterstitial(const std::string& unitId) {
    ++interstitialsCreated;
    unitIds.push_back(unitId);
    return std::make_unique<FakeInterstitial>(book_);
}

std::unique_ptr<BannerView> FakeAdNetwork::CreateBanner(const std::string& unitId, AdSize,
                                                        AdPosition) {
    ++bannersCreated;
    unitIds.push_back(unitId);
    return std::make_unique<FakeBanner>(book_);
}

void FakeAdNetwork::Present() {
    // Emptied before the loop, so a completion that starts another load queues it for the next
    // Present instead of growing the vector being walked.
    auto finishing = std::move(book_->finishing);
    book_->finishing.clear();
    for (auto& finish : finishing)
        finish();
}

int FakeAdNetwork::bannersOnScreen() const {
    return book_->bannersOnScreen;
}

}  // namespace rd
