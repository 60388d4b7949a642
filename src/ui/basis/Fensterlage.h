#pragma once

class QWidget;
struct tFormular;

/** Where a window opens: whole on its screen. */
namespace Fensterlage {

/**
 * Makes the window no larger than the free area of its screen (the desktop's panels left out, room kept
 * for the window manager's frame) and moves it inside; with `mittig` it is centred there.
 */
void AufDenBildschirm(QWidget& fenster, bool mittig);

/** Where the window is (a maximised one: the place it returns to), and whether it is maximised. */
void Merke(const QWidget& fenster, tFormular& lage);
/**
 * Puts the window where `lage` says, whole on its screen: never placed (the first start) it is centred on
 * the screen's free area; `lage` keeps where it went.
 */
void Setze(QWidget& fenster, tFormular& lage);

} // namespace Fensterlage
