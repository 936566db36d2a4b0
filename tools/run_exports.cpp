#include "tools/run_exports.h"

#include "files/export/picture_file.h"
#include "files/export/printout.h"

namespace tools {

void saveFieldSvg(interp::HeadlessHost& host, const std::string& path) {
  files::saveFieldPicture(path, files::PictureFormat::kSvg, host.world(), host.title);
}

void saveProgramPdf(interp::HeadlessHost& host, const std::string& path) {
  files::savePdf(path, files::printoutOf(host.title, host.world(), host.text()),
                 files::standardPageLayout());
}

}  // namespace tools
