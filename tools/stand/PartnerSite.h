#pragma once

#include <memory>

#include "tools/stand/RouteTable.h"
#include "tools/stand/TokenBook.h"

namespace morvik::stand {

// A partner's web site, the page a single sign-on opens: as the SDK opens it
// after a token exchange, its address carries the access token ("token")
// and the identity server's address ("morvikIdRedirect").
//   GET /offers    with an access token the stand exchanged for this
//                  partner's client: 200, a page that greets the token's
//                  user and shows the token it received; with any other
//                  token: 401, a page that says the sign-in failed; without
//                  one: 200, a page that asks the user to sign in.
// The pages are HTML with a style sheet of their own.
class PartnerSite {
public:
  // The partner's client at the identity server: the exchange names it.
  static constexpr const char* clientId = "partner-offers";
  static constexpr const char* offersPath = "/offers";

  static RouteTable routes(std::shared_ptr<const TokenBook> tokens);
};

}  // namespace morvik::stand
