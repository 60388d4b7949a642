#!/usr/bin/env python3
"""Writes the three change-notification form templates into data/vorlagen/.

ZOF-Vorlage.pdf (overtime, SdU), ZOF-LAA-Vorlage.pdf (trainee teachers) and ZOF-AAC-Vorlage.pdf (the
programme "Ankommen und Aufholen nach Corona"): one A4 page each with an AcroForm whose field names are
the ones the program fills. A name with a dot ("FeldA_Input1.1") is a parent field with a kid, as PDF
field trees require. Texts use Helvetica with WinAnsiEncoding, so the program can draw umlauts into the
fields' appearances. Run it again after changing the layout; the PDFs are committed.
"""
import os
import sys
import zlib

A4 = (595, 842)


def pdf_text(s):
    """A PDF string literal in PDFDocEncoding / WinAnsi bytes (the texts here stay within Latin-1 + cp1252)."""
    data = s.encode('cp1252')
    out = []
    for b in data:
        c = chr(b)
        if c in '()\\':
            out.append('\\' + c)
        elif b < 32 or b > 126:
            out.append('\\%03o' % b)
        else:
            out.append(c)
    return '(' + ''.join(out) + ')'


class Pdf:
    def __init__(self):
        self.objects = []

    def add(self, body):
        self.objects.append(body)
        return len(self.objects)

    def reserve(self):
        self.objects.append(None)
        return len(self.objects)

    def set(self, num, body):
        self.objects[num - 1] = body

    def stream(self, data, extra=''):
        raw = data.encode('latin-1') if isinstance(data, str) else data
        comp = zlib.compress(raw)
        return ('<< /Length %d /Filter /FlateDecode %s>>\nstream\n' % (len(comp), extra)).encode('latin-1') + comp + b'\nendstream'

    def write(self, path, root):
        out = bytearray(b'%PDF-1.7\n%\xe2\xe3\xcf\xd3\n')
        offsets = []
        for i, body in enumerate(self.objects, 1):
            offsets.append(len(out))
            if isinstance(body, str):
                body = body.encode('latin-1')
            out += b'%d 0 obj\n' % i + body + b'\nendobj\n'
        xref = len(out)
        out += b'xref\n0 %d\n0000000000 65535 f \n' % (len(self.objects) + 1)
        for off in offsets:
            out += b'%010d 00000 n \n' % off
        out += b'trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(self.objects) + 1, root, xref)
        with open(path, 'wb') as f:
            f.write(out)


class Formular:
    """Collects the page content and the fields of one template."""

    def __init__(self):
        self.inhalt = []
        self.felder = []  # (name, rect, options)

    def text(self, x, y, s, size=9, bold=False):
        font = '/HeBo' if bold else '/Helv'
        self.inhalt.append('BT %s %g Tf %g %g Td %s Tj ET' % (font, size, x, y, pdf_text(s)))

    def rechteck(self, x, y, w, h, breite=0.8, grau=None):
        if grau is not None:
            self.inhalt.append('%g g %g %g %g %g re f 0 g' % (grau, x, y, w, h))
        self.inhalt.append('%g w %g %g %g %g re S' % (breite, x, y, w, h))

    def linie(self, x1, y1, x2, y2, breite=0.6):
        self.inhalt.append('%g w %g %g m %g %g l S' % (breite, x1, y1, x2, y2))

    def feld(self, name, x, y, w, h, **opt):
        self.felder.append((name, (x, y, x + w, y + h), opt))

    def beschriftetes_feld(self, label, name, x, y, w, h=14, **opt):
        self.text(x, y + h + 2, label, size=7)
        self.feld(name, x, y, w, h, **opt)


