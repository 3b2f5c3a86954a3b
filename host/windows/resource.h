// Resource identifiers of wexa_desk.exe, shared by the sources and wexa_desk.rc.
#pragma once

#define IDI_APP_ICON 101
