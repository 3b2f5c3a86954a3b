#include "screens/shell/shell_pages.h"

namespace wexa {

QHash<QString, ShellPageBuilder> standardShellPages(std::function<void()> settingsSaved) {
    (void)settingsSaved;
    return {};
}

}  // namespace wexa
