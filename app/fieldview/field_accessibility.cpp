#include "app/fieldview/field_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "app/fieldview/executor_report.h"
#include "app/fieldview/field_view.h"

namespace app {
namespace {

// The field (its overlay) reports itself as a picture, so a screen reader says what it is.
QAccessibleInterface* fieldInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(MarkerOverlay::staticMetaObject.className()) &&
      object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

void installFieldAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(fieldInterface);
    return true;
  }();
  (void)installed;
}

void announceFieldState(QWidget& field, const ExecutorFacts& facts) {
  // Setting the description tells assistive technology of the change itself.
  field.setAccessibleDescription(
      executorReport(facts).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

}  // namespace app
