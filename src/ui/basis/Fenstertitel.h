#pragma once

#include <QObject>

class QWidget;

/**
 * Every window as wide as its title needs: a window manager cuts a title that does not fit in the middle
 * ("Zuga…rolle"). Installed on the application, it widens each window when it is shown.
 */
class Fenstertitel : public QObject {
    Q_OBJECT
public:
    explicit Fenstertitel(QObject* eltern = nullptr);

    /** The width a window needs for its whole title in the title bar, with room for its icon and buttons. */
    static int NoetigeBreite(const QWidget& fenster);
    /** Widens the window to NoetigeBreite (within its screen) when it is narrower. */
    static void PasseAn(QWidget& fenster);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};
