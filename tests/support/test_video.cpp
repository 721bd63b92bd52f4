/*
 * Encodes two-colour pictures as MPEG-4 video in an mp4 file, for tests that read the colours
 * back. Each picture is painted as planar YUV, sent to the encoder, and the finished packets are
 * drained into the file before the next is painted; one frame and one packet are reused
 * throughout. The order matters: the encoder is opened before its parameters are copied to the
 * stream, the header precedes the packets, and the encoder is flushed before the trailer.
 */
#include "support/test_video.h"

#include <cstdlib>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace testing_support {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int Clamp8(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Studio-range BT.601, as the decoder's scaler assumes for an untagged stream.
int LumaOf(Rgb8 c) { return Clamp8(((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16); }
// The weights of each chroma formula sum to zero, so greys give 128. Pure red gives luma 82, blue
// difference 90 and red difference 240.
int BlueOf(Rgb8 c) { return Clamp8(((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128); }
int RedOf(Rgb8 c) { return Clamp8(((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128); }

void Paint(AVFrame* frame, const TestPicture& picture) {
  const int w = frame->width, h = frame->height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) frame->data[0][y * frame->linesize[0] + x] = LumaOf(x < w / 2 ? picture.left : picture.right);
  // Chroma planes have half the size both ways, so the colour edge lies at w / 4 here: for a width
  // of 64, at 16 against 32 in luma. Rows are stepped by linesize, which may exceed the width.
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      const Rgb8 c = x < w / 4 ? picture.left : picture.right;
      frame->data[1][y * frame->linesize[1] + x] = BlueOf(c);
      frame->data[2][y * frame->linesize[2] + x] = RedOf(c);
    }
}

// Owns the FFmpeg objects, so every early return releases them. The file is closed before the
// format context that holds its handle is freed; the stream goes with that context.
struct Output {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Output() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};

// Moves all packets that are ready from the encoder to the file. EAGAIN (the encoder wants another
// picture) and EOF (flushed) both count as success.
bool Drain(Output& out, AVStream* stream, std::string& error) {
  for (;;) {
    const int code = avcodec_receive_packet(out.codec, out.packet);
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) {
      error = "encoding: " + AvError(code);
      return false;
    }
    // One picture's time each: a last picture of no duration is cut off by the file's edit list.
    out.packet->duration = 1;
    // Writing the header may change the stream's time base, so times are converted here: at 25
    // pictures a second and a stream base of 1/12800, a duration of 1 becomes 512.
    av_packet_rescale_ts(out.packet, out.codec->time_base, stream->time_base);
    out.packet->stream_index = stream->index;
    // The muxer takes over the packet's data and leaves it blank, ready for the next receive.
    if (const int written = av_interleaved_write_frame(out.format, out.packet); written < 0) {
      error = "writing: " + AvError(written);
      return false;
    }
  }
}

}  // namespace

bool WriteTestVideo(const std::filesystem::path& file, int width, int height, int framesPerSecond,
                    const std::vector<TestPicture>& pictures, std::string& error) {
  Output out;
  if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", file.c_str()) < 0 || !out.format) {
    error = "no mp4 muxer";
    return false;
  }
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(out.format, nullptr);
  out.codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
  if (!stream || !out.codec) {
    error = "no MPEG-4 encoder";
    return false;
  }
  out.codec->width = width;
  out.codec->height = height;
  out.codec->time_base = {1, framesPerSecond};
  out.codec->framerate = {framesPerSecond, 1};
  out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  out.codec->gop_size = 4;
  out.codec->max_b_frames = 0;
  // Near-lossless quantiser: the tests read the colours back.
  out.codec->flags |= AV_CODEC_FLAG_QSCALE;
  out.codec->global_quality = FF_QP2LAMBDA * 2;
  // Must be set before the encoder opens; the container then stores the codec headers once,
  // outside the packets.
  if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(out.codec, encoder, nullptr); code < 0) {
    error = "opening the encoder: " + AvError(code);
    return false;
  }
  avcodec_parameters_from_context(stream->codecpar, out.codec);
  stream->time_base = out.codec->time_base;
  if (const int code = avio_open(&out.format->pb, file.c_str(), AVIO_FLAG_WRITE); code < 0) {
    error = "cannot write " + file.string() + ": " + AvError(code);
    return false;
  }
  if (const int code = avformat_write_header(out.format, nullptr); code < 0) {
    error = "header: " + AvError(code);
    return false;
  }
  out.frame = av_frame_alloc();
  out.packet = av_packet_alloc();
  out.frame->format = AV_PIX_FMT_YUV420P;
  out.frame->width = width;
  out.frame->height = height;
  if (av_frame_get_buffer(out.frame, 0) < 0) {
    error = "no picture buffer";
    return false;
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The encoder may still hold the last picture's buffer; this gives the frame its own copy
    // before painting over it.
    if (av_frame_make_writable(out.frame) < 0) {
      error = "picture buffer busy";
      return false;
    }
    Paint(out.frame, pictures[i]);
    // Counted in units of 1 / framesPerSecond: picture 5 at 25 a second appears at 0.2 s.
    out.frame->pts = static_cast<std::int64_t>(i);
    out.frame->quality = out.codec->global_quality;
    if (const int code = avcodec_send_frame(out.codec, out.frame); code < 0) {
      error = "encoding: " + AvError(code);
      return false;
    }
    if (!Drain(out, stream, error)) return false;
  }
  // A null frame starts the flush, so the next drain collects whatever the encoder held back and
  // runs to EOF.
  avcodec_send_frame(out.codec, nullptr);
  if (!Drain(out, stream, error)) return false;
  if (const int code = av_write_trailer(out.format); code < 0) {
    error = "trailer: " + AvError(code);
    return false;
  }
  return true;
}

std::vector<TestPicture> ColourCycle(int count) {
  static const TestPicture cycle[] = {{{255, 0, 0}, {0, 0, 255}}, {{0, 255, 0}, {255, 255, 255}}, {{0, 0, 0}, {255, 255, 0}}};
  std::vector<TestPicture> pictures;
  for (int i = 0; i < count; ++i) pictures.push_back(cycle[i % 3]);
  return pictures;
}

bool Near(Rgb8 a, Rgb8 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testing_support
