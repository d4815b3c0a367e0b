// HouseAdNetwork: loads timed in frames, the interstitial panel with its countdown, banners.
#include "platform/services/ads/HouseAdNetwork.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd {

namespace {

// An advertisement's load: done once it has waited kReadySeconds.
struct Load {
    // Unscaled seconds added by Advance since StartLoad last set it to zero.
    float waited = 0;
    bool done = false;
    // Set by banners only; an interstitial leaves it empty and its owner asks IsLoaded instead.
    std::function<void()> onDone;
};

// Leaves the clicks to the screens under a banner.
void LetClicksThrough(GameObject* object) {
    // An object without a Graphic is simply passed over, and the walk still goes down to its
    // children.
    if (auto* graphic = object->GetComponent<Graphic>()) graphic->SetRaycastTarget(false);
    for (Transform* child : object->transform()->children())
        LetClicksThrough(child->gameObject());
}

}  // namespace

// The network holds this strongly and the handles weakly: each handle call locks it first and does
// nothing once the network is gone.
struct HouseAdNetwork::Core {
    std::vector<HouseAd> ads;
    // One turn counter for interstitials and banners together: with three ads, successive shows
    // take 0, 1, 2, then 0 again.
    std::size_t next = 0;
    // Weak, so dropping a handle abandons its load; the next Advance removes the dead entry.
    std::vector<std::weak_ptr<Load>> loads;
    Ref<GameObject> interstitial;
    Ref<Text> countdown;
    Ref<GameObject> close;
    float shownFor = 0;
    std::vector<Ref<GameObject>> banners;

    const HouseAd& NextAd() {
        // The modulo needs at least one ad, which the constructor guarantees.
        const HouseAd& ad = ads[next % ads.size()];
        ++next;
        return ad;
    }

    void StartLoad(const std::shared_ptr<Load>& load) {
        load->waited = 0;
        load->done = false;
        loads.push_back(load);
    }

    // Runs once a frame from Present, and once with zero seconds from OpenInterstitial to set up
    // the panel's label.
    void Advance(float seconds) {
        std::vector<std::shared_ptr<Load>> finished;
        std::erase_if(loads, [&](const std::weak_ptr<Load>& weak) {
            std::shared_ptr<Load> load = weak.lock();
            if (!load) return true;
            load->waited += seconds;
            // With frames of 0.2 s a load stands at 0.2, 0.4, then 0.6, so it finishes on the
            // third frame.
            if (load->waited < kReadySeconds) return false;
            load->done = true;
            // The strong pointer keeps the load alive until its callback's turn, even if an
            // earlier callback drops the handle that owns it.
            finished.push_back(std::move(load));
            return true;
        });
        // Called after the walk: a callback may start another load.
        for (const auto& load : finished) {
            // Tested here because an earlier callback in this loop may have destroyed this banner,
            // which empties its onDone.
            if (load->onDone) load->onDone();
        }
        if (!interstitial) return;
        shownFor += seconds;
        // Whole seconds are counted off: at 1.3 s shown, 5 - 1 leaves 4; at 4.9 s it is 1; at 5.0
        // s it is 0, which blanks the label and brings up the close button.
        const int left = kCountdownSeconds - static_cast<int>(std::floor(shownFor));
        if (countdown) countdown->SetText(left > 0 ? "CLOSE IN " + std::to_string(left) : "");
        if (close && left <= 0 && !close->activeSelf()) close->SetActive(true);
    }

    void CloseInterstitial() {
        if (GameObject* panel = interstitial.get()) Object::Destroy(panel);
        // Cleared at once, so interstitialShowing turns false and another panel may open without
        // waiting on the object's removal.
        interstitial = nullptr;
    }

    void OpenInterstitial(const std::shared_ptr<Core>& self) {
        // One panel at a time; returning before NextAd means a refused opening uses up no ad's
        // turn.
        if (interstitial) return;
        const HouseAd& ad = NextAd();
        UiNode canvas = MakeCanvas("HouseAdInterstitial", kInterstitialOrder);
        // Keys reach nothing behind it either; the back key closes it once the close shows.
        canvas.Get<Canvas>()->SetModal(true);
        // Full screen and opaque to the pointer, so nothing under it takes a tap.
        UiNode dim = canvas.AddImage("Dim", "none", Color::Bytes(4, 8, 16)).Stretch();
        UiNode card = dim.AddImage("Card", "panel", Color::Bytes(20, 30, 52)).Size(900, 500);
        card.AddImage("Band", "none", ad.accent)
            .Anchors({0, 1}, {1, 1})
            .Pivot({0.5f, 1})
            .Size(0, 16);
        card.AddLabel("Sponsor", "RESCUE DRIVE PRESENTS", 24).At(0, 190).Size(800, 40);
        card.AddImage("Icon", ad.icon).At(0, 105).Size(110, 110);
        card.AddLabel("Headline", ad.headline, 64).At(0, -5).Size(860, 90).Tint(ad.accent);
        card.AddLabel("Line", ad.line, 28).At(0, -95).Size(820, 90);
        countdown = card.AddLabel("Countdown", "", 26).At(0, -180).Size(400, 40).Get<Text>();
        UiNode x = card.AddButton("Close", "X").Anchor({1, 1}).At(-40, -40).Size(64, 64);
        // The button belongs to the scene, so its callback holds the core weakly and does not keep
        // it alive after the network ends.
        std::weak_ptr<Core> weak = self;
        x.Tint(Color::Bytes(214, 48, 49))
            .OnClick(UiCall{[weak] {
                                if (auto core = weak.lock()) core->CloseInterstitial();
                            },
                            "close"});
        x.Get<Selectable>()->SetCancel(true);
        x.Main();
        close = x.object();
        x.object()->SetActive(false);
        interstitial = canvas.object();
        shownFor = 0;
        // Needs the two assignments above: without the panel set, Advance returns early, and with
        // an old shownFor the close button could appear immediately. It writes "CLOSE IN 5" before
        // the first frame passes.
        Advance(0);
    }
};

