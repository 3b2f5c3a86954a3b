#pragma once

#include "ui/latin_island.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/py_muted.h"
#include "ui/surface_box.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"
#include "ui/wexa_command_bar.h"
#include "ui/wexa_summary_strip.h"
#include "ui/window_width_watcher.h"

#include <QLabel>
