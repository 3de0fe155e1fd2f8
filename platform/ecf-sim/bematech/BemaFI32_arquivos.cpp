// Fiscal-memory readings, detail-memory downloads and legal files of the Bematech stand-in.
//
// The downloaded detail memory is a text file: the line "MFD;<serial>;<user>" and then the
// detail-memory lines of the range, each "COO;yyyyMMdd;HHmmss;text" (a text starting with "#" is
// a data record, not printed). Its mirror (FormatoDadosMFD) has six heading lines, one line per
// printed line from the seventh ("dd/MM/yyyy HH:mm:ss COO:nnnnnn text"), the line "ULTIMO
// DOCUMENTO:" with the last date from column 20, and a closing line.
#include "BemaComum.h"
#include "SimTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace bema;
using ecfsim::digitos;
using ecfsim::impressora;
using ecfsim::Impressora;

namespace {

// All the reading entry points below end here. porData tells whether the two limits are dates or
// reduction numbers, and serial whether the lines are collected into the answer file; otherwise
// the printer gets no list to fill.
int leitura(bool porData, const char *inicio, const char *fim, bool completa, bool serial)
{
    if (!serial)
        return codigo(impressora().leituraMemoriaFiscal(porData, texto(inicio), texto(fim), completa, nullptr));
    QStringList linhas;
    const Falha f = impressora().leituraMemoriaFiscal(porData, texto(inicio), texto(fim), completa, &linhas);
    // The answer file is written only after a successful reading, so a refused one leaves the
    // previous file as it was. A file that cannot be written turns the success into -27.
    if (f == Falha::Nenhuma && !gravarRetorno(arquivoLeituraSerial(), linhas))
        return codigo(Falha::NaoExecutado);
    return codigo(f);
}

// Only "c" or "C", with blanks around it allowed, means complete; any other text, even an empty
// one, gives the simplified reading.
bool completa(const char *flag)
{
    return texto(flag).trimmed().compare(QLatin1String("c"), Qt::CaseInsensitive) == 0;
}

// Range of a download: kind "1" dates (ddMMyy, ddMMyyyy, with or without slashes), "2" COO.
bool noIntervalo(const QByteArray &linha, const QString &tipo, const QDate &d1, const QDate &d2, int c1, int c2)
{
    // Lines with fewer than four fields are left out. A semicolon inside the text only adds fields
    // at the end, so the COO, date and time keep their places.
    const QList<QByteArray> p = linha.split(';');
    if (p.size() < 4)
        return false;
    // Both ends belong to the range: from 100 to 200, COO 100 and COO 200 are taken.
    if (tipo == QLatin1String("2")) {
        const int coo = p[0].toInt();
        return coo >= c1 && coo <= c2;
    }
    // A date that cannot be read gives an invalid QDate, which sorts before the valid ones and so
    // fails the lower limit.
    const QDate d = QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd"));
    return d >= d1 && d <= d2;
}

} // namespace

// The Elgin library's readings take the kind ("c" complete, "s" simplified) as a third text.
#ifdef SIMECF_PREFIXO_ELGIN
#define SIMECF_TIPO_LEITURA , const char *tipo
// Works only inside a function whose parameters end with SIMECF_TIPO_LEITURA, since it names the
// parameter declared there. That macro brings its own comma, which is why the signatures below
// have none before it.
#define SIMECF_COMPLETA completa(tipo)
#else
#define SIMECF_TIPO_LEITURA
// Without the third text there is nothing to choose by, so the plain readings are always complete.
#define SIMECF_COMPLETA true
#endif

SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalData)(const char *dataInicial, const char *dataFinal SIMECF_TIPO_LEITURA)
{ return leitura(true, dataInicial, dataFinal, SIMECF_COMPLETA, false); }

SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalReducao)(const char *reducaoInicial, const char *reducaoFinal SIMECF_TIPO_LEITURA)
{ return leitura(false, reducaoInicial, reducaoFinal, SIMECF_COMPLETA, false); }

// Same reading as the one by date above, but the last argument sends its lines to the answer file.
SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalSerialData)(const char *dataInicial, const char *dataFinal SIMECF_TIPO_LEITURA)
{ return leitura(true, dataInicial, dataFinal, SIMECF_COMPLETA, true); }

SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalSerialReducao)(const char *reducaoInicial, const char *reducaoFinal SIMECF_TIPO_LEITURA)
{ return leitura(false, reducaoInicial, reducaoFinal, SIMECF_COMPLETA, true); }

// FlagLeitura: "c" complete, "s" simplified.
SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalDataMFD)(const char *dataInicial, const char *dataFinal, const char *flag)
{ return leitura(true, dataInicial, dataFinal, completa(flag), false); }

// The MFD forms take the flag in each of the libraries, so completeness is decided per call here
// and not when the library is built.
SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalReducaoMFD)(const char *reducaoInicial, const char *reducaoFinal, const char *flag)
{ return leitura(false, reducaoInicial, reducaoFinal, completa(flag), false); }

SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalSerialDataMFD)(const char *dataInicial, const char *dataFinal, const char *flag)
{ return leitura(true, dataInicial, dataFinal, completa(flag), true); }

SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraMemoriaFiscalSerialReducaoMFD)(const char *reducaoInicial, const char *reducaoFinal, const char *flag)
{ return leitura(false, reducaoInicial, reducaoFinal, completa(flag), true); }

// Copies the lines of the range from the simulator's mfd.txt to the caller's file, behind a
// heading line. FormatoDadosMFD later takes that file as its source and recognises it by the
// heading.
SIMECF_EXPORTA int SIMECF_ENTRADA(DownloadMFD)(const char *arquivo, const char *tipoDownload, const char *parametroInicial,
                                           const char *parametroFinal, const char *usuarioEcf)
{
    Impressora &imp = impressora();
    return codigo(imp.executar(Impressora::Tipo::Consulta, [&] {
        const QString tipo = texto(tipoDownload).trimmed();
        QDate d1, d2;
        int c1 = 0, c2 = 0;
        // Both limits must be readable for the kind given; a kind other than "1" or "2" leaves ok
        // false and is refused as an invalid parameter. Only one pair of limits is filled, and
        // noIntervalo reads just the pair that belongs to the kind.
        const bool ok = tipo == QLatin1String("1")
            ? imp.lerDataFlexivel(texto(parametroInicial), d1) && imp.lerDataFlexivel(texto(parametroFinal), d2)
            : tipo == QLatin1String("2") && ecfsim::lerInteiro(texto(parametroInicial), c1)
                  && ecfsim::lerInteiro(texto(parametroFinal), c2);
        if (!ok || texto(arquivo).trimmed().isEmpty())
            return Falha::Parametro;
        // Both values are passed to one arg call, so a percent sign in the serial or user text is
        // not taken for a placeholder.
        QList<QByteArray> saida{QStringLiteral("MFD;%1;%2").arg(imp.estado().id.serie, texto(usuarioEcf).trimmed()).toLatin1()};
        for (const QByteArray &l : ecfsim::lerLinhas(imp.arquivo(QStringLiteral("mfd.txt"))))
            if (noIntervalo(l, tipo, d1, d2, c1, c2))
                saida << l;
        // The heading is always there, so a size of 1 means that no line matched. Returning here
        // leaves an existing target file untouched.
        if (saida.size() == 1)
            return Falha::NaoExecutado; // nothing in the range
        return gravarLinhas(texto(arquivo), saida) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}

// The fiscal memory: "MF;<serial>" and one line per reduction
// "Z;CRZ;CRO;COO;movement yyyyMMdd;issue yyyyMMddHHmmss;GT;gross sale".
SIMECF_EXPORTA int SIMECF_ENTRADA(DownloadMF)(const char *arquivo)
{
    Impressora &imp = impressora();
    return codigo(imp.executar(Impressora::Tipo::Consulta, [&] {
        if (texto(arquivo).trimmed().isEmpty())
            return Falha::Parametro;
        // The heading alone is a valid result: a fiscal memory with no reductions still produces a
        // file, unlike an empty range in DownloadMFD.
        QList<QByteArray> saida{("MF;" + imp.estado().id.serie).toLatin1()};
        // The counters have fixed widths of 4, 4 and 6, while the two amounts are written as plain
        // integers without padding. A reader must therefore split on the semicolons and not count
        // columns.
        for (const ecfsim::Reducao &z : imp.estado().memoriaFiscal)
            saida << QStringLiteral("Z;%1;%2;%3;%4;%5;%6;%7").arg(digitos(z.crz, 4), digitos(z.cro, 4), digitos(z.coo, 6),
                         z.movimento.toString(QStringLiteral("yyyyMMdd")), z.emissao.toString(QStringLiteral("yyyyMMddHHmmss")),
                         QString::number(z.gt), QString::number(z.totais.vendaBruta)).toLatin1();
        return gravarLinhas(texto(arquivo), saida) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}

// Builds the mirror from a file made by DownloadMFD. The kind and limits given here only fill the
// PERIODO heading; they select nothing, so the range is the one used for the download.
SIMECF_EXPORTA int SIMECF_ENTRADA(FormatoDadosMFD)(const char *arquivoOrigem, const char *arquivoDestino,
    const char *tipoFormato, const char *tipoDownload, const char *parametroInicial, const char *parametroFinal,
    const char *usuarioEcf)
{
    Impressora &imp = impressora();
    return codigo(imp.executar(Impressora::Tipo::Consulta, [&] {
        const QList<QByteArray> origem = ecfsim::lerLinhas(texto(arquivoOrigem));
        // A source with no lines or with another heading is refused as not executed, and so is a
        // blank target name; neither counts as an invalid parameter here.
        if (origem.isEmpty() || !origem.first().startsWith("MFD;") || texto(arquivoDestino).trimmed().isEmpty())
            return Falha::NaoExecutado;
        const ecfsim::Identidade &id = imp.estado().id;
        // Exactly six entries, because the printed lines are expected from the seventh on; one
        // more or less would shift the whole mirror.
        QList<QByteArray> espelho{"ESPELHO DA MEMORIA DE FITA-DETALHE",
            ("ECF-IF FAB: " + id.serie).toLatin1(),
            QStringLiteral("CNPJ: %1 IE: %2").arg(id.cnpj, id.ie).toLatin1(),
            QStringLiteral("USUARIO: %1").arg(texto(usuarioEcf).trimmed()).toLatin1(),
            QStringLiteral("PERIODO: %1 %2 A %3").arg(texto(tipoDownload).trimmed() == QLatin1String("2")
                                                          ? QStringLiteral("COO") : QStringLiteral("DATA"),
                                                      texto(parametroInicial).trimmed(), texto(parametroFinal).trimmed()).toLatin1(),
            QByteArray(48, '-')};
        QString ultima;
        // Starts at 1 to pass over the "MFD;" heading.
        for (int i = 1; i < origem.size(); ++i) {
            const QList<QByteArray> p = origem[i].split(';');
            if (p.size() < 4 || p[3].startsWith('#'))
                continue;
            const QDateTime t = QDateTime::fromString(QString::fromLatin1(p[1] + p[2]), QStringLiteral("yyyyMMddHHmmss"));
            // Overwritten for each printed line, so after the loop it holds the last one, for
            // example "05/01/2024 10:30:00 COO:000123", for the closing lines.
            ultima = t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" COO:") + QString::fromLatin1(p[0]);
            // The text is cut from the original line and not taken from p[3], so that semicolons
            // inside it survive. For "000123;20240105;103000;A;B" the cut is at 6 + 8 + 6 + 3 =
            // 23, which leaves "A;B".
            espelho << (ultima.toLatin1() + ' ' + origem[i].mid(p[0].size() + p[1].size() + p[2].size() + 3));
        }
        // Still empty when the source held only data records or short lines; no mirror is written
        // then.
        if (ultima.isEmpty())
            return Falha::NaoExecutado;
        // "ULTIMO DOCUMENTO:" has 17 characters and the two blanks make 19, which puts the date at
        // column 20. Changing the label or the blanks moves it.
        espelho << ("ULTIMO DOCUMENTO:  " + ultima).toLatin1() << "FIM DO ESPELHO";
        return gravarLinhas(texto(arquivoDestino), espelho) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}

// CAT-52 records of one movement date (dd/MM/yyyy): the identification of the printer (E01),
// its owner (E02), the reduction of that date (E12) and its coupons (E14). `arquivo` is the file,
// or a folder where it is named "<serial>_<ddMMyyyy>.TXT"; with no file the library writes it in
// its answer folder under the tax rule's name ("BE", the memory's letter, serial, base-36 date).
SIMECF_EXPORTA int SIMECF_ENTRADA(GeraRegistrosCAT52MFDEx)(const char *arquivo, const char *data, char *destino)
{
    // Everything is gathered before the file is written, so a bad date or a day without a
    // reduction leaves no file behind.
    Impressora &imp = impressora();
    return codigo(imp.executar(Impressora::Tipo::Consulta, [&] {
        QDate dia;
        if (!imp.lerDataFlexivel(texto(data), dia))
            return Falha::Parametro;
        const ecfsim::Estado &e = imp.estado();
        const ecfsim::Reducao *z = nullptr;
        // The loop does not stop at a match, so when several reductions share the movement date
        // the last one in the list is used. The pointer refers to the printer's own list and must
        // not outlive a change to it.
        for (const ecfsim::Reducao &r : e.memoriaFiscal)
            if (r.movimento == dia)
                z = &r;
        if (!z)
            return Falha::NaoExecutado;
        // Three cases: a blank name goes to the answer folder, a folder gets a file name added,
        // anything else is used as given. A folder that does not exist yet is recognised only by a
        // slash at its end.
        QString nome = texto(arquivo).trimmed();
        if (nome.isEmpty()) {
            // The answer folder may not exist yet, so it is made before the file name is built.
            QDir().mkpath(pastaRetorno());
            nome = QDir(pastaRetorno()).filePath(ecfsim::nomeCAT52(QStringLiteral("BE"), e.id.letraMF, e.id.serie, dia));
        } else if (QFileInfo(nome).isDir() || nome.endsWith(QLatin1Char('/')))
            nome = QDir(nome).filePath(QStringLiteral("%1_%2.TXT").arg(e.id.serie, dia.toString(QStringLiteral("ddMMyyyy"))));
        // The records have no separators, so the widths given here are the format itself: changing
        // one moves every field after it.
        QList<QByteArray> l{QStringLiteral("E01%1%2%3").arg(ecfsim::ajustar(e.id.serie, 20), QStringLiteral("ECF-IF"),
                                                            ecfsim::ajustar(QStringLiteral("BEMATECH"), 20)).toLatin1(),
                            QStringLiteral("E02%1%2%3").arg(ecfsim::ajustar(e.id.serie, 20), ecfsim::ajustar(e.id.cnpj, 18),
                                                            ecfsim::ajustar(e.id.razao, 40)).toLatin1(),
                            QStringLiteral("E12%1%2%3%4%5").arg(ecfsim::ajustar(e.id.serie, 20), digitos(z->crz, 6),
                                                                digitos(z->coo, 9), dia.toString(QStringLiteral("yyyyMMdd")),
                                                                digitos(z->totais.vendaBruta, 14)).toLatin1()};
        // Coupons come from the "#CF" data records, which the mirror leaves out. A line
        // "000123;20240105;103000;#CF;45;1990" gives 45 and 123 at width 9, the date as it stands,
        // and 1990 at width 14.
        for (const QByteArray &linha : ecfsim::lerLinhas(imp.arquivo(QStringLiteral("mfd.txt")))) {
            const QList<QByteArray> p = linha.split(';');
            if (p.size() >= 6 && p[3] == "#CF" && QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd")) == dia)
                l << QStringLiteral("E14%1%2%3%4%5").arg(ecfsim::ajustar(e.id.serie, 20), digitos(p[4].toInt(), 9),
                                                         digitos(p[0].toInt(), 9), QString::fromLatin1(p[1]),
                                                         digitos(p[5].toLongLong(), 14)).toLatin1();
        }
        return gravarLinhas(nome, l) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}

// SINTEGRA records of the month's reductions: 10 and 11 with the given identification, then a
// 60M per reduction and a 60A per totaliser (126 columns each).
SIMECF_EXPORTA int SIMECF_ENTRADA(RelatorioSintegraMFD)(int relatorios, const char *arquivo, const char *mes,
    const char *ano, const char *razaoSocial, const char *endereco, const char *numero, const char *complemento,
    const char *bairro, const char *cidade, const char *cep, const char *telefone, const char *fax, const char *contato)
{
    Impressora &imp = impressora();
    return codigo(imp.executar(Impressora::Tipo::Consulta, [&] {
        int m = 0, a = 0;
        // The month must be 1 to 12 and the year any whole number. A year with two digits is
        // accepted but matches no reduction, since it is compared with the full year of the
        // movement date.
        if (!ecfsim::lerInteiro(texto(mes), m) || !ecfsim::lerInteiro(texto(ano), a) || m < 1 || m > 12
            || texto(arquivo).trimmed().isEmpty())
            return Falha::Parametro;
        const ecfsim::Estado &e = imp.estado();
        const auto col = [](const QString &s, int n) { return ecfsim::ajustar(s, n); };
        // The CNPJ and IE come from the printer's state, the rest from the caller. Record 10 adds
        // up to 107 columns and is padded with blanks to 126; record 11 fills the 126 by itself.
        QList<QByteArray> l{(QStringLiteral("10") + col(e.id.cnpj, 14) + col(e.id.ie, 14) + col(texto(razaoSocial), 35)
                             + col(texto(cidade), 30) + col(QString(), 2) + col(texto(fax), 10)).leftJustified(126).toLatin1(),
                            (QStringLiteral("11") + col(texto(endereco), 34) + col(texto(numero), 5) + col(texto(complemento), 22)
                             + col(texto(bairro), 15) + col(texto(cep), 8) + col(texto(contato), 28) + col(texto(telefone), 12))
                                .leftJustified(126).toLatin1()};
        for (const ecfsim::Reducao &z : e.memoriaFiscal) {
            // Other months are passed over. A month with no reductions is not an error: the file
            // then holds records 10 and 11 alone.
            if (z.movimento.month() != m || z.movimento.year() != a)
                continue;
            const QString data = z.movimento.toString(QStringLiteral("yyyyMMdd"));
            // The fields take 89 columns and the padding brings them to 126. The 60M has to come
            // before the 60A records of the same reduction, which the code below adds.
            l << (QStringLiteral("60M") + data + col(e.id.serie, 20) + digitos(e.id.ecf, 3) + QStringLiteral("2D")
                  + digitos(z.totais.cooInicial, 6) + digitos(z.coo, 6) + digitos(z.crz, 6) + digitos(z.cro, 3)
                  + digitos(z.totais.vendaBruta, 16) + digitos(z.gt, 16)).leftJustified(126).toLatin1();
            // Holds data and z by reference, so it is valid only within this pass of the loop. Its
            // fields take 47 columns before the padding.
            const auto a60 = [&](const QString &st, qint64 v) {
                l << (QStringLiteral("60A") + data + col(e.id.serie, 20) + col(st, 4) + digitos(v, 12)).leftJustified(126).toLatin1();
            };
            // The two lists run in parallel: porAliquota must have a total at each index of
            // aliquotas. A rate marked iss is labelled "ISS" whatever its value, so two such rates
            // give two records with the same label.
            for (int i = 0; i < z.aliquotas.size(); ++i)
                a60(z.aliquotas[i].iss ? QStringLiteral("ISS") : digitos(z.aliquotas[i].valor, 4), z.totais.porAliquota[i]);
            // These five records are written even when their totals are zero, so a reduction with
            // three rates gives 3 + 5 = 8 records of type 60A.
            a60(QStringLiteral("F"), z.totais.substituicao);
            a60(QStringLiteral("I"), z.totais.isencao);
            a60(QStringLiteral("N"), z.totais.naoIncidencia);
            // Cancellations, and likewise the discounts below, are not kept apart by tax: the ICMS
            // and ISS amounts are added into one record.
            a60(QStringLiteral("CANC"), z.totais.cancelIcms + z.totais.cancelIss);
            a60(QStringLiteral("DESC"), z.totais.descIcms + z.totais.descIss);
        }
        // Written in one go after all reductions are gathered; a file that cannot be written
        // answers -27.
        return gravarLinhas(texto(arquivo), l) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}
