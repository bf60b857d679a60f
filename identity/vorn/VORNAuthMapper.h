#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "identity/authorization/AuthServiceProtocol.h"
#include "identity/vorn/VORNAuthMapperProtocol.h"

namespace morvik {

// Opens a banking application with the authorization deep link built on its
// scheme. An application with candidate schemes is probed: the schemes are
// tried one at a time, in order, each try handed to the main queue once the
// previous one's open result is known, until one opens; the completion then
// runs once, on the main queue, with whether any opened. A try that cannot
// be made (the authorization is gone, the link forms no URL) counts as failed.
// Main thread only; holds the authorization weakly (the authorization holds it).
class VORNAuthMapper final : public VORNAuthMapperProtocol, public std::enable_shared_from_this<VORNAuthMapper> {
public:
  explicit VORNAuthMapper(std::weak_ptr<AuthServiceProtocol> authService) : authService_(std::move(authService)) {}

  void authorize(const VORNAppInfo& app, Completion completion) override;

  // Whether the last try opened an application; a probe started while it is
  // true tries nothing and reports true.
  bool appIsOpened() const { return appIsOpened_; }

private:
  void probe(std::shared_ptr<const std::vector<std::string>> schemes, std::size_t next, Completion completion);
  // Stores the request's state and nonce, then opens the deep link on the scheme.
  void openDeepLink(const std::string& scheme, AuthServiceProtocol::OpenCompletion completion) const;

  std::weak_ptr<AuthServiceProtocol> authService_;
  bool appIsOpened_ = false;
};

}  // namespace morvik
