#pragma once

namespace morvik {

// The production route of an authorization: the choice sheet, the list of
// banking applications, the direct deep link or the web page. Main thread only.
class App2AppScenarioHandlerProtocol {
public:
  virtual ~App2AppScenarioHandlerProtocol() = default;

  virtual void start() = 0;
};

}  // namespace morvik
