#include "app/run/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace Zavrin::App::StopSignals {

namespace {

volatile std::sig_atomic_t g_Received = 0;

extern "C" void OnStopSignal(int signal) { g_Received = signal; }

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // The next one takes the default action: a second Ctrl-C ends even a run that hangs.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Received() { return g_Received; }

const char* Name(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void Clear() { g_Received = 0; }

void Raise(int signal) { g_Received = signal; }

}  // namespace Zavrin::App::StopSignals
