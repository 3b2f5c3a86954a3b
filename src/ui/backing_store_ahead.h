#pragma once

class QWidget;

namespace wexa {

// A window's backing store, the memory its pixels are drawn into, is made at
// its first paint, whose fill is then the first write to every page of it:
// under X11 that is shared memory the process has never touched, about 900
// pages for a 1280 x 720 window and 10 ms of a start on a virtual machine.
// Called before the window around `widget` is shown: when it is, its backing
// store is made at the window's size and its pages are touched on a worker
// while the first screen is built. The first paint waits for a touch that
// has begun and takes back one that has not, so nothing paints into the
// store while the worker writes to it.
void prepareBackingStoreAhead(QWidget* widget);

}  // namespace wexa
