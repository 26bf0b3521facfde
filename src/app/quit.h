// Leaving the program: the quit question (with the club's backup when it has one) and the
// shutdown.
#pragma once

namespace tbk::app {

// Asks whether to quit. True when the user confirmed: the backup (when chosen) and, unless in
// no-link or browse mode, the link export have been run. False: back to the main menu.
// The backup is offered only outside browse mode and only when TBKRE.BAT exists.
bool quit_dialogue();

// Stops the mouse translator, closes every table and leaves the shutdown line on screen in the
// colour the program started with.
void GOODBYE();

}  // namespace tbk::app
