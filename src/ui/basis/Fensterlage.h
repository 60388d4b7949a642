#pragma once

class QWidget;

/** Where a window opens: whole on its screen. */
namespace Fensterlage {

/**
 * Makes the window no larger than the free area of its screen (the desktop's panels left out, room kept
 * for the window manager's frame) and moves it inside; with `mittig` it is centred there.
 */
void AufDenBildschirm(QWidget& fenster, bool mittig);

} // namespace Fensterlage
