/*
 * Gives three methods without parameters a fixed network each and passes it to
 * request_interstitial. describe registers them under their own names, so a button can name one
 * instead of passing a number.
 */
#include "ads/AdsCaller.h"

#include "ads/AdRequest.h"
#include "platform/engine/reflect/describe.h"

namespace outpost {

void AdsCaller::showvantor() {
    request_interstitial(InterstitialAdnetwork::VantorVideo);
}
void AdsCaller::showpelico() {
    request_interstitial(InterstitialAdnetwork::PelicoInterstitial);
}
void AdsCaller::showvantorandpelico() {
    request_interstitial(InterstitialAdnetwork::VantorVideoOrPelicoInterstitial);
}

void AdsCaller::describe(Describe<AdsCaller>& d) {
    d.op("showvantor", &AdsCaller::showvantor)
        .op("showpelico", &AdsCaller::showpelico)
        .op("showvantorandpelico", &AdsCaller::showvantorandpelico);
}

} // namespace outpost
