#pragma once

namespace Zavrin::App::StopSignals {

/// From now on SIGTERM, SIGINT and SIGHUP (a kill, Ctrl-C, a closed terminal or a logout) ask
/// the run to end instead of ending the process: the frame in progress finishes, and the run
/// stops where its frame limit would stop it, so settings, the summary and a recording's end
/// are written and the exit code is 0. A second such signal ends the process at once, for a run
/// that no longer steps.
void Install();
/// The signal that asked the run to end, or 0.
int Received();
/// The signal's name for a message: "SIGTERM".
const char* Name(int signal);
/// Forgets a received signal (tests; the handlers stay as they are).
void Clear();
/// As a signal would, without one: tests and front ends that learn of the end otherwise.
void Raise(int signal);

}  // namespace Zavrin::App::StopSignals
