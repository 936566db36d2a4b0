#pragma once
// Qt's own texts (file dialogs, the editor's context menu, standard buttons) in Russian, from
// the system's Qt translation package.
class QCoreApplication;
class QTranslator;

namespace app {

// Installs Qt's Russian translation, owned by application; nullptr when the system has none,
// and then Qt's texts stay in English.
QTranslator* installQtRussian(QCoreApplication& application);

}  // namespace app
