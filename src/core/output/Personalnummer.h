#pragma once

#include <QString>

/** The personnel number of the salary office: B, C, D or E and 7 digits, or P and 9 digits, the last a check digit. */
namespace Personalnummer {

/** Empty when the number is valid, else the message of the first rule it breaks. */
QString PruefePersonalnummer(const QString& nummer);

} // namespace Personalnummer
