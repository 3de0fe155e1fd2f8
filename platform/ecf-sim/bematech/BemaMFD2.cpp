// The second Bematech library: the generator of the type-E records of the signed detail-memory
// file. It reads a detail memory downloaded by the printer library ("MFD;<serial>;<user>", then
// "COO;yyyyMMdd;HHmmss;text" lines) and writes the records of the date range: E01 with the
// printer's serial, user, company name and the range, E14 for each fiscal coupon ("#CF" data
// lines) and E15 for each coupon cancelled ("#CFC"). Answers 0 when the file was written,
// 1 when the download cannot be read, 2 for a bad date, 3 when the target cannot be written.
#include "SimExporta.h"

#include <QDate>
#include <QFile>
#include <QString>

namespace {
QString t(const char *c) { return c ? QString::fromLatin1(c).trimmed() : QString(); }

QDate data(const QString &s)
{
    QString d = s;
    d.remove(QLatin1Char('/'));
    return QDate::fromString(d, QStringLiteral("ddMMyyyy"));
}

QByteArray campo(const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' '), true).toLatin1(); }
QByteArray numero(qint64 v, int n) { return QByteArray::number(v).rightJustified(n, '0', true); }
} // namespace

SIMECF_EXPORTA int BemaGeraRegistrosTipoE(const char *cArqMFD, const char *cArqTXT, const char *cDataInicial,
    const char *cDataFinal, const char *cRazao, const char *cEndereco, const char *cPAR1, const char *cCMD,
    const char *cPAR2, const char *cPAR3, const char *cPAR4, const char *cPAR5, const char *cPAR6,
    const char *cPAR7, const char *cPAR8, const char *cPAR9, const char *cPAR10, const char *cPAR11,
    const char *cPAR12, const char *cPAR13, const char *cPAR14)
{
    QFile origem(t(cArqMFD));
    if (!origem.open(QIODevice::ReadOnly))
        return 1;
    QList<QByteArray> linhas = origem.readAll().split('\n');
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    if (linhas.isEmpty() || !linhas.first().startsWith("MFD;"))
        return 1;
    const QDate inicio = data(t(cDataInicial)), fim = data(t(cDataFinal));
    if (!inicio.isValid() || !fim.isValid())
        return 2;
    const QList<QByteArray> cabecalho = linhas.first().split(';');
    const QString serie = QString::fromLatin1(cabecalho.value(1));
    const QByteArray serie20 = campo(serie, 20);

    QList<QByteArray> registros{"E01" + serie20 + numero(cabecalho.value(2).toInt(), 2) + campo(t(cRazao), 40)
                                + campo(t(cEndereco), 40) + inicio.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                                + fim.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                                + (t(cCMD) == QLatin1String("0") ? "MF" : "  ")};
    for (int i = 1; i < linhas.size(); ++i) {
        const QList<QByteArray> p = linhas[i].split(';');
        if (p.size() < 4 || !p[3].startsWith('#'))
            continue;
        const QDate d = QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd"));
        if (d < inicio || d > fim)
            continue;
        if (p[3] == "#CF" && p.size() >= 8)
            registros << "E14" + serie20 + numero(p[4].toInt(), 9) + numero(p[0].toInt(), 9) + p[1]
                             + numero(p[5].toLongLong(), 14) + numero(p[6].toLongLong(), 13)
                             + numero(p[7].toLongLong(), 13) + campo(QString::fromLatin1(p.value(8)), 14);
        else if (p[3] == "#CFC" && p.size() >= 7)
            registros << "E15" + serie20 + numero(p[5].toInt(), 9) + numero(p[4].toInt(), 9) + p[1]
                             + numero(p[6].toLongLong(), 14);
    }
    QFile destino(t(cArqTXT));
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 3;
    for (const QByteArray &r : registros)
        destino.write(r + "\r\n");
    return 0;
}
