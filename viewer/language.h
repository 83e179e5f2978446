#pragma once

#include <QString>

// Loads the Qt and the application translation chosen under the setting "Language" from the folder "language"
// beside the program and makes that locale the default. Called once at start, after the application identity.
void loadLanguage();

namespace NViewer {

// The folder "language" beside the program, unless another one was set (tests use their own folder).
QString languageFolder();
void setLanguageFolder(const QString& a_oFolder);

} // namespace NViewer
