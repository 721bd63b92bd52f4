#pragma once
// The desktop stand-in of the publisher's card-video SDK (the Java class
// "org.vantorix.recommend.cloudv5.TessarCloudV5"). It answers from "tessar.json" in the data
// folder: {"enable": 1, "playerIntervalTimes": 0, "label": "...", "info": [feed entries]};
// without the file the feed is off and empty. Like the phone's SDK it reports that its feed
// has data from a thread of its own, once, after init when a listener is set and the feed
// has entries. Every call is logged.
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine.h"

namespace platform {

class TessarCloud final : public EngineService {
 public:
  static constexpr const char* FeedFile = "tessar.json";
  // The Java listener interface's one method, getTessarinfoState(hasData).
  using Listener = std::function<void(bool hasData)>;

  explicit TessarCloud(Engine& engine);
  ~TessarCloud() override;

  void init();
  void setTessarCloudInterListener(Listener listener);
  int getPlayerIntervalTimes();
  int getTessarEnable();
  // The feed's entries as a JSON array text; empty when there are none.
  std::string getTessarInfo(std::string_view packageName, std::string_view version);
  std::string GetTessarLabel();
  std::string GetInstalledPackage();

 private:
  void Load();
  void MaybeReport();

  Engine& engine_;
  bool loaded_ = false;
  bool inited_ = false;
  int enable_ = 0;
  int intervalTimes_ = 0;
  std::string label_;
  std::string info_;
  Listener listener_;
  std::thread reporter_;
};

}  // namespace platform
