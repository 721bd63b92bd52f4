/*
 * Decodes the video stream of a file into RGB565 pictures of a fixed output size, starting again
 * from the beginning when the stream ends. Open loads the whole file into memory and builds the
 * FFmpeg chain over it: byte reader, demuxer, decoder, scaler. Each DecodeNext call then asks the
 * decoder for a picture and feeds it packets until one comes out, which Receive scales into the
 * caller's buffer. Impl owns the whole chain, and its position carries over from one call to the
 * next.
 */
#include "platform/video/video_decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

constexpr int IoBufferBytes = 32 * 1024;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The file's bytes, served to the demuxer as if from a file.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  std::int64_t pos = 0;

  static int Read(void* opaque, std::uint8_t* buffer, int size) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const std::int64_t left = static_cast<std::int64_t>(file->bytes.size()) - file->pos;
    // FFmpeg expects the end to be reported as this code, not as a read of zero bytes.
    if (left <= 0) return AVERROR_EOF;
    // The last read may be short: with 100000 bytes and pos at 98304, a request for 32768 returns
    // 1696.
    const int n = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buffer, file->bytes.data() + file->pos, static_cast<std::size_t>(n));
    file->pos += n;
    return n;
  }
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const auto size = static_cast<std::int64_t>(file->bytes.size());
    // AVSEEK_FORCE is a flag that may be mixed into whence, so it is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
      // A question about the length only; pos stays where it is.
      case AVSEEK_SIZE: return size;
      case SEEK_SET: break;
      case SEEK_CUR: offset += file->pos; break;
      case SEEK_END: offset += size; break;
      default: return -1;
    }
    // An offset equal to the size is allowed, and the next Read then reports the end.
    if (offset < 0 || offset > size) return -1;
    return file->pos = offset;
  }
};

}  // namespace

// Lives on the heap because the I/O context keeps a pointer to `file`: handing the unique_ptr on
// leaves that address unchanged.
struct VideoDecoder::Impl {
  MemoryFile file;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  bool pictureInPass = false;  // this pass through the file gave a picture

  // Also runs for a half-built Impl when Open returns early, so members may still be null. The
  // demuxer is closed before the I/O context it reads through. The buffer is freed through
  // io->buffer because FFmpeg may have replaced the one Open allocated, and avio_context_free
  // leaves it to the caller.
  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& path, int outWidth, int outHeight,
                                                 std::string& error) {
  auto impl = std::make_unique<Impl>();
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read " + path.string();
      return nullptr;
    }
    impl->file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(IoBufferBytes));
  impl->io = avio_alloc_context(buffer, IoBufferBytes, 0, &impl->file, &MemoryFile::Read, nullptr, &MemoryFile::Seek);
  impl->format = avformat_alloc_context();
  if (!buffer || !impl->io || !impl->format) {
    // Without an I/O context nothing owns the buffer yet; otherwise ~Impl frees it.
    if (!impl->io) av_free(buffer);
    error = "out of memory";
    return nullptr;
  }
  impl->format->pb = impl->io;
  // Marks pb as the caller's, so closing the demuxer leaves it for ~Impl to free.
  impl->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (int code = avformat_open_input(&impl->format, nullptr, nullptr, nullptr); code < 0) {
    error = path.string() + " is not a video: " + AvError(code);
    return nullptr;  // the failed open freed the format context
  }
  if (int code = avformat_find_stream_info(impl->format, nullptr); code < 0) {
    error = path.string() + ": " + AvError(code);
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0 || !decoder) {
    error = path.string() + " holds no video stream that can be decoded";
    return nullptr;
  }
  const AVStream* stream = impl->format->streams[impl->stream];
  impl->codec = avcodec_alloc_context3(decoder);
  if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0) {
    error = path.string() + ": the decoder cannot be set up";
    return nullptr;
  }
  // Promotion cards are small: one thread per decoder keeps the worker's cost predictable.
  impl->codec->thread_count = 1;
  if (int code = avcodec_open2(impl->codec, decoder, nullptr); code < 0) {
    error = path.string() + ": " + AvError(code);
    return nullptr;
  }
  if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->pix_fmt == AV_PIX_FMT_NONE) {
    error = path.string() + ": the video has no picture size";
    return nullptr;
  }
  impl->scaler = sws_getContext(impl->codec->width, impl->codec->height, impl->codec->pix_fmt, outWidth, outHeight,
                                AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr);
  impl->packet = av_packet_alloc();
  impl->frame = av_frame_alloc();
  if (!impl->scaler || !impl->packet || !impl->frame) {
    error = path.string() + ": the picture scaler cannot be set up";
    return nullptr;
  }
  auto decoder_ = std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
  // The average rate is preferred, with r_frame_rate as the fallback. The inverse is the time per
  // picture: 30000/1001 gives 1001/30000, about 0.0334 seconds. Without a usable rate
  // frameSeconds_ keeps its initial value.
  const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) decoder_->frameSeconds_ = av_q2d(av_inv_q(rate));
  decoder_->sourceWidth_ = decoder_->impl_->codec->width;
  decoder_->sourceHeight_ = decoder_->impl_->codec->height;
  decoder_->outWidth_ = outWidth;
  decoder_->outHeight_ = outHeight;
  return decoder_;
}

