/*
 * Maps the chosen stand to its server family and looks up the family's host names in the string
 * table on every read. The identity and cabinet addresses are the host behind the string table's
 * https format. The analytics address also carries a port on every test stand.
 */
#include "core/stands/Enviroment.h"

#include "core/resources/StringTable.h"

namespace morvik {
namespace {

using Plain = StringTable::Plain;

std::string httpsAddress(const std::string& host) {
  return StringTable::text(StringTable::Format::networkCommonHttpsValue, {host});
}

// Every stand but production counts as a test stand, the cloud ones included.
bool isTestStand(MVKStandType standType) { return standType != MVKStandType::prom; }

// IFT and IFT cloud share their hosts, as do PSI and PSI cloud.
enum class StandFamily { prom, ift, psi };

StandFamily familyOf(MVKStandType standType) {
  switch (standType) {
    case MVKStandType::prom:
      return StandFamily::prom;
    case MVKStandType::ift:
    case MVKStandType::iftCloud:
      return StandFamily::ift;
    case MVKStandType::psi:
    case MVKStandType::psiCloud:
      return StandFamily::psi;
  }
  // Reached only for a value outside the listed stands, which falls back to production; the three
  // host functions below do the same.
  return StandFamily::prom;
}

Plain identityHost(StandFamily family) {
  switch (family) {
    case StandFamily::prom:
      return Plain::networkHostsMorvikIdProm;
    case StandFamily::ift:
      // Both IFT stands use the table's IFT cloud identity entry, and both PSI stands the PSI
      // cloud one.
      return Plain::networkHostsMorvikIdIftCloud;
    case StandFamily::psi:
      return Plain::networkHostsMorvikIdPsiCloud;
  }
  return Plain::networkHostsMorvikIdProm;
}

Plain analyticsHost(StandFamily family) {
  switch (family) {
    case StandFamily::prom:
      return Plain::networkUrlsAnalytics;
    case StandFamily::ift:
      return Plain::networkUrlsAnalyticsIft;
    case StandFamily::psi:
      return Plain::networkUrlsAnalyticsPsi;
  }
  return Plain::networkUrlsAnalytics;
}

Plain cabinetHost(StandFamily family) {
  switch (family) {
    case StandFamily::prom:
      return Plain::networkHostsPersonalCabinetProm;
    case StandFamily::ift:
      return Plain::networkHostsPersonalCabinetIft;
    case StandFamily::psi:
      return Plain::networkHostsPersonalCabinetPsi;
  }
  return Plain::networkHostsPersonalCabinetProm;
}

}  // namespace

Enviroment& Enviroment::shared() {
  // Leaked on purpose: it lives to the end of the process.
  static Enviroment* instance = new Enviroment();
  return *instance;
}

Enviroment::Hosts Enviroment::hosts() const {
  const StandFamily family = familyOf(standType_);
  return Hosts{.identity = StringTable::text(identityHost(family)),
               .personalCabinet = StringTable::text(cabinetHost(family)),
               .analytics = StringTable::text(analyticsHost(family))};
}

std::optional<platform::URL> Enviroment::idBaseUrl() const {
  return platform::URL::fromString(httpsAddress(hosts().identity));
}

std::optional<platform::URL> Enviroment::analyticsBaseUrl() const {
  // The port is added to the host before the scheme is put in front, so it ends up in the
  // authority; for example, an IFT stand gives the IFT analytics host followed by ":8097".
  std::string host = hosts().analytics;
  if (isTestStand(standType_)) {
    host += ":8097";
  }
  return platform::URL::fromString(httpsAddress(host));
}

std::string Enviroment::personalCabinetBaseUrl() const { return httpsAddress(hosts().personalCabinet); }

}  // namespace morvik
