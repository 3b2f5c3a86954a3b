#pragma once

#include "screens/shell/main_shell.h"

#include <QHash>
#include <QString>

#include <functional>

namespace wexa {

// The screens the shell opens, by page id. `settingsSaved` is called after
// the settings page stored a new appearance, so the whole application takes it.
QHash<QString, ShellPageBuilder> standardShellPages(std::function<void()> settingsSaved);

}  // namespace wexa