// Takes at most one picture from the decoder. `out` must have room for outWidth_ * outHeight_
// pixels; it is written only when the result is Picture, and `error` is set only on Failed.
VideoDecoder::Output VideoDecoder::Receive(std::uint16_t* out, std::string& error) {
  Impl& d = *impl_;
  const int code = avcodec_receive_frame(d.codec, d.frame);
  if (code == AVERROR(EAGAIN)) return Output::NeedInput;
  if (code == AVERROR_EOF) return Output::Ended;
  if (code < 0) {
    error = "decoding failed: " + AvError(code);
    return Output::Failed;
  }
  if (d.frame->width != d.codec->width || d.frame->height != d.codec->height) {
    // A stream that changes size mid-way: follow it.
    d.scaler = sws_getCachedContext(d.scaler, d.frame->width, d.frame->height, static_cast<AVPixelFormat>(d.frame->format),
                                    outWidth_, outHeight_, AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr);
  }
  std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(out), nullptr, nullptr, nullptr};
  // RGB565 is a single plane of two bytes per pixel with no padding between rows: a width of 320
  // gives a stride of 640.
  int strides[4] = {outWidth_ * 2, 0, 0, 0};
  sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.frame->height, planes, strides);
  av_frame_unref(d.frame);
  d.pictureInPass = true;
  return Output::Picture;
}

// Refuses when the pass just ended gave no picture; otherwise DecodeNext would circle for ever
// through a file that yields none.
bool VideoDecoder::Rewind(std::string& error) {
  Impl& d = *impl_;
  if (!d.pictureInPass) {
    error = "the video has no picture";
    return false;
  }
  if (int code = av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD); code < 0) {
    error = "cannot return to the start: " + AvError(code);
    return false;
  }
  // Once drained, the decoder keeps reporting its end until it is flushed, and would refuse the
  // packets of the next pass.
  avcodec_flush_buffers(d.codec);
  d.pictureInPass = false;
  return true;
}

// Returns true with one picture in `out`, or false with `error` set. The decoder is emptied before
// it is fed, since one packet may yield no picture or several.
bool VideoDecoder::DecodeNext(std::uint16_t* out, std::string& error) {
  Impl& d = *impl_;
  for (;;) {
    switch (Receive(out, error)) {
      case Output::Picture: return true;
      case Output::Failed: return false;
      case Output::Ended:
        if (!Rewind(error)) return false;
        continue;
      // Leaves only the switch, to go on and feed a packet below.
      case Output::NeedInput: break;
    }
    if (av_read_frame(d.format, d.packet) < 0) {
      avcodec_send_packet(d.codec, nullptr);  // the end: let out the pictures still inside
      continue;
    }
    // Packets of other streams, such as sound, are dropped and count as sent.
    const int sent = d.packet->stream_index == d.stream ? avcodec_send_packet(d.codec, d.packet) : 0;
    // The decoder holds its own reference to what it needs, so the packet is released here whether
    // or not the send succeeded.
    av_packet_unref(d.packet);
    if (sent < 0) {
      error = "decoding failed: " + AvError(sent);
      return false;
    }
  }
}

}  // namespace platform
