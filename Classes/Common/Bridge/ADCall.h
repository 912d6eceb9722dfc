// Advertising through the host: banner, native and full-screen advertisements, the start-up
// promotion, rewarded video and the gift advertisement. Queries answer 0 or false when the host
// lacks the method.
#pragma once

#include <string>

class ADCall
{
public:
    static ADCall* getInstance();

    static void hideFullAd();
    static void hideBanner();
    static void showBanner();
    static int canPlayVideo();
    static void playVideo();
    static int canPlayNativeAd();
    // Device pixels, measured from the lower-left corner of the view.
    static void playNativeAd(int width, int height, int left, int bottom);
    static void hideNativeAd();
    static void showFullScreenADDirectly(int mode, const std::string& placement);
    static int getNativeWithBanner();
    static int getNativeWithNgs();
    static int getDevAdSwitch();
    static void decAdClick();
    static void showFullPost(const std::string& placement);
    static void setResumeAdOffNextTime();
    static bool isGiftAdAvailable();
    static void showGiftAd();

private:
    ADCall() = default;
};
