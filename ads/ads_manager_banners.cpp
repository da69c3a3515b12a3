/*
 * Creates, shows and hides the AdMob and MAX banners and medium rectangles, so that either the
 * top-banner or the rectangle layout is asked for. ShowTopBannerWithMediation and ShowMediumRect
 * choose the layout: a loaded MAX banner is preferred, and AdMob views are created on their first
 * show. The created, creating and hidden flags steer later calls, and HideMediumRectAtAllCost also
 * reaches load callbacks that arrive after the choice. Around an app-open ad,
 * HideBannersOnAppOpenAd must run before ShowBannersAfterAppOpenAd, which reads the flags it
 * leaves.
 */
#include "ads/ads_manager.h"

#include "ads/ads_manager_internal.h"
#include "ads/editor_logger.h"
#include "platform/engine/debug.h"

using ads_manager_internal::Admob;
using ads_manager_internal::MaxSdk;

// ---- banners and medium rectangles ----

AdSize AdsManager::GetAdSizeFromBannerType(BannerType type) {
  switch (type) {
    case BannerType::Simple: return AdSize::Banner();
    case BannerType::FullWidth: return AdSize::AnchoredAdaptiveFullWidth();
    case BannerType::Native: return AdSize::SmartBanner();
  }
  // Reached only by a value outside the three cases above.
  return AdSize::Banner();
}

void AdsManager::CreateAdMobBanner1() {
  AdMob* admob = Admob();
  if (!UseADMobBanner1 || isBanner1Created || !admob) return;
  admobBannerView1 = admob->CreateBannerView(admobBannerAdUnitId1, GetAdSizeFromBannerType(banner1Type), banner1Position);
  Ref<AdsManager> self(this);
  admobBannerView1->OnBannerAdLoaded.Add([self] {
    AdsManager* m = self.Get();
    // The new banner stays visible only if the rectangle was told to stay away and has really been
    // hidden. Otherwise it is hidden on arrival and waits for ShowAdMobBanner1.
    if (m && !(m->HideMediumRectAtAllCost && m->isMediumRectHidden)) m->HideAdMobBanner1();
  });
  admobBannerView1->OnBannerAdLoadFailed.Add(
      [](AdError e) { EditorLogger::Log("AdMob Banner1 Failed to Load: " + e.message); });
  if (ShowBannerDataSolar)
    admobBannerView1->OnAdPaid.Add([self](AdValue v) {
      if (AdsManager* m = self.Get()) m->onAdmobBanner1AdRevenuePaidEventBothFirebaseSolar(v);
    });
  admobBannerView1->LoadAd(AdRequest{});
  // Set once the request is out, not when the ad arrives, so a second call during loading makes no
  // second view.
  isBanner1Created = true;
}

void AdsManager::CreateAdMobBanner2() {
  AdMob* admob = Admob();
  if (!UseADMobBanner2 || isBanner2Created || !admob) return;
  admobBannerView2 = admob->CreateBannerView(admobBannerAdUnitId2, GetAdSizeFromBannerType(banner2Type), banner2Position);
  Ref<AdsManager> self(this);
  admobBannerView2->OnBannerAdLoadFailed.Add(
      [](AdError e) { EditorLogger::Log("AdMob Banner2 Failed to Load: " + e.message); });
  if (ShowBannerDataSolar)
    admobBannerView2->OnAdPaid.Add([self](AdValue v) {
      if (AdsManager* m = self.Get()) m->onAdmobBanner2AdRevenuePaidEventBothFirebaseSolar(v);
    });
  admobBannerView2->LoadAd(AdRequest{});
  isBanner2Created = true;
  isBanner2Hidden = false;
}

