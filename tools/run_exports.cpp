/*
 * Writes a finished run's field or program to a file as PNG, SVG or PDF. Each function takes what
 * it needs from the host and converts the UTF-8 path itself.
 */
#include "tools/run_exports.h"

#include <QImage>
#include <QPainter>

#include "field/marker.h"
#include "files/export/picture_file.h"
#include "files/export/printout.h"
#include "files/fs_path.h"
#include "files/safe_write.h"
#include "lang/cp1251.h"

namespace tools {

void saveFieldPng(interp::HeadlessHost& host, const std::string& path, bool withMarker) {
  const field::World& world = host.world();
  // A deep copy, so the marker painted below does not end up on the world's own canvas.
  QImage image = world.canvas().image().copy();
  if (withMarker) {
    const QPoint pen = world.penPos();
    // No polygon means no marker, and the picture is still written. The painter is destroyed with
    // this block, before the image is encoded.
    if (const auto polygon =
            field::markerPolygon(world.cellSize(), pen.x(), pen.y(), world.heading())) {
      QPainter painter(&image);
      field::paintMarker(painter, *polygon);
    }
  }
  files::writeFileSafely(files::pathFromUtf8(path), files::pngBytes(image));
}

void saveFieldSvg(interp::HeadlessHost& host, const std::string& path) {
  files::saveFieldPicture(files::pathFromUtf8(path), files::PictureFormat::kSvg, host.world(),
                          host.title);
}

void saveProgramPdf(interp::HeadlessHost& host, const std::string& path,
                    const std::string& projectPath) {
  files::Printout printout = files::printoutOf(host.title, host.world(), host.text());
  // Pages printed for a whole class are told apart by the file, as the window's are.
  printout.fileName =
      lang::utf8ToCp1251(files::utf8Of(files::pathFromUtf8(projectPath).filename()));
  files::savePdf(files::pathFromUtf8(path), printout, files::standardPageLayout());
}

}  // namespace tools
