/*
 * Builds the text that lists the ways to run without a display.
 */
#include "app/run/NoDisplay.h"

namespace Zavrin::App {

std::string NoDisplayAdvice(const std::string& reason) {
  // `reason` lands inside the parentheses of the first line, so a short phrase without a full stop
  // fits. The text ends with its own newline.
  return "zavrin: no display (" + reason +
         "): nothing can be shown here. On a machine without a display:\n"
         "  ./run.sh --headless --bot     the game plays itself (add --seconds N to stop it, --summary FILE\n"
         "                                for what happened)\n"
         "  ./run.sh --script FILE        a script plays the game headless (see the README's Scripts)\n"
         "  ./run.sh --web                the browser build, served to play in your own browser (where\n"
         "                                this checkout has it)\n"
         "  ./run.sh --headless           the game without a window, stepping at real time\n";
}

}  // namespace Zavrin::App
