// The entries of the SDK's string table: accessor name, key in the resource
// bundle's "Localizable" table, and the text compiled in for a bundle that
// lacks the key. Expanded by StringTable.h and StringTable.cpp.
//
// Host names sit under the reserved ".example" domain; a deployment's resource
// bundle overrides them (the demo and the tests point them at the local stand).

// Laid out by hand: the formatter counts the emoji of some texts differently
// at each run, so it would never settle the column of backslashes.
// clang-format off

// Plain entries: looked up once, fixed for the life of the process.
#define MORVIK_STRING_TABLE_PLAIN_ENTRIES(X)                                                                                   \
  X(commonDer, "common.der", "der")                                                                                            \
  X(commonIos, "common.ios", "ios")                                                                                            \
  X(commonPdf, "common.pdf", ".pdf")                                                                                           \
  X(errorsAuthManagerInternalError, "errors.auth-manager.internal-error", "internal_error")                                    \
  X(errorsAuthManagerInvalidState, "errors.auth-manager.invalid-state", "invalid_state")                                       \
  X(errorsKyvEmptyClick, "errors.kyv.empty-click", "Empty click")                                                              \
  X(identifiersVornsAppCell, "identifiers.vorns-app-cell", "VornsAppCell")                                                     \
  X(keysCommonSdkBundleVersion, "keys.common.sdk-bundle-version", "CFBundleShortVersionString")                                \
  X(keysKeychainAppToken, "keys.keychain.app-token", "morvik_id_app_token")                                                    \
  X(keysKeychainSessionId, "keys.keychain.session-id", "morvik_id_session_id")                                                 \
  X(keysUserdefaultsAppTokenHasCalled, "keys.userdefaults.app-token-has-called", "morvikidapptokenhas_called")                 \
  X(keysUserdefaultsLoginWithAuthType, "keys.userdefaults.login-with-auth-type", "loginWithAuthType")                          \
  X(keysUserdefaultsRemoteConfig, "keys.userdefaults.remote-config", "morvikIdRemoteConfig")                                   \
  X(logsAppTokenFlagHasBeenCalled, "logs.app-token-flag-has-been-called",                                                      \
    "🆔🚩ℹ️ Флаг AppToken был вызван, но appToken не найден")                                                                  \
  X(logsCheckAppToken, "logs.check-app-token", "🆔🕹⌛️ Проверка валидности токена...")                                        \
  X(logsHeatAppTokenProcess, "logs.heat-app-token-process", "🆔🕹⌛️ Идет процесс подогрева токена...")                        \
  X(logsRemoteConfigFromCacheIsEmpty, "logs.remote-config-from-cache-is-empty",                                               \
    "🆔♻️📂 The cache for MorvikId remote config is empty")                                                                    \
  X(logsRequestFormed, "logs.request-formed", "🆔🏗️❔ Сформирован запрос:")                                                    \
  X(logsRequiredRelogin, "logs.requiredRelogin", "🆔🚪ℹ️ Необходимо перелогиниться")                                           \
  X(logsUnknownError, "logs.unknown-error", "🆔⚙️❌\tНеизвестная ошибка")                                                      \
  X(networkCommonHttp, "network.common.http", "http")                                                                          \
  X(networkCommonHttps, "network.common.https", "https")                                                                       \
  X(networkDeeplinksZuderuzuroOnlineOidcDeeplink, "network.deeplinks.zuderuzuro-online-oidc-deeplink",                         \
    "morvikbankidexternallogin://morvikbankid")                                                                                \
  X(networkDeeplinksVornOidcDeeplink, "network.deeplinks.vorn-oidc-deeplink", "vornidexternallogin://morvikbankid")            \
  X(networkHeadersKeysAccept, "network.headers.keys.accept", "accept")                                                         \
  X(networkHeadersKeysAuthorization, "network.headers.keys.authorization", "Authorization")                                    \
  X(networkHeadersKeysContentType, "network.headers.keys.content-type", "Content-Type")                                        \
  X(networkHeadersKeysLogUid, "network.headers.keys.log-uid", "LogUid")                                                        \
  X(networkHeadersKeysProcessId, "network.headers.keys.process-id", "Process-ID")                                              \
  X(networkHeadersKeysRqUid, "network.headers.keys.rq-uid", "RqUID")                                                           \
  X(networkHeadersKeysUrl, "network.headers.keys.url", "url")                                                                  \
  X(networkHeadersKeysAnalyticsApiKey, "network.headers.keys.analytics-api-key",                                               \
    "417b2e1ccd832d57ea9cb95d9efd82d3edcfa1892384e397be45862ecfebe3a5")                                                        \
  X(networkHeadersKeysAnalyticsApiKeyIft, "network.headers.keys.analytics-api-key-ift",                                       \
    "79989c13603efe92695ace1b30cdf5b19c0aa2daebc7e8d9f1b0acd504d99fc2")                                                        \
  X(networkHeadersKeysAnalyticsApiKeyPsi, "network.headers.keys.analytics-api-key-psi",                                       \
    "abd5d5696531c0429703e81fdd63c447cd12e377a084cad76dc254f2a72e849f")                                                        \
  X(networkHeadersValuesApplicationJson, "network.headers.values.application-json", "application/json")                        \
  X(networkHostsPersonalCabinetProm, "network.hosts.personal-cabinet-prom", "cabinet.morvik-prom.example")                     \
  X(networkHostsPersonalCabinetIft, "network.hosts.personal-cabinet-ift", "cabinet.morvik-ift.example")                        \
  X(networkHostsPersonalCabinetPsi, "network.hosts.personal-cabinet-psi", "cabinet.morvik-psi.example")                        \
  X(networkHostsMorvikIdProm, "network.hosts.morvik-id-prom", "id.morvik-prom.example")                                        \
  X(networkHostsMorvikIdIftCloud, "network.hosts.morvikId-ift-cloud", "id.morvik-ift.example")                                 \
  X(networkHostsMorvikIdPsiCloud, "network.hosts.morvik-id-psi-cloud", "id.morvik-psi.example")                                \
  X(networkPathsAnalytics, "network.paths.analytics", "/metrics/inner-partners/morvik-id")                                     \
  X(networkPathsExchageToken, "network.paths.exchage-token", "/token-exchange")                                                \
  X(networkPathsPersonalCabinet, "network.paths.personal-cabinet", "external_partners/kyv/")                                   \
  X(networkPathsRemoteConfig, "network.paths.remote-config", "mobile/config.json")                                             \
  X(networkPathsTerminateSessionId, "network.paths.terminate-session-id", "session/searchSessionId")                           \
  X(networkPathsUpdateAppToken, "network.paths.update-app-token", "/DravoFront/oauth/mobile-authorize")                        \
  X(networkPathsUpdateSessionId, "network.paths.update-session-id", "session/update")                                          \
  X(networkQueryItemsSoleWebAuthVornAuthApp, "network.query-items.sole-web-auth-VORN-auth-app", "vorn")                        \
  X(networkUrlsAnalytics, "network.urls.analytics", "clickstream.morvik-prom.example")                                         \
  X(networkUrlsAnalyticsIft, "network.urls.analytics-ift", "clickstream.morvik-ift.example")                                   \
  X(networkUrlsAnalyticsPsi, "network.urls.analytics-psi", "clickstream.morvik-psi.example")                                   \
  X(networkUrlsPromOidcWebPage, "network.urls.prom-oidc-web-page",                                                             \
    "https://auth.morvik-prom.example/DravoFront/oidc/authorize.do")                                                           \
  X(networkUrlsIftOidcWebPage, "network.urls.ift-oidc-web-page",                                                               \
    "https://auth.morvik-ift.example:4456/DravoFront/oidc/authorize.do")                                                       \
  X(networkUrlsPsiOidcWebPage, "network.urls.psi-oidc-web-page",                                                               \
    "https://auth.morvik-psi.example/DravoFront/oidc/authorize.do")                                                            \
  X(networkUrlsIftCloudOidcWebPage, "network.urls.ift-cloud-oidc-web-page",                                                    \
    "https://auth.morvik-ift-cloud.example/DravoFront/oidc/zuderuzuro_id/authorize.do")                                        \
  X(networkUrlsPsiCloudOidcWebPage, "network.urls.psi-cloud-oidc-web-page",                                                    \
    "https://auth.morvik-psi-cloud.example/DravoFront/oidc/zuderuzuro_id/authorize.do")                                        \
  X(uiAuthChooseContinue, "ui.auth-choose.continue", "Continue")                                                               \
  X(uiAuthChooseDefaultAppName, "ui.auth-choose.default-app-name", "Partner's Service")                                        \
  X(uiAuthChooseEnterByPhone, "ui.auth-choose.enter-by-phone", "Log in by phone number")                                       \
  X(uiAuthChooseOpenMorvikbank, "ui.auth-choose.open-morvikbank", "Open the application\nZuderuzuro Online?")                  \
  X(uiCommonDone, "ui.common.done", "Done")                                                                                    \
  X(uiCommonMorvikId, "ui.common.morvik-id", "Morvik ID")                                                                      \
  X(uiErrorsLinkIsNotValid, "ui.errors.link-is-not-valid", "The link is invalid")                                              \
  X(uiErrorsRequiredRelogin, "ui.errors.required-relogin", "Re-log in with the Morvik ID")                                     \
  X(uiErrorsServiceError, "ui.errors.service-error", "Server operation error")                                                 \
  X(uiErrorsServiceNotAvailable, "ui.errors.service-not-available", "The service is temporarily unavailable")                  \
  X(uiErrorsUnknown, "ui.errors.unknown", "Unknown error")                                                                     \
  X(uiLoginButtonContinueWithMorvikId, "ui.login-button.continue-with-morvik-id", "  Continue with Morvik ID")                 \
  X(uiLoginButtonFillWithMorvikId, "ui.login-button.fill-with-morvik-id", "  Fill with Morvik ID")                             \
  X(uiLoginButtonLoginWithMorvikId, "ui.login-button.login-with-morvik-id", "  Login with Morvik ID")                          \
  X(uiLoginButtonMorvikId, "ui.login-button.morvik-id", " Morvik ID")                                                          \
  X(uiPersonalCabinetErrorsCheckHereLater, "ui.personal-cabinet.errors.check-here-later",                                      \
    "Check here later — we'll have time to load it by your return")                                                            \
  X(uiPersonalCabinetErrorsOhMistakeCameOut, "ui.personal-cabinet.errors.oh-mistake-came-out", "Oh, the mistake came out")     \
  X(uiPersonalCabinetErrorsTryAgain, "ui.personal-cabinet.errors.try-again", "Try again")                                      \
  X(uiVornAppListChooseApp, "ui.vorn-app-list.choose-app", "Choose application")                                              \
  X(uiVornAppListOpenLast, "ui.vorn-app-list.open-last", "Open last application")                                              \
  X(uiVornAppListMorvikDescription, "ui.vorn-app-list.morvik-description", "Zuderuzuro's former application")                  \
  X(uiVornAppListMorvikName, "ui.vorn-app-list.morvik-name", "ZuderuZuro Online")                                              \
  X(uiVornAppListVornDescription, "ui.vorn-app-list.vorn-description", "Zuderuzuro's New app")                                 \
  X(uiVornAppListVornName, "ui.vorn-app-list.vorn-name", "VORN")                                                               \
  X(uiSystemIconsChevronRight, "ui.system-icons.chevronRight", "chevron.right")

