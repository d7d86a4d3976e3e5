#pragma once

namespace zaruvi {

class TForm1;

// Start-up measurements for the benchmark in bench/startup; does nothing unless ZARUVI_STARTUP_PROBE
// names one. It prints to standard output and then ends the program:
//   paint  "first-paint <ns>" (monotonic clock) and "first-paint-cpu <ns>" (processor time used) once the
//          main window has first been painted;
//   pages  also "idle-rss <kB>" after the first paint, then opens every page through the menu, letting
//          each one paint, and prints "pages-rss <kB>".
void installStartupProbe(TForm1& window);

} // namespace zaruvi
