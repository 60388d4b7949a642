/*
 * Turns a text into the dark bars of a Code 39 barcode, with Zint doing the encoding. Code39
 * prepares the text, lets Zint lay it out as vector rectangles, and rescales these from Zint's
 * units to modules counted from the first bar.
 */
#include "Strichcode.h"

#include <zint.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace Strichcode {

std::optional<tCode> Code39(QString text, QString& fehler)
{
    // The size test keeps a lone "*" from serving as start and stop at once; "**" becomes empty
    // and is refused below.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('*')) && text.endsWith(QLatin1Char('*')))
        text = text.mid(1, text.size() - 2);
    text = text.toUpper();
    if (text.isEmpty()) {
        fehler = QStringLiteral("Strichcode ohne Inhalt");
        return std::nullopt;
    }
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        fehler = QStringLiteral("Strichcode kann nicht erzeugt werden");
        return std::nullopt;
    }
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    const QByteArray daten = text.toLatin1();
    const int rc =
        ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(daten.constData()), static_cast<int>(daten.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        fehler = QStringLiteral("Strichcode für \"%1\" nicht möglich: %2").arg(text, QString::fromLatin1(symbol->errtxt));
        return std::nullopt;
    }
    tCode code;
    double modul = std::numeric_limits<double>::max();
    double links = std::numeric_limits<double>::max();
    double rechts = 0;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7)
            continue; // only dark bars
        code.Balken.push_back({r->x, r->width});
        modul = std::min<double>(modul, r->width);
        links = std::min<double>(links, r->x);
        rechts = std::max<double>(rechts, r->x + r->width);
    }
    if (code.Balken.empty() || modul <= 0) {
        fehler = QStringLiteral("Strichcode für \"%1\" ohne Striche").arg(text);
        return std::nullopt;
    }
    for (tBalken& b : code.Balken) {
        // With a narrowest bar of 2 and the left end at 20, a bar at 24 of width 4 lands at module
        // 2 with width 2.
        b.X = (b.X - links) / modul;
        b.Breite /= modul;
    }
    code.Breite = (rechts - links) / modul;
    return code;
}

} // namespace Strichcode
