// UTF-16 texts of Windows as the UTF-8 texts the engine takes.
#pragma once

#include <string>
#include <vector>

// The text in UTF-8: empty for no text and for invalid UTF-16. Only the first
// 32767 UTF-16 units are taken, the longest command line Windows allows.
std::string toUtf8(const wchar_t* text);

// The arguments after the program name of a command line, as UTF-8 texts.
std::vector<std::string> argumentsOfCommandLine(const wchar_t* commandLine);

// The arguments after the program name of this process's command line.
std::vector<std::string> commandLineArgs();
