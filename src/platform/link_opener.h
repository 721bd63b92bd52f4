#pragma once
// Opening a store link the way the phone would: "market://details?id=PKG" becomes the store's
// web page for the app (build setting "storeWebHost" + "/store/apps/details?id=PKG"). The
// desktop has no store app, so the page goes to the system's browser opener (xdg-open, run
// without a shell); headless runs only log what they would open.
#include <string>
#include <string_view>

namespace platform::android {

inline constexpr std::string_view MarketPrefix = "market://details?id=";

// The address with the market prefix replaced by the store's web address.
std::string StoreWebAddress(std::string_view link, std::string_view storeWebHost);

// 1 when the store app took the link, 0 when another app (the browser) did, -1 when nothing
// could open it.
int OpenUrl(std::string_view link);

}  // namespace platform::android
