/*
 * Runs the ads of two SDKs from one object that is kept across scene loads. Each frame on_frame
 * looks at the network: offline it cancels the scheduled calls and clears the set-up flag, and the
 * first frame online runs set_up once. set_up prepares the ad objects with their handlers and
 * schedules the loaders by name, which describe makes known. The loaders skip an ad that is
 * already loaded, and the close handlers call them directly for the next one. isAdsRemoved, taken
 * from the prefs in on_create, decides which Pelico ads are set up.
 */
#include "ads/AdsManager.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/valid.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/sdk/ad_networks.h"

namespace outpost {

namespace {

pelico::AdSize banner_size(BannerType type) {
    switch (type) {
    case BannerType::AdaptiveBanner:
        return pelico::AdSize::current_orientation_anchored_adaptive(pelico::AdSize::kFullWidth);
    case BannerType::SmartBanner:
        return pelico::AdSize::smart_banner();
    case BannerType::NormalBanner:
        return pelico::AdSize::banner();
    }
    return pelico::AdSize::banner(); // a value outside the table asks for the plainest size
}

pelico::AdRequest empty_request() {
    return pelico::AdRequest::Builder().build();
}

// Loaders start a second after a set-up, then repeat every timeToLoadAds.
constexpr float kFirstLoadDelay = 1.0f;

} // namespace

// Wraps a member function as an event handler. It holds a Ref instead of the bare pointer, because
// an SDK event can arrive after the manager is gone; such an event, or one for a manager already
// removed, is dropped.
template <class Sender, class Args>
auto AdsManager::bind(void (AdsManager::*fn)(Sender&, const Args&)) {
    Ref<AdsManager> self(this);
    return [self, fn](Sender& sender, const Args& args) {
        AdsManager* m = self.get();
        if (m && !m->is_removed()) (m->*fn)(sender, args);
    };
}

pelico::Sdk& AdsManager::pelico_sdk() const {
    return ad_networks(world()).pelico();
}
vantor::Sdk& AdsManager::vantor_sdk() const {
    return ad_networks(world()).vantor();
}

// --- lifecycle -----------------------------------------------------------------------------

void AdsManager::on_create() {
    PrefsStore& prefs = world().prefs();
    // Writes the key on the first run, so that later reads find a stored value.
    if (!prefs.has("RemoveAds")) prefs.set("RemoveAds", 0);
    int removed = prefs.get("RemoveAds");
    // A value other than 0 or 1 leaves the flag as it was. The flag is static and is set before
    // the duplicate check, so a second manager also refreshes it from the store.
    if (removed == 0) isAdsRemoved = false;
    if (removed == 1) isAdsRemoved = true;
    // A scene that brings its own manager while one exists loses the newcomer's whole object.
    // Returning here keeps Instance on the first, which holds the ad objects and the scheduled
    // calls.
    if (Instance) {
        world().destroy(&object());
        return;
    }
    Instance = this;
    world().keep_across_loads(&object());
}

void AdsManager::on_start() {
    // The test ids replace only the four Pelico unit ids; pelicoAppId and VantorAdId stay as
    // configured. The swap must be in place before set_up reads the ids.
    if (!testMode) return;
    pelicoBannerId = pelicoTestUnitIds.banner;
    pelicoInterstitialId = pelicoTestUnitIds.interstitial;
    pelicoRewardedVideoId = pelicoTestUnitIds.rewardedVideo;
    pelicoRewardedInterstitialId = pelicoTestUnitIds.rewardedInterstitial;
}

void AdsManager::on_frame() {
    if (world().app().reachability() == NetworkReachability::NotReachable) {
        // Cancelling goes together with clearing isAdsInitialized: set_up runs again once the
        // network is back and schedules the loaders anew, so calls left running would be doubled.
        cancel_invokes();
        isAdsInitialized = false;
        isNetConnected = false;
        return;
    }
    isNetConnected = true;
    if (isAdsInitialized) return;
    set_up();
}

void AdsManager::set_up() {
    // describe requires timeToLoadAds to be above zero. With 10, a loader is called 1, 11 and 21
    // seconds after set-up, and so on.
    const float period = static_cast<float>(timeToLoadAds);
    // With ads removed, neither the banner nor the interstitial is set up, while the rewarded ads
    // remain. Empty ids are passed over silently here; in the other branch the set-up methods log
    // them.
    if (isAdsRemoved) {
        if (!pelicoAppId.empty()) pelico_sdk().initialize(pelicoAppId);
        if (!pelicoRewardedVideoId.empty()) InitializePelicoRewardedVideoAd();
        if (!pelicoRewardedInterstitialId.empty())
            invoke_repeating("LoadPelicoRewardedInterstitialAd", kFirstLoadDelay, period);
    } else {
        if (!pelicoAppId.empty()) pelico_sdk().initialize(pelicoAppId);
        InitialzePelicoBannerAd();
        InitializePelicoInterstitialAd();
        InitializePelicoRewardedVideoAd();
        if (useRewardedInterstitialAd)
            invoke_repeating("LoadPelicoRewardedInterstitialAd", kFirstLoadDelay, period);
    }
    // Stands outside the branch above, so the Vantor ads are set up whether or not ads were
    // removed.
    if (!VantorAdId.empty()) {
        InitializeVantorAd();
        invoke_repeating("LoadVantorAd", kFirstLoadDelay, period);
    }
    // Set even when ids were empty, so a missing id is logged once per connection and not on every
    // frame.
    isAdsInitialized = true;
}

// --- set-up of each ad type ----------------------------------------------------------------

void AdsManager::InitialzePelicoBannerAd() {
    // set_up already skips the banner in this case, but the method is also registered as an op and
    // can be called by name.
    if (isAdsRemoved) return;
    if (pelicoBannerId.empty()) {
        world().log().write("Pelico Banner ID Cannot Be Empty...");
        return;
    }
    // After a network drop set_up comes through here again, so the earlier view is destroyed
    // before its pointer is replaced.
    if (bannerAd) bannerAd->destroy();
    bannerAd = pelico_sdk().create_banner_view(pelicoBannerId, banner_size(selectedBannerType),
                                               selectedBannerPosition);
    // The handlers are attached before load_ad, so that they are in place whenever the result
    // arrives.
    bannerAd->on_loaded.attach(this, bind(&AdsManager::HandleOnBannerAdLoaded));
    bannerAd->on_failed_to_load.attach(this, bind(&AdsManager::HandleOnBannerAdFailedToLoad));
    bannerAd->load_ad(empty_request());
}

void AdsManager::InitializePelicoInterstitialAd() {
    if (pelicoInterstitialId.empty()) {
        world().log().write("Pelico Interstitial ID Cannot Be Empty...");
        return;
    }
    // Unlike the banner, the interstitial is created once and used again when set_up repeats.
    if (!interstitialAd) interstitialAd = pelico_sdk().create_interstitial(pelicoInterstitialId);
    interstitialAd->on_loaded.attach(this, bind(&AdsManager::HandleOnInterstitialAdLoaded));
    interstitialAd->on_failed_to_load.attach(this,
                                             bind(&AdsManager::HandleOnInterstitialAdFailedToLoad));
    interstitialAd->on_closed.attach(this, bind(&AdsManager::HandleOnInterstitialAdClosed));
    // Nothing is loaded here. The first load comes from the scheduled call, after kFirstLoadDelay.
    invoke_repeating("LoadAndRequestInterstitial", kFirstLoadDelay,
                     static_cast<float>(timeToLoadAds));
}

void AdsManager::InitializePelicoRewardedVideoAd() {
    if (pelicoRewardedVideoId.empty()) {
        world().log().write("Pelico Rewarded Video ID Cannot Be Empty...");
        return;
    }
    if (!rewardedVideoAd) rewardedVideoAd = pelico_sdk().rewarded_video();
    rewardedVideoAd->on_loaded.attach(this, bind(&AdsManager::HandleRewardedAdLoaded));
    rewardedVideoAd->on_failed_to_load.attach(this,
                                              bind(&AdsManager::HandleRewardedAdFailedToLoad));
    rewardedVideoAd->on_rewarded.attach(this, bind(&AdsManager::HandleUserEarnedReward));
    rewardedVideoAd->on_closed.attach(this, bind(&AdsManager::HandleRewardedAdClosed));
    invoke_repeating("LoadAndRequestPelicoRewardedVideoAd", kFirstLoadDelay,
                     static_cast<float>(timeToLoadAds));
}

void AdsManager::InitializeVantorAd() {
    // The SDK may still be initialized from an earlier set-up, since going offline resets only the
    // manager's own flags.
    vantor::Sdk& v = vantor_sdk();
    if (!v.is_initialized()) v.initialize(VantorAdId);
}

// --- loaders -------------------------------------------------------------------------------

void AdsManager::LoadAndRequestInterstitial() {
    // There is no object if the id was empty at set-up. Because a loaded ad is skipped, the
    // repeated calls serve as retries after a failed load and do not replace an ad that is
    // waiting.
    if (!interstitialAd || interstitialAd->is_loaded()) return;
    interstitialAd->load_ad(empty_request());
}

void AdsManager::LoadAndRequestPelicoRewardedVideoAd() {
    if (!rewardedVideoAd || rewardedVideoAd->is_loaded()) return;
    // The rewarded unit id goes with each load, whereas the interstitial got its id when it was
    // created.
    rewardedVideoAd->load_ad(empty_request(), pelicoRewardedVideoId);
}

void AdsManager::LoadVantorAd() {
    vantor::Sdk& v = vantor_sdk();
    // Both zones are requested together, and only while neither has an ad ready.
    if (v.is_ready(videoZoneId) || v.is_ready(rewardVideoZoneId) || !v.is_initialized()) return;
    v.load(videoZoneId);
    v.load(rewardVideoZoneId);
}

// --- events --------------------------------------------------------------------------------

void AdsManager::HandleOnBannerAdLoaded(pelico::BannerView&, const pelico::EventArgs&) {
    world().log().write("HandleOnBannerAdLoaded event received... Banner Is Loaded...");
}

void AdsManager::HandleOnBannerAdFailedToLoad(pelico::BannerView&,
                                              const pelico::AdFailedToLoadEventArgs& args) {
    world().log().write("HandleOnBannerAdFailedToLoad event received with message: " +
                        args.message);
}

void AdsManager::HandleOnInterstitialAdLoaded(pelico::InterstitialAd&, const pelico::EventArgs&) {
    world().log().write("HandleOnInterstitialAdLoaded event received... Interstitial Ad Loaded...");
}

void AdsManager::HandleOnInterstitialAdFailedToLoad(pelico::InterstitialAd&,
                                                    const pelico::AdFailedToLoadEventArgs& args) {
    // Only logs, because the repeating LoadAndRequestInterstitial asks again at its next turn.
    world().log().write("HandleOnInterstitialAdFailedToLoad event received with message: " +
                        args.message);
}

void AdsManager::HandleOnInterstitialAdClosed(pelico::InterstitialAd&, const pelico::EventArgs&) {
    // Asks for the next ad at once, without waiting up to timeToLoadAds seconds for the scheduled
    // call.
    LoadAndRequestInterstitial();
    world().log().write("HandleOnInterstitialAdClosed event received");
}

void AdsManager::HandleRewardedAdLoaded(pelico::RewardedVideoAd&, const pelico::EventArgs&) {
    world().log().write("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad(pelico::RewardedVideoAd&,
                                              const pelico::AdFailedToLoadEventArgs& args) {
    // As with the interstitial, the retry is left to the repeating loader.
    world().log().write("HandleRewardedAdFailedToLoad event received with message: " +
                        args.message);
}

void AdsManager::HandleRewardedAdClosed(pelico::RewardedVideoAd&, const pelico::EventArgs&) {
    // Goes through the loader, so its checks apply here too and a rewarded ad that is still loaded
    // is not requested again.
    LoadAndRequestPelicoRewardedVideoAd();
    world().log().write("HandleRewardedAdClosed event received");
}

// --- registration --------------------------------------------------------------------------

void AdsManager::describe(Describe<AdsManager>& d) {
    // These strings are the names that data and scheduled calls use, including the spelling of
    // InitialzePelicoBannerAd. Renaming a loader here means changing the string passed to
    // invoke_repeating as well, or its calls no longer find it.
    d.static_field("Instance", &AdsManager::Instance)
        .field("pelicoAppId", &AdsManager::pelicoAppId)
        .field("pelicoBannerId", &AdsManager::pelicoBannerId)
        .field("pelicoInterstitialId", &AdsManager::pelicoInterstitialId)
        .field("pelicoRewardedVideoId", &AdsManager::pelicoRewardedVideoId)
        .field("useRewardedInterstitialAd", &AdsManager::useRewardedInterstitialAd)
        .field("pelicoRewardedInterstitialId", &AdsManager::pelicoRewardedInterstitialId)
        .field("selectedBannerType", &AdsManager::selectedBannerType)
        .field("selectedBannerPosition", &AdsManager::selectedBannerPosition)
        .field("currentRewardAdType", &AdsManager::currentRewardAdType)
        .field("VantorAdId", &AdsManager::VantorAdId)
        .field("timeToLoadAds", &AdsManager::timeToLoadAds, &above_zero<int>)
        .static_field("isAdsRemoved", &AdsManager::isAdsRemoved)
        .static_field("isNetConnected", &AdsManager::isNetConnected)
        .field("testMode", &AdsManager::testMode)
        .field("pelicoTestUnitIds", &AdsManager::pelicoTestUnitIds);
    // The loaders are what the repeating delayed calls name. There is deliberately no
    // "LoadPelicoRewardedInterstitialAd": its scheduled calls find nothing and do nothing.
    d.op("InitialzePelicoBannerAd", &AdsManager::InitialzePelicoBannerAd)
        .op("InitializePelicoInterstitialAd", &AdsManager::InitializePelicoInterstitialAd)
        .op("InitializePelicoRewardedVideoAd", &AdsManager::InitializePelicoRewardedVideoAd)
        .op("InitializeVantorAd", &AdsManager::InitializeVantorAd)
        .op("LoadAndRequestInterstitial", &AdsManager::LoadAndRequestInterstitial)
        .op("LoadAndRequestPelicoRewardedVideoAd", &AdsManager::LoadAndRequestPelicoRewardedVideoAd)
        .op("LoadVantorAd", &AdsManager::LoadVantorAd)
        .op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .op("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd)
        .op("HandleShowResult", &AdsManager::HandleShowResult)
        .op("ShowBanner", &AdsManager::ShowBanner)
        .op("HideBanner", &AdsManager::HideBanner)
        .op("DestroyBanner", &AdsManager::DestroyBanner)
        .op("ChangeBannerPosition", &AdsManager::ChangeBannerPosition);
}

// Describes the nested ids, so that the pelicoTestUnitIds field above can be filled member by
// member.
void PelicoTestUnitIds::describe(Describe<PelicoTestUnitIds>& d) {
    d.field("banner", &PelicoTestUnitIds::banner)
        .field("interstitial", &PelicoTestUnitIds::interstitial)
        .field("rewardedVideo", &PelicoTestUnitIds::rewardedVideo)
        .field("rewardedInterstitial", &PelicoTestUnitIds::rewardedInterstitial);
}

} // namespace outpost
