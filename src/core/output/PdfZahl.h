#pragma once

#include <QByteArray>

#include <string>

/** Numbers as PDF content and objects want them: at most two decimals, no exponent, "-0" never. */
namespace PdfZahl {

void HaengeAn(std::string& inhalt, double wert);
void HaengeAn(QByteArray& inhalt, double wert);

} // namespace PdfZahl
