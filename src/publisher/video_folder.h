#pragma once
// A feed's folder of cached promotion videos, each named by its MD5 + ".mp4". Both video
// feeds keep their folder the same way: files no longer listed go, listed files whose bytes
// still match their name count as cached, the rest are downloaded.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "publisher/keyed_texts.h"

namespace publisher {

class VideoFolder {
 public:
  static constexpr std::string_view Extension = ".mp4";

  // The file of the video with that MD5 in `dir`.
  static std::filesystem::path FileOf(const std::filesystem::path& dir, std::string_view md5);

  // Every "*.mp4" in `dir`, its MD5 being the name up to the first ".": one `listed` does not
  // know is deleted and dropped from `videoPath`; a listed one whose bytes match joins
  // `videoPath` (when absent) and leaves `wanted`.
  static void Scan(const std::filesystem::path& dir, const std::function<bool(const std::string&)>& listed,
                   KeyedTexts& videoPath, std::vector<std::string>& wanted);

  // Queues the download of each wanted MD5 from its address in `urls` (the file checked
  // against its name); `done(md5, file)` runs when one completes, a failure is logged.
  static void Fetch(const std::filesystem::path& dir, const std::vector<std::string>& wanted, const KeyedTexts& urls,
                    std::function<void(const std::string& md5, const std::string& file)> done);

  // Splits "address&md5" at its first "&"; false (one error logged) when the MD5 is not
  // 32 lowercase hexadecimal digits, so no feed can name a file outside the folder.
  static bool SplitVideoUrl(std::string_view item, std::string& url, std::string& md5);
};

}  // namespace publisher
