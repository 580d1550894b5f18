#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/pelico_banner_view.h"
#include "platform/sdk/pelico_interstitial_ad.h"
#include "platform/sdk/pelico_rewarded_video_ad.h"
#include "platform/sdk/pelico_types.h"

namespace outpost {
class AdSimulation;
}

namespace outpost::pelico {

// The primary network's entry point, one per world: initialising, and the ad objects.
class Sdk {
public:
    explicit Sdk(std::weak_ptr<AdSimulation> sim) : sim_(std::move(sim)) {}

    void initialize(const std::string& app_id);
    std::shared_ptr<BannerView> create_banner_view(const std::string& unit_id, AdSize size,
                                                   AdPosition position);
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id);
    // The one rewarded video object of the application.
    std::shared_ptr<RewardedVideoAd> rewarded_video();

    // --- what tests and the console observe, without counting as calls
    const std::string& app_id() const { return app_id_; } // empty until initialised
    int initialize_count() const { return initialize_count_; }
    // Banners that are not released, oldest first.
    std::vector<std::shared_ptr<BannerView>> live_banners() const;
    const std::vector<std::shared_ptr<InterstitialAd>>& interstitials() const {
        return interstitials_;
    }
    const std::shared_ptr<RewardedVideoAd>& shared_rewarded() const { return rewarded_; }
    void status(std::vector<std::string>& lines) const;

private:
    void note(std::initializer_list<std::string_view> words) const;

    std::weak_ptr<AdSimulation> sim_;
    std::string app_id_;
    int initialize_count_ = 0;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::shared_ptr<InterstitialAd>> interstitials_;
    std::shared_ptr<RewardedVideoAd> rewarded_;
};

} // namespace outpost::pelico
