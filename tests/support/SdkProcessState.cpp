/*
 * Resets each process-wide piece of SDK state in turn. Most pieces are reset through their
 * resetForTesting hooks. The theme values, the web-scene presenter and the diagnostic sink are
 * reset by installing null.
 */
#include "tests/support/SdkProcessState.h"

#include "composition/CompositionRoot.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "core/logging/Diagnostics.h"
#include "core/network/session/CertificatesService.h"
#include "core/network/session/URLSessionProvider.h"
#include "core/resources/ResourceBundle.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorage.h"
#include "core/stands/Enviroment.h"
#include "kit/SharedImageLoading.h"
#include "login-ui/button/LoginButtonServices.h"
#include "login-ui/screens/InstalledWebScenePresenter.h"
#include "skeleton/SkeletonAppearance.h"
#include "skeleton/flow/SkeletonHooks.h"

namespace morvik::testing {

void resetSdkProcessState() {
  CompositionRoot::resetForTesting();
  StaticStorage::resetForTesting();
  Enviroment::resetForTesting();
  URLSessionProvider::resetForTesting();
  CertificatesService::resetForTesting();
  StringTable::resetForTesting();
  ResourceBundle::resetForTesting();
  // Theme colour and fonts are cleared by setting them to null, which drops whatever theme a test
  // installed.
  Palette::setThemeColor(nullptr);
  QVSansText::setThemeMediumFont(nullptr);
  QVSansText::setThemeSemiboldFont(nullptr);
  // A null install removes any presenter a test put in place, such as a recording one.
  InstalledWebScenePresenter::install(nullptr);
  LoginButtonServices::resetForTesting();
  SharedImageLoading::resetForTesting();
  SkeletonAppearance::resetForTesting();
  SkeletonHooks::resetForTesting();
  // Cleared last, so any diagnostics emitted by the resets above still reach the sink a test
  // installed.
  setDiagnosticSink(nullptr);
}

}  // namespace morvik::testing