void AdsManager::CreateAdMobMediumRect() {
  AdMob* admob = Admob();
  if (!admob) return;
  // Set before the load so that ShowAdMobMediumRect starts no second one; the load or failure
  // callback of the current view clears it.
  isMediumRectCreating = true;
  if (admobMediumRectBannerView) admobMediumRectBannerView->Destroy();  // a failed view is replaced
  admobMediumRectBannerView = admob->CreateBannerView(admobMediumRectAdUnitId, AdSize::MediumRectangle(), mediumRectPosition);
  Ref<AdsManager> self(this);
  // The callbacks hold the view weakly, since a strong pointer in its own listeners would keep it
  // alive. Comparing it with the current view makes late events from a replaced view leave the
  // flags alone.
  std::weak_ptr<AdMobBannerView> weak = admobMediumRectBannerView;
  admobMediumRectBannerView->OnBannerAdLoaded.Add([self, weak] {
    AdsManager* m = self.Get();
    if (!m || m->admobMediumRectBannerView != weak.lock()) return;
    // Must come before the HideADMobMediumRect call below, which hides the view only when this
    // flag is true.
    m->isMediumRectCreated = true;
    m->isMediumRectCreating = false;
    if (m->HideMediumRectAtAllCost && !m->isBanner1Hidden) m->HideADMobMediumRect();
  });
  admobMediumRectBannerView->OnBannerAdLoadFailed.Add([self, weak](AdError e) {
    EditorLogger::Log("AdMob MediumRect Failed to Load: " + e.message);
    AdsManager* m = self.Get();
    if (m && m->admobMediumRectBannerView == weak.lock()) m->isMediumRectCreating = false;
  });
  if (ShowBannerDataSolar)
    admobMediumRectBannerView->OnAdPaid.Add([self](AdValue v) {
      if (AdsManager* m = self.Get()) m->onAdmobBigBannerAdRevenuePaidEventBothFirebaseSolar(v);
    });
  admobMediumRectBannerView->LoadAd(AdRequest{});
}

void AdsManager::ShowAdMobBanner1() {
  if (!AdMobBannerADSwitch || !UseADMobBanner1) return;
  // The first call only creates and loads the view; the load callback then decides whether it
  // stays visible.
  if (!isBanner1Created) return CreateAdMobBanner1();
  if (isBanner1Hidden && admobBannerView1) {
    admobBannerView1->Show();
    admobBannerView1->SetPosition(banner1Position);
    isBanner1Hidden = false;
    HideADMobMediumRect();
  }
}

void AdsManager::ShowAdMobBanner2() {
  if (!AdMobBannerADSwitch || !UseADMobBanner2) return;
  if (!isBanner2Created) return CreateAdMobBanner2();
  if (admobBannerView2) {
    admobBannerView2->Show();
    admobBannerView2->SetPosition(banner2Position);
    isBanner2Hidden = false;
  }
}

void AdsManager::HideAdMobBanner1() {
  if (!UseADMobBanner1 || !admobBannerView1) return;
  admobBannerView1->Hide();
  isBanner1Hidden = true;
}

void AdsManager::HideAdMobBanner2() {
  if (!UseADMobBanner2 || !admobBannerView2) return;
  admobBannerView2->Hide();
  isBanner2Hidden = true;
}

void AdsManager::ShowAdMobMediumRect() {
  if (HideMediumRectAtAllCost) return;
  // Three cases: nothing loaded or loading starts a load, a load under way is left to finish, and
  // a loaded but hidden view is shown again.
  if (!isMediumRectCreated && !isMediumRectCreating) {
    CreateAdMobMediumRect();
  } else if (isMediumRectHidden && admobMediumRectBannerView) {
    admobMediumRectBannerView->Show();
    isMediumRectHidden = false;
    HideAdMobBanner1();
  }
}

void AdsManager::HideADMobMediumRect() {
  // Set even when no rectangle exists: one still loading is then hidden on arrival if banner 1 is
  // not marked hidden, and ShowAdMobMediumRect does nothing until ShowMediumRect clears the flag.
  HideMediumRectAtAllCost = true;
  if (isMediumRectCreated && admobMediumRectBannerView) {
    admobMediumRectBannerView->Hide();
    isMediumRectHidden = true;
  }
}

void AdsManager::ShowMaxBanner() {
  if (Max* max = MaxSdk(); max && !RemoveAdsSet()) max->ShowBanner(maxID.bannerAdUnitId);
}

void AdsManager::HideMaxBanner() {
  if (Max* max = MaxSdk()) max->HideBanner(maxID.bannerAdUnitId);
}

void AdsManager::ShowMaxMRECBanner() {
  if (Max* max = MaxSdk(); max && MAXMRECADSwitch && !RemoveAdsSet()) max->ShowMRec(maxID.mrecAdUnitId);
}

void AdsManager::HideMaxMRECBanner() {
  if (Max* max = MaxSdk()) max->HideMRec(maxID.mrecAdUnitId);
}