def baue(pfad, titel, untertitel, laa, aac):
    f = Formular()
    W, H = A4
    # Heading and the office's block.
    f.text(40, 800, 'Zentrale Besoldungsstelle (ZOF)', size=9, bold=True)
    f.text(40, 788, 'Abteilung Besoldung - Mehrarbeit', size=8)
    f.text(40, 764, titel, size=15, bold=True)
    f.text(40, 748, untertitel, size=9)
    f.feld('ZOF_Barcode_Text', 360, 796, 195, 12, versteckt=True, groesse=7)
    f.feld('ZOF_Barcode_9of3', 360, 778, 195, 16, versteckt=True, groesse=12)

    # Sender: the school. Five labelled lines on the right, the last well inside the frame.
    f.rechteck(36, 618, 523, 124)
    f.text(42, 730, 'Absender (Dienststelle / Schule)', size=8, bold=True)
    praefix = 'ZOF_' if laa else ''
    f.feld(praefix + 'Dienststelle', 42, 632, 250, 84, mehrzeilig=True)
    rechts = [('Aktenzeichen', praefix + 'Aktenzeichen'),
              ('Ort, Datum' if laa else 'Datum', 'ZOF_Ort' if laa else 'Datum'),
              ('Bearbeiter/in', praefix + 'Bearbeiter'),
              ('Telefon', praefix + 'Telefon')]
    if laa:
        rechts.append(('Nebenstelle', 'ZOF_Nebenstelle'))
    else:
        rechts.insert(2, ('E-Mail-Adresse', 'E-Mail-Adresse'))
    y = 706
    for label, name in rechts:
        f.beschriftetes_feld(label, name, 310, y, 243, 12)
        y -= 21

    # The teacher.
    f.rechteck(36, 520, 523, 90)
    f.text(42, 598, 'Angaben zur Lehrkraft', size=8, bold=True)
    f.beschriftetes_feld('Name', 'ZOF_Nachname', 42, 568, 200)
    f.beschriftetes_feld('Vorname', 'ZOF_Vorname', 250, 568, 150)
    f.beschriftetes_feld('Geburtsdatum', 'ZOF_Geburtsdatum', 408, 568, 145)
    f.beschriftetes_feld('Personalnummer', 'ZOF_Personalnummer', 42, 530, 200)
    f.beschriftetes_feld('Schulnummer', 'ZOF_Schulnummer', 250, 530, 150)
    f.beschriftetes_feld('Minuten je Unterrichtsstunde (Hundertstel)', 'ZOF_Stundentaktung', 408, 530, 145)

    y0 = 500
    abschnitte = []
    if not laa:
        abschnitte.append('A')
    if laa or aac:
        abschnitte.append('B')
    if not laa:
        abschnitte.append('C')
    # Each line field must hold a 9-point line: 13 points with two sections, 12 with three.
    hoehe = 122 if len(abschnitte) <= 2 else 116
    for abschnitt in abschnitte:
        f.rechteck(36, y0 - hoehe, 523, hoehe)
        if abschnitt == 'A':
            f.text(42, y0 - 12, 'Abschnitt A - Beamtinnen/Beamte und Vollzeitbeschäftigte (Lohnart 2982/2983)', size=8, bold=True)
            f.text(60, y0 - 24, 'MMJJ  Stunden  Vergütungsschlüssel', size=7)
            f.text(260, y0 - 24, 'Merkmal', size=7)
        elif abschnitt == 'B':
            f.text(42, y0 - 12, 'Abschnitt B - Lehramtsanwärterinnen und Lehramtsanwärter', size=8, bold=True)
            f.text(60, y0 - 24, 'Schulform  MMJJ  Stunden  Vergütungsschlüssel', size=7)
        else:
            f.text(42, y0 - 12, 'Abschnitt C - Teilzeitbeschäftigte im Tarifbereich (Lohnart 5004/5006/5007)', size=8, bold=True)
            f.text(60, y0 - 24, 'Lohnart  MMJJ  Stunden (SSSHH)', size=7)
        zeile_h = (hoehe - 32) / 6.0
        for n in range(1, 7):
            y = y0 - 30 - n * zeile_h
            f.text(42, y + 3, '%d.' % n, size=8)
            if abschnitt == 'A':
                f.feld('FeldA_Input%d.1' % n, 60, y, 180, zeile_h - 2)
                f.feld('FeldA_Input%d.2' % n, 260, y, 40, zeile_h - 2)
                f.feld('ZOF_Füller_FeldA_%d.2' % n, 304, y, 16, zeile_h - 2)
            elif abschnitt == 'B':
                f.feld('FeldB_Input%d_1' % n, 60, y, 240, zeile_h - 2)
                f.feld('ZOF_Füller_FeldB_%d.1' % n, 304, y, 16, zeile_h - 2)
            else:
                f.feld('FeldC_Input%d.1' % n, 60, y, 240, zeile_h - 2)
                f.feld('FeldC_Input%d.2' % n, 330, y, 60, zeile_h - 2)
                f.feld('ZOF_Füller_FeldC_%d.1' % n, 304, y, 16, zeile_h - 2)
        y0 -= hoehe + 8

    # Declaration and signatures.
    f.rechteck(42, y0 - 16, 11, 11)
    f.feld('ZOF_Checkbox_Nein', 42, y0 - 16, 11, 11, ankreuz=True)
    f.text(60, y0 - 14, 'Ich leiste im Abrechnungszeitraum keine Mehrarbeit an einer weiteren Schule.', size=8)
    f.beschriftetes_feld('Sachlich richtig (i. V.)', 'InVertretung', 42, y0 - 60, 240, 16)
    f.beschriftetes_feld('Unterschrift Schulleitung', 'Unterschrift', 310, y0 - 60, 243, 16)
    f.linie(36, 40, 559, 40)
    f.text(40, 28, 'Bitte nur die vorgesehenen Felder ausfüllen. Stunden ganzzahlig, Monate als MMJJ.', size=7)
    schreibe(pfad, f)


