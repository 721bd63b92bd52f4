#pragma once
// The pictures of a video file, one after another, scaled to a fixed size in RGB565
// (FFmpeg's libavformat, libavcodec and libswscale). The file is read whole into memory when
// it opens, so decoding reads no file; after the last picture it starts again from the
// first. Not thread-safe: one thread at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class VideoDecoder {
 public:
  // Null, with the reason in `error`, when the file cannot be read or holds no video that
  // decodes.
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, int outWidth, int outHeight,
                                            std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Writes the next picture into `out` (outWidth × outHeight pixels, rows top first). False,
  // with the reason in `error`, when the stream fails or has no picture at all.
  bool DecodeNext(std::uint16_t* out, std::string& error);

  // How long one picture shows, from the stream's frame rate (1/30 s when it gives none).
  double FrameSeconds() const { return frameSeconds_; }
  int SourceWidth() const { return sourceWidth_; }
  int SourceHeight() const { return sourceHeight_; }
  int OutWidth() const { return outWidth_; }
  int OutHeight() const { return outHeight_; }

 private:
  struct Impl;
  explicit VideoDecoder(std::unique_ptr<Impl> impl);
  enum class Output { Picture, NeedInput, Ended, Failed };
  Output Receive(std::uint16_t* out, std::string& error);
  bool Rewind(std::string& error);

  std::unique_ptr<Impl> impl_;
  double frameSeconds_ = 1.0 / 30;
  int sourceWidth_ = 0, sourceHeight_ = 0, outWidth_ = 0, outHeight_ = 0;
};

}  // namespace platform
