// libjpeg's default error handler ends the process; here every error and every warning
// (a warning means damaged or truncated data) jumps back with its code instead.
// jpeglib.h uses FILE and size_t without declaring them, so the C library comes first.
// clang-format off
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "files/io_error.h"
#include "files/task_picture.h"
#include "lang/cp1251.h"

namespace files {
namespace {

// Progressive files may hold any number of scans; real pictures have about ten.
constexpr int kMaxScans = 200;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int code;  // libjpeg's message code, or kTooManyScans
};

constexpr int kTooManyScans = -1;

[[noreturn]] void jumpBack(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  err->code = info->err->msg_code;
  std::longjmp(err->jump, 1);
}

// libjpeg's own texts are English ("Premature end of JPEG file"): the box tells the cause in
// the program's words, by the kind of fault, which is what the pupil can act on.
std::string causeOf(int code) {
  const char* cause = "данные картинки повреждены";
  switch (code) {
    case kTooManyScans: cause = "в картинке слишком много проходов"; break;
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
    case JERR_INPUT_EMPTY:
    case JERR_TOO_LITTLE_DATA: cause = "файл обрывается раньше конца картинки"; break;
    case JERR_NO_SOI:
    case JERR_NO_IMAGE: cause = "это не картинка в формате JPEG"; break;
    case JERR_SOF_UNSUPPORTED:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_NOTIMPL:
    case JERR_BAD_PRECISION:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_CCIR601_NOTIMPL:
    case JERR_FRACT_SAMPLE_NOTIMPL:
    case JERR_BAD_J_COLORSPACE:
    case JERR_COMPONENT_COUNT:
    case JERR_BAD_SAMPLING: cause = "такой вид картинки JPEG программа не читает"; break;
    case JERR_OUT_OF_MEMORY: cause = "не хватило памяти"; break;
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW: cause = "картинка слишком велика"; break;
    default: break;
  }
  return lang::utf8ToCp1251(cause);
}

void onMessage(j_common_ptr info, int level) {
  if (level < 0) jumpBack(info);
}

void onProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    err->code = kTooManyScans;
    std::longjmp(err->jump, 1);
  }
}

// Adobe writes CMYK inverted; libjpeg hands it over as stored.
void cmykToRgb(const JSAMPLE* in, QRgb* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x, in += 4) {
    int c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
  }
}

// All state the jump may cross lives in Decode, which outlives the jump; the decoding
// function owns no object with a destructor.
struct Decode {
  jpeg_decompress_struct info;
  ErrorManager err;
  jpeg_progress_mgr progress;
  QImage image;
  std::string sizeProblem;
};

void storeRow(Decode& d, const JSAMPLE* row, int y) {
  const int width = static_cast<int>(d.info.output_width);
  if (d.info.out_color_space == JCS_CMYK) {
    cmykToRgb(row, reinterpret_cast<QRgb*>(d.image.scanLine(y)), width,
              d.info.saw_Adobe_marker != 0);
  } else {
    std::memcpy(d.image.scanLine(y), row,
                static_cast<std::size_t>(width) * d.info.output_components);
  }
}

// Returns false with d.err.code or d.sizeProblem set.
bool decodeInto(Decode& d, std::string_view data) {
  if (setjmp(d.err.jump) != 0) return false;
  jpeg_create_decompress(&d.info);
  d.info.progress = &d.progress;
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.data()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d.info, TRUE);
  const std::int64_t w = d.info.image_width, h = d.info.image_height;
  if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
    d.sizeProblem = std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  const J_COLOR_SPACE cs = d.info.jpeg_color_space;
  d.info.out_color_space = cs == JCS_GRAYSCALE                  ? JCS_GRAYSCALE
                           : (cs == JCS_CMYK || cs == JCS_YCCK) ? JCS_CMYK
                                                                : JCS_RGB;
  jpeg_start_decompress(&d.info);
  const QImage::Format format = d.info.out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8
                                : d.info.out_color_space == JCS_CMYK    ? QImage::Format_RGB32
                                                                        : QImage::Format_RGB888;
  d.image =
      QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height), format);
  if (d.image.isNull()) {
    d.sizeProblem = std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  JSAMPARRAY row = (*d.info.mem->alloc_sarray)(
      reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
      d.info.output_width * static_cast<JDIMENSION>(d.info.output_components), 1);
  while (d.info.output_scanline < d.info.output_height) {
    const int y = static_cast<int>(d.info.output_scanline);
    jpeg_read_scanlines(&d.info, row, 1);
    storeRow(d, row[0], y);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

std::string failure(const std::string& name, const std::string& why) {
  return lang::utf8ToCp1251("Не удалось прочитать картинку JPEG \"") + name + "\": " + why;
}

}  // namespace

QImage decodeJpeg(std::string_view data, const std::string& name) {
  Decode d{};
  d.info.err = jpeg_std_error(&d.err.pub);
  d.err.pub.error_exit = jumpBack;
  d.err.pub.emit_message = onMessage;
  d.progress.progress_monitor = onProgress;
  const bool ok = decodeInto(d, data);
  jpeg_destroy_decompress(&d.info);
  if (ok) return std::move(d.image);
  if (!d.sizeProblem.empty()) {
    throw IoError(
        failure(name, lang::utf8ToCp1251("картинка " + d.sizeProblem + " точек слишком велика")));
  }
  throw IoError(failure(name, causeOf(d.err.code)));
}

}  // namespace files