void AdsManager::ShowTopBannerWithMediation() {
  if (RemoveAdsSet()) return;
  // Recorded before the switch check, so LoadingScreenBeforeAd learns the wanted layout even when
  // adSwitchFirebase keeps the banners as they are.
  ShowingMediumRectNow = false;
  if (!adSwitchFirebase) return;
  if (MaxBannerADLoaded && MAXBannerADSwitch) {
    ShowMaxBanner();
    HideAdMobBanner1();
    HideAdMobBanner2();
  } else if (AdMobBannerADSwitch) {
    ShowAdMobBanner1();
    ShowAdMobBanner2();
    HideMaxBanner();
  }
  HideADMobMediumRect();
  HideMaxMRECBanner();
}

void AdsManager::ShowMediumRect() {
  if (RemoveAdsSet()) return;
  ShowingMediumRectNow = true;
  if (!adSwitchFirebase) return;
  if (UseADMobBanner1 && UseADMobBanner2) HideAdMobBanner1();
  if (MaxBannerADLoaded && MAXBannerADSwitch) {
    ShowMaxBanner();
    HideAdMobBanner1();
    HideAdMobBanner2();
  } else if (AdMobBannerADSwitch) {
    ShowAdMobBanner2();
  }
  // Has to be cleared before ShowAdMobMediumRect, which returns at once while it is set.
  HideMediumRectAtAllCost = false;
  if (AdMobMRECADSwitch) ShowAdMobMediumRect();
  ShowMaxMRECBanner();
}

void AdsManager::HideAllBanners() {
  HideAdMobBanner1();
  HideAdMobBanner2();
  HideMaxBanner();
  HideMaxMRECBanner();
  HideADMobMediumRect();
}

void AdsManager::ShowAdmobTopBanners() {
  ShowAdMobBanner1();
  ShowAdMobBanner2();
  HideADMobMediumRect();
}

void AdsManager::HideBannersOnAppOpenAd() {
  // Clearing first makes the flags describe this call alone. A second call, with everything
  // already hidden, would therefore erase the record of what to bring back.
  ShowBanner1AfterAppOpen = ShowBanner2AfterAppOpen = ShowBigBannerAfterAppOpen = false;
  if (isBanner2Created && !isBanner2Hidden) {
    ShowBanner2AfterAppOpen = true;
    HideAdMobBanner2();
  }
  if (isBanner1Created && !isBanner1Hidden) {
    ShowBanner1AfterAppOpen = true;
    HideAdMobBanner1();
  } else if (isMediumRectCreated && !isMediumRectHidden) {
    ShowBigBannerAfterAppOpen = true;
  }
  if (admobMediumRectBannerView) HideADMobMediumRect();
  if (MaxBannerADLoaded) HideMaxBanner();
}

void AdsManager::ShowBannersAfterAppOpenAd() {
  if (ShowBanner1AfterAppOpen || ShowBanner2AfterAppOpen) {
    Debug::Log("A");
    ShowTopBannerWithMediation();
  } else if (ShowBigBannerAfterAppOpen) {
    Debug::Log("B");
    ShowMediumRect();
  }
}

void AdsManager::InitializeMaxBannerAds() {
  Max* max = MaxSdk();
  if (!max) return;
  max->CreateBanner(maxID.bannerAdUnitId, bannerPosition);
  max->SetBannerPlacement(maxID.bannerAdUnitId, kPlacement);
  MaxAdEvents& e = max->Banner;
  // From here on MaxBannerADLoaded sends both layout methods down their MAX branch, provided
  // MAXBannerADSwitch is on.
  Listen(e.OnAdLoadedEvent, [](AdsManager& m, const std::string&, const MaxAdInfo&) {
    m.HideAdMobBanner1();
    m.HideAdMobBanner2();
    m.MaxBannerADLoaded = true;
  });
  // After a failed load the next layout call falls back to the AdMob banners, if
  // AdMobBannerADSwitch allows them.
  Listen(e.OnAdLoadFailedEvent, [](AdsManager& m, const std::string&, const MaxErrorInfo&) { m.MaxBannerADLoaded = false; });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::onBannerAdRevenuePaidEventSolarSDK, true);
}

void AdsManager::InitializeMaxMRecAds() {
  Max* max = MaxSdk();
  if (!max) return;
  max->CreateMRec(maxID.mrecAdUnitId, MediumRectanglePosition);
  max->SetMRecPlacement(maxID.mrecAdUnitId, kPlacement);
  ListenMaxRevenue(max->MRec.OnAdRevenuePaidEvent, &AdsManager::onMediumRectangleRevenuePaidEventSolarSDK, true);
}
