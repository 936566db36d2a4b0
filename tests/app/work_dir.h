#pragma once
// A fresh working directory per test, as the program reads size.ini from its current folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testing_support {

class WorkDir {
 public:
  WorkDir() : saved_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~WorkDir() { QDir::setCurrent(saved_); }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  void write(const QString& name, const QByteArray& bytes) const {
    QFile f(dir_.filePath(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
  QByteArray read(const QString& name) const {
    QFile f(dir_.filePath(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  QString path() const { return dir_.path(); }

 private:
  QString saved_;
  QTemporaryDir dir_;
};

}  // namespace testing_support
