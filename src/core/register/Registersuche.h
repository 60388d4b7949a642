#pragma once

#include <QList>
#include <QString>

class RegisterModell;

/** Finding a teacher in the register. */
namespace Registersuche {

/**
 * The visible teacher rows, top to bottom, whose last name, first name, both names or personnel number
 * contain `suche` as a person searches a name (case, accents and "ü"/"ue" alike).
 */
QList<int> Treffer(const RegisterModell& modell, const QString& suche);

} // namespace Registersuche