// Format entries: looked up at each use, with their arguments.
#define MORVIK_STRING_TABLE_FORMAT_ENTRIES(X)                                                                                  \
  X(networkCommonHttpsValue, "network.common.https-value", "https://%@")                                                       \
  X(logsFeatureDisabledValue, "logs.feature-disabled-value", "🆔⚙️❌ Функционал фичи %@ отключен")                            \
  X(logsRemoteConfigFromCacheValue, "logs.remote-config-from-cache-value", "🆔♻️✅ Morvik ID remote config from cash: %@")     \
  X(logsNotWhiteListValue, "logs.not-white-list-value", "🆔🌐❗️ %@ is not included in whiteList: %@")                         \
  X(logsLinkIsNotValidValue, "logs.link-is-not-valid-value", "🆔❌🔗 Ссылка невалидна: %@")                                   \
  X(logsOpenDeeplinkValue, "logs.open-deeplink-value", "🆔🏠🚪 Open deeplink %@")                                              \
  X(logsOpenDeniedValue, "logs.open-denied-value", "🆔🌐🔑 Open with WebView denied %@")                                       \
  X(logsOpenWithSafariValue, "logs.open-with-safari-value", "🆔🦘🚪 Open with SafariVC %@")                                    \
  X(logsOpenWithWebViewValue, "logs.open-with-web-view-value", "🆔🌐🚪 Open with WebView %@")                                  \
  X(logsVersionInfoMessageValue, "logs.version-info-message-value",                                                            \
    "🆔⚙️ℹ️ Вышла новая версия Морвик ID SDK - обновитесь до актуальной: %@")                                                  \
  X(logsVersionWarningMessageValue, "logs.version-warning-message-value",                                                      \
    "🆔⚙️⚠️ Данная версия Морвик ID SDK больше не поддерживается - обновите версию до актуальной: %@")                          \
  X(logsVersionErrorMessageValue, "logs.version-error-message-value",                                                          \
    "🆔⚙️❌ Данная версия Морвик ID SDK не поддерживается, кнопка входа не будет отображена, \n обновите версию до актуальной: %@") \
  X(uiAuthChooseItIsSafeToOpenValue, "ui.auth-choose.it-is-safe-to-open-value",                                                \
    "This is a secure way to log in with a Morvik ID:\n%@ will not get access to your application, there will be no "          \
    "autoscaling either")                                                                                                      \
  X(uiLoginButtonLoginAsValue, "ui.login-button.login-as-value", " Login as %@")

// clang-format on
