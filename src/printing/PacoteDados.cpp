/*
 * Stores a table of named columns and rows as an XML data packet and reads it back. Gravar settles
 * one kind per column, writes the kinds as metadata and then each row as attributes; Ler collects
 * the fields first and uses their kinds to convert the row attributes. The texto and valor helpers
 * are the two directions of the same conversion, so a date or time format changed in one must
 * change in the other. A null is written as a missing attribute.
 */
#include "printing/PacoteDados.h"

#include "core/ArquivoAtomico.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PacoteDados {

namespace {

// The kind of a column: the first value that is not null decides; a column of nulls is text.
QString tipoDaColuna(const Pacote &p, int c)
{
    for (const auto &l : p.linhas) {
        // A row shorter than the column list counts as null here, so it does not decide the kind.
        if (c >= int(l.size()) || l[size_t(c)].isNull())
            continue;
        const auto &s = l[size_t(c)].storage();
        if (std::holds_alternative<qint64>(s))
            return QStringLiteral("i8");
        if (std::holds_alternative<double>(s))
            return QStringLiteral("r8");
        if (std::holds_alternative<Currency>(s))
            return QStringLiteral("fixed");
        if (std::holds_alternative<QDate>(s))
            return QStringLiteral("date");
        if (std::holds_alternative<QTime>(s))
            return QStringLiteral("time");
        if (std::holds_alternative<QDateTime>(s))
            return QStringLiteral("dateTime");
        return QStringLiteral("string");
    }
    return QStringLiteral("string");
}

// The kind comes from the column, not from the value itself, so that the text agrees with the
// metadata. A date such as 5 March 2024 goes out as 20240305; whole numbers and text take the
// plain string form at the end.
QString texto(const SqlValue &v, const QString &tipo)
{
    if (tipo == QLatin1String("fixed"))
        return v.asCurrency().toString(4);
    if (tipo == QLatin1String("r8"))
        return QString::number(v.asFloat(), 'g', 17);
    if (tipo == QLatin1String("date"))
        return v.asDate().toString(QStringLiteral("yyyyMMdd"));
    if (tipo == QLatin1String("time"))
        return v.asTime().toString(QStringLiteral("HH:mm:ss"));
    if (tipo == QLatin1String("dateTime"))
        return v.asDateTime().toString(QStringLiteral("yyyyMMddTHH:mm:ss"));
    return v.asString();
}

SqlValue valor(const QString &t, const QString &tipo)
{
    // Gravar writes whole numbers as i8 only; the narrower i4 and i2 are accepted as well when
    // reading. A kind not listed in this function is kept as text.
    if (tipo == QLatin1String("i8") || tipo == QLatin1String("i4") || tipo == QLatin1String("i2"))
        return SqlValue(t.toLongLong());
    if (tipo == QLatin1String("fixed") || tipo == QLatin1String("r8"))
        return SqlValue(Currency::fromString(t));
    if (tipo == QLatin1String("date"))
        return SqlValue(QDate::fromString(t, QStringLiteral("yyyyMMdd")));
    if (tipo == QLatin1String("time"))
        return SqlValue(QTime::fromString(t, QStringLiteral("HH:mm:ss")));
    if (tipo == QLatin1String("dateTime"))
        return SqlValue(QDateTime::fromString(t, QStringLiteral("yyyyMMddTHH:mm:ss")));
    return SqlValue(t);
}

} // namespace

bool Gravar(const QString &arquivo, const Pacote &p, QString &erro)
{
    // The kinds are needed before the first row is written, because the metadata precedes the row
    // data.
    QStringList tipos;
    for (int c = 0; c < p.campos.size(); ++c)
        tipos << tipoDaColuna(p, c);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (int c = 0; c < p.campos.size(); ++c) {
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), p.campos[c]);
        w.writeAttribute(QStringLiteral("fieldtype"), tipos[c]);
        // The four decimals declared here match the four that texto writes for this kind.
        if (tipos[c] == QLatin1String("fixed"))
            w.writeAttribute(QStringLiteral("DECIMALS"), QStringLiteral("4"));
    }
    w.writeEndElement(); // FIELDS
    w.writeEndElement(); // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (const auto &l : p.linhas) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        // Both limits are checked because a row may have fewer values than there are columns; the
        // values it lacks are left out just like nulls.
        for (int c = 0; c < p.campos.size() && c < int(l.size()); ++c)
            if (!l[size_t(c)].isNull())
                w.writeAttribute(p.campos[c], texto(l[size_t(c)], tipos[c]));
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    w.writeEndDocument();
    // The document is complete in memory before the file is touched, and the outcome and error
    // text are those of the file writer.
    return gravarArquivoAtomico(arquivo, xml, erro);
}

bool Ler(const QString &arquivo, Pacote &p, QString &erro)
{
    // Emptied first, so a failed open does not leave the caller with the rows of an earlier read.
    p = {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Arquivo: ") + arquivo + QStringLiteral("\nnão encontrado.");
        return false;
    }
    QXmlStreamReader r(&f);
    QStringList tipos;
    bool pacote = false;
    // A parse error also ends this loop, which is why hasError is asked after it.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView nome = r.name();
        if (nome == u"DATAPACKET") {
            pacote = true;
        } else if (nome == u"FIELD") {
            // Names are put in upper case here and again at the row lookup, so their case in the
            // file does not matter. campos and tipos grow together, which keeps one index valid
            // for both.
            p.campos << r.attributes().value(QStringLiteral("attrname")).toString().toUpper();
            tipos << r.attributes().value(QStringLiteral("fieldtype")).toString();
        } else if (nome == u"ROW") {
            // The row gets one default value per field read so far, so the fields must come before
            // the rows. With fields CODIGO and QTDE, a row holding only QTDE fills index 1 and
            // leaves index 0 at its default.
            std::vector<SqlValue> l(size_t(p.campos.size()));
            for (const QXmlStreamAttribute &a : r.attributes()) {
                const int c = int(p.campos.indexOf(a.name().toString().toUpper()));
                // An attribute that matches no field gives -1 and is skipped.
                if (c >= 0)
                    l[size_t(c)] = valor(a.value().toString(), tipos[c]);
            }
            p.linhas.push_back(std::move(l));
        }
    }
    // Well-formed XML without a DATAPACKET element is refused too. Rows read before an error are
    // dropped, so the caller never gets part of a packet.
    if (r.hasError() || !pacote) {
        erro = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é um pacote de dados válido.");
        p = {};
        return false;
    }
    return true;
}

} // namespace PacoteDados