// An interstitial handle: loaded after the short wait, shown once.
class HouseInterstitial : public InterstitialAd {
  public:
    explicit HouseInterstitial(std::weak_ptr<HouseAdNetwork::Core> core) : core_(std::move(core)) {}

    void LoadAd(const AdRequest&) override {
        if (auto core = core_.lock()) core->StartLoad(load_);
    }
    // Since shown_ is never reset, loading again does not revive a used handle; each showing needs
    // a new one.
    bool IsLoaded() const override { return load_->done && !shown_ && !core_.expired(); }
    void Show() override {
        auto core = core_.lock();
        if (!core || !IsLoaded()) return;
        shown_ = true;
        core->OpenInterstitial(core);
    }

  private:
    std::weak_ptr<HouseAdNetwork::Core> core_;
    std::shared_ptr<Load> load_ = std::make_shared<Load>();
    bool shown_ = false;
};

// A banner handle: its strip is made at Show and taken down at Destroy or the handle's end.
class HouseBanner : public BannerView {
  public:
    HouseBanner(std::weak_ptr<HouseAdNetwork::Core> core, AdSize size, AdPosition position)
        : core_(std::move(core)), size_(size), position_(position) {}
    // Inside a destructor this call runs HouseBanner's own Destroy.
    ~HouseBanner() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        // Capturing the raw pointer relies on Destroy, which the destructor also runs, emptying
        // onDone. OnAdLoaded is looked up when the load finishes, so it may be assigned after
        // LoadAd.
        load_->onDone = [this] {
            if (OnAdLoaded) OnAdLoaded();
        };
        core->StartLoad(load_);
    }
    void Show() override {
        auto core = core_.lock();
        // Ignored until the load is done, after Destroy, and while the strip is already up, so a
        // repeated Show takes no second ad.
        if (!core || destroyed_ || !load_->done || strip_) return;
        const HouseAd& ad = core->NextAd();
        // The vertical anchor: 0 is the bottom of the screen, 1 the top.
        const float edge = position_ == AdPosition::Bottom ? 0.0f : 1.0f;
        UiNode canvas = MakeCanvas("HouseAdBanner", HouseAdNetwork::kBannerOrder);
        UiNode strip = canvas.AddImage("Strip", "panel", Color::Bytes(20, 30, 52, 245))
                           .Anchor({0.5f, edge})
                           .Size(size_.width, size_.height);
        strip.AddImage("Band", "none", ad.accent)
            .Anchors({0, 0}, {0, 1})
            .Pivot({0, 0.5f})
            .Size(14, 0);
        strip.AddImage("Icon", ad.icon).Anchor({0, 0.5f}).At(44, 0).Size(52, 52);
        // The words right of the icon.
        strip.AddLabel("Headline", ad.headline, 24)
            .Size(size_.width - 110, size_.height * 0.5f)
            .At(40, size_.height * 0.2f)
            .Tint(ad.accent);
        // For the standard 480 x 75 banner this is 370 wide and 30 high, 18.75 below the strip's
        // middle.
        strip.AddLabel("Line", ad.line, 15)
            .Size(size_.width - 110, size_.height * 0.4f)
            .At(40, -size_.height * 0.25f)
            .Tint(Color::Bytes(190, 205, 225));
        // Must follow the last Add call, because it reaches only children that already exist.
        LetClicksThrough(canvas.object());
        strip_ = canvas.object();
        // Kept for counting only; Destroy leaves the entry behind and bannersShown clears it out.
        core->banners.push_back(strip_);
    }
    void Destroy() override {
        // Final: later LoadAd and Show calls return early, while a second Destroy finds nothing
        // left to remove.
        destroyed_ = true;
        load_->onDone = nullptr;
        if (GameObject* strip = strip_.get()) Object::Destroy(strip);
        strip_ = nullptr;
    }

  private:
    std::weak_ptr<HouseAdNetwork::Core> core_;
    AdSize size_;
    AdPosition position_;
    std::shared_ptr<Load> load_ = std::make_shared<Load>();
    Ref<GameObject> strip_;
    bool destroyed_ = false;
};

HouseAdNetwork::HouseAdNetwork(std::vector<HouseAd> ads) : core_(std::make_shared<Core>()) {
    // Keeps the list from being empty, which NextAd depends on.
    if (ads.empty()) ads.push_back({"RESCUE DRIVE", "", Color::white()});
    core_->ads = std::move(ads);
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialize(std::function<void()> done) {
    Debug::Log("Ads: house advertising, no network needed");
    // Runs before Initialize returns, so the caller's state must be ready by then.
    if (done) done();
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseInterstitial>(core_);
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string&, AdSize size,
                                                         AdPosition position) {
    return std::make_unique<HouseBanner>(core_, size, position);
}

void HouseAdNetwork::Present() {
    core_->Advance(Time::unscaledDeltaTime());
}

bool HouseAdNetwork::interstitialShowing() const {
    return static_cast<bool>(core_->interstitial);
}

bool HouseAdNetwork::closeOffered() const {
    return core_->close && core_->close->activeSelf();
}

void HouseAdNetwork::CloseInterstitial() {
    core_->CloseInterstitial();
}

int HouseAdNetwork::bannersShown() const {
    // Prunes dead references before counting; a const method can do this because the list lives
    // behind the core_ pointer.
    std::erase_if(core_->banners, [](const Ref<GameObject>& banner) { return !banner; });
    return static_cast<int>(core_->banners.size());
}

}  // namespace rd
