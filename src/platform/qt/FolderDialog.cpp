// The Qt backend's folder dialog.
#include "platform/FolderDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include "platform/qt/NativeControl.h"

namespace platform {

std::optional<std::string> ChooseFolder(std::string_view caption) {
  const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), qt::QStringOf(caption),
                                                           QString(), QFileDialog::ShowDirsOnly);
  if (folder.isEmpty()) return std::nullopt;
  // The bytes the file system takes, whatever the user's locale makes of them.
  return QFile::encodeName(folder).toStdString();
}

}  // namespace platform