def schreibe(pfad, f):
    pdf = Pdf()
    catalog = pdf.reserve()
    pages = pdf.reserve()
    page = pdf.reserve()
    helv = pdf.add('<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>')
    hebo = pdf.add('<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>')
    zadb = pdf.add('<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>')
    inhalt = pdf.add(pdf.stream('\n'.join(f.inhalt)))

    an = pdf.add(pdf.stream('q 0 g 0.9 w 2 5.5 m 4.5 2.5 l 9 9 l S Q', '/Type /XObject /Subtype /Form /BBox [0 0 11 11] '))
    aus = pdf.add(pdf.stream('', '/Type /XObject /Subtype /Form /BBox [0 0 11 11] '))

    widgets = []
    oberste = []
    eltern = {}
    for name, rect, opt in f.felder:
        flags = 4 | (2 if opt.get('versteckt') else 0)
        groesse = opt.get('groesse', 9)
        rect_s = '[%g %g %g %g]' % rect
        gemeinsam = '/Type /Annot /Subtype /Widget /Rect %s /F %d /P %d 0 R /MK << /BC [0.4 0.4 0.4] >> /BS << /W 0.6 /S /S >>' % (
            rect_s, flags, page)
        if opt.get('ankreuz'):
            body = ('<< %s /FT /Btn /T %s /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 g) /AP << /N << /Ja %d 0 R /Off %d 0 R >> >> >>'
                    % (gemeinsam, pdf_text(name), an, aus))
            num = pdf.add(body)
            widgets.append(num)
            oberste.append(num)
            continue
        art = '/FT /Tx /DA (/Helv %g Tf 0 g) /V ()' % groesse
        if opt.get('mehrzeilig'):
            art += ' /Ff 4096'
        if '.' in name:
            teil, kind = name.rsplit('.', 1)
            if teil not in eltern:
                eltern[teil] = (pdf.reserve(), [])
                oberste.append(eltern[teil][0])
            eltern_num, kinder = eltern[teil]
            num = pdf.add('<< %s %s /T %s /Parent %d 0 R >>' % (gemeinsam, art, pdf_text(kind), eltern_num))
            kinder.append(num)
        else:
            num = pdf.add('<< %s %s /T %s >>' % (gemeinsam, art, pdf_text(name)))
            oberste.append(num)
        widgets.append(num)
    for teil, (num, kinder) in eltern.items():
        pdf.set(num, '<< /T %s /Kids [%s] >>' % (pdf_text(teil), ' '.join('%d 0 R' % k for k in kinder)))

    pdf.set(page, '<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R '
                  '/Resources << /Font << /Helv %d 0 R /HeBo %d 0 R >> >> /Annots [%s] >>'
            % (pages, A4[0], A4[1], inhalt, helv, hebo, ' '.join('%d 0 R' % w for w in widgets)))
    pdf.set(pages, '<< /Type /Pages /Kids [%d 0 R] /Count 1 >>' % page)
    acroform = ('<< /Fields [%s] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv %d 0 R /HeBo %d 0 R /ZaDb %d 0 R >> >> >>'
                % (' '.join('%d 0 R' % o for o in oberste), helv, hebo, zadb))
    pdf.set(catalog, '<< /Type /Catalog /Pages %d 0 R /AcroForm %s /Lang (de-DE) >>' % (pages, acroform))
    pdf.write(pfad, catalog)


def main():
    ordner = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'vorlagen')
    os.makedirs(ordner, exist_ok=True)
    baue(os.path.join(ordner, 'ZOF-Vorlage.pdf'), 'Änderungsmitteilung - Mehrarbeit',
         'Vergütung von Mehrarbeit zur Sicherung der Unterrichtsversorgung (SdU)', laa=False, aac=False)
    baue(os.path.join(ordner, 'ZOF-LAA-Vorlage.pdf'), 'Änderungsmitteilung - Mehrarbeit',
         'Vergütung von Mehrarbeit - Lehramtsanwärterinnen und Lehramtsanwärter', laa=True, aac=False)
    baue(os.path.join(ordner, 'ZOF-AAC-Vorlage.pdf'), 'Änderungsmitteilung - Mehrarbeit',
         'Mehrarbeit im Landesprogramm „Ankommen und Aufholen nach Corona“ (AAC)', laa=False, aac=True)
    print('3 Vorlagen geschrieben nach', os.path.normpath(ordner))
    return 0


if __name__ == '__main__':
    sys.exit(main())
