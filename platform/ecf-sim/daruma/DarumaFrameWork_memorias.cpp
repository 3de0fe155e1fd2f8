// Detail-memory and fiscal-memory files of the Daruma stand-in: the mirror, the binary downloads,
// the legal reports (fiscal memory, detail memory by COO or by date, CAT-52), the map summary and
// the last reduction's data. Every file goes to the answer folder (START\LocalArquivos).
//
// The downloaded detail memory is "MFD;<serial>;<user>" and the detail-memory lines of the range
// ("COO;yyyyMMdd;HHmmss;text"); the fiscal memory is "MF;<serial>" and one line per reduction.
// The last reduction's data: values separated by ";": 0 movement date ddmmyyyy, 1 final and
// 2 initial grand total in cents, 3 gross sale, 4 cancellations, 5 discounts, 6 to 26 the tax
// rates' totals, 27 CRO, 28 CRZ, 29 first COO, 30 last COO, 31 CCF, 32 GNF.
#include "DarumaComum.h"
#include "SimTexto.h"

#include <QDate>
#include <QFile>
#include <QMap>

using namespace daruma;
using ecfsim::digitos;
using ecfsim::impressora;
using ecfsim::Impressora;
using ecfsim::Reducao;

namespace {

using ecfsim::est;

QDate data(const QString &t)
{
    QDate d;
    return impressora().lerDataFlexivel(t, d) ? d : QDate();
}

// Detail-memory lines of a COO range or a date range; empty when the range cannot be read.
QStringList mfd(bool porCoo, const QString &inicio, const QString &fim, bool &ok)
{
    QDate d1, d2;
    int c1 = 0, c2 = 0;
    ok = porCoo ? ecfsim::lerInteiro(inicio, c1) && ecfsim::lerInteiro(fim, c2)
                : (d1 = data(inicio)).isValid() && (d2 = data(fim)).isValid();
    QStringList l;
    if (!ok)
        return l;
    for (const QByteArray &b : ecfsim::lerLinhas(impressora().arquivo(QStringLiteral("mfd.txt")))) {
        const QList<QByteArray> p = b.split(';');
        if (p.size() < 4)
            continue;
        const QDate d = QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd"));
        if (porCoo ? (p[0].toInt() >= c1 && p[0].toInt() <= c2) : (d >= d1 && d <= d2))
            l << QString::fromLatin1(b);
    }
    return l;
}

QStringList memoriaFiscal()
{
    QStringList l{QStringLiteral("MF;") + est().id.serie};
    for (const Reducao &z : est().memoriaFiscal)
        l << QStringLiteral("Z;%1;%2;%3;%4;%5;%6").arg(digitos(z.crz, 4), digitos(z.cro, 4), digitos(z.coo, 6),
                                                      z.movimento.toString(QStringLiteral("yyyyMMdd")),
                                                      QString::number(z.gt), QString::number(z.totais.vendaBruta));
    return l;
}

// Runs a query that writes a file: -8 when the file cannot be written, -106 when the range holds
// no movement.
int arquivo(const std::function<int()> &corpo)
{
    int r = 1;
    const int c = codigo(impressora().executar(Impressora::Tipo::Consulta, [&] {
        r = corpo();
        return r == -2 ? Falha::Parametro : Falha::Nenhuma;
    }));
    return c == 1 ? r : c;
}

int gravar(const QString &nome, const QStringList &linhas)
{
    return gravarArquivo(nome, linhas) ? 1 : -8;
}

// The CAT-52 file of a day as the tax rule names it: "DR", the fiscal memory's letter, the
// serial's last five characters, then day, month and year (two digits) as base-36 digits.
QString nomeCAT52(const QDate &dia)
{
    const auto digito = [](int n) { return QChar(n < 10 ? char('0' + n) : char('A' + n - 10)); };
    const QString letra = est().id.letraMF.trimmed().isEmpty() ? QStringLiteral("A") : est().id.letraMF.trimmed().left(1);
    return QStringLiteral("DR") + letra + est().id.serie.right(5) + QLatin1Char('.') + digito(dia.day())
         + digito(dia.month()) + digito(dia.year() % 100);
}

QString reducaoZ(const Reducao &z)
{
    const ecfsim::Totais &t = z.totais;
    QStringList v{z.movimento.toString(QStringLiteral("ddMMyyyy")), digitos(z.gt, 18), digitos(z.gt - t.vendaBruta, 18),
                  digitos(t.vendaBruta, 14), digitos(t.cancelIcms + t.cancelIss, 14), digitos(t.descIcms + t.descIss, 14)};
    for (int i = 0; i < 21; ++i)
        v << digitos(t.porAliquota.value(i), 14);
    v << digitos(z.cro, 4) << digitos(z.crz, 4) << digitos(t.cooInicial, 6) << digitos(z.coo, 6) << digitos(z.ccf, 6)
      << digitos(z.gnf, 6);
    return v.join(QLatin1Char(';'));
}

} // namespace

// Kind "2": COO (six digits), otherwise dates ddmmyy: "Espelho_MFD.txt".
SIMECF_EXPORTA int rGerarEspelhoMFD_ECF_Daruma(const char *pszTipo, const char *pszInicial, const char *pszFinal)
{
    return arquivo([&] {
        bool ok = false;
        const QStringList l = mfd(texto(pszTipo).trimmed() == QLatin1String("2"), texto(pszInicial), texto(pszFinal), ok);
        if (!ok)
            return -2;
        if (l.isEmpty())
            return -106;
        QStringList espelho{QStringLiteral("ESPELHO MFD"), QStringLiteral("ECF-IF FAB: ") + est().id.serie};
        for (const QString &s : l)
            if (!s.section(QLatin1Char(';'), 3).startsWith(QLatin1Char('#')))
                espelho << s.section(QLatin1Char(';'), 0, 0) + QLatin1Char(' ') + s.section(QLatin1Char(';'), 3);
        return gravar(QStringLiteral("Espelho_MFD.txt"), espelho);
    });
}

// "MF": "DARUMA.MF"; "MFD": "ATO_MFD_COO.TXT" or "ATO_MFD_DATA.TXT" (kind "COO" or "DATAM");
// "NFPTDM": the CAT-52 files, one per movement day of the range (kinds DATAM, COO, CRZ).
SIMECF_EXPORTA int rGerarRelatorio_ECF_Daruma(const char *szRelatorio, const char *szTipo, const char *szInicial,
                                              const char *szFinal)
{
    return arquivo([&] {
        const QString rel = texto(szRelatorio).trimmed().toUpper(), tipo = texto(szTipo).trimmed().toUpper();
        if (tipo != QLatin1String("COO") && tipo != QLatin1String("DATAM") && tipo != QLatin1String("CRZ"))
            return -2;
        if (rel == QLatin1String("MF"))
            return gravar(QStringLiteral("DARUMA.MF"), memoriaFiscal());
        if (rel == QLatin1String("MFD")) {
            bool ok = false;
            const QStringList l = mfd(tipo == QLatin1String("COO"), texto(szInicial), texto(szFinal), ok);
            if (!ok || tipo == QLatin1String("CRZ"))
                return -2;
            if (l.isEmpty())
                return -106;
            return gravar(tipo == QLatin1String("COO") ? QStringLiteral("ATO_MFD_COO.TXT") : QStringLiteral("ATO_MFD_DATA.TXT"),
                          QStringList{QStringLiteral("MFD;%1;%2").arg(est().id.serie).arg(est().id.usuario)} + l);
        }
        if (rel == QLatin1String("NFPTDM")) {
            // one file per movement day of the range; a range without movement writes nothing
            QMap<QDate, QList<const Reducao *>> porDia;
            for (const Reducao &z : est().memoriaFiscal) {
                const bool dentro = tipo == QLatin1String("DATAM")
                    ? z.movimento >= data(texto(szInicial)) && z.movimento <= data(texto(szFinal))
                    : tipo == QLatin1String("CRZ") ? z.crz >= texto(szInicial).toInt() && z.crz <= texto(szFinal).toInt()
                                                   : z.coo >= texto(szInicial).toInt() && z.totais.cooInicial <= texto(szFinal).toInt();
                if (dentro)
                    porDia[z.movimento] << &z;
            }
            for (auto it = porDia.cbegin(); it != porDia.cend(); ++it) {
                QStringList l{QStringLiteral("E01%1ECF-IF DARUMA").arg(ecfsim::ajustar(est().id.serie, 20))};
                for (const Reducao *z : it.value())
                    l << QStringLiteral("E12%1%2%3%4%5").arg(ecfsim::ajustar(est().id.serie, 20), digitos(z->crz, 6),
                                                             digitos(z->coo, 9), z->movimento.toString(QStringLiteral("yyyyMMdd")),
                                                             digitos(z->totais.vendaBruta, 14));
                const int r = gravar(nomeCAT52(it.key()), l);
                if (r != 1)
                    return r;
            }
            return 1;
        }
        return -2;
    });
}

SIMECF_EXPORTA int rEfetuarDownloadMFD_ECF_Daruma(const char *pszTipo, const char *pszInicial, const char *pszFinal,
                                                  const char *pszNomeArquivo)
{
    return arquivo([&] {
        const QString tipo = texto(pszTipo).trimmed().toUpper(), nome = texto(pszNomeArquivo).trimmed();
        if ((tipo != QLatin1String("COO") && tipo != QLatin1String("DATAM")) || nome.isEmpty())
            return -2;
        bool ok = false;
        const QStringList l = mfd(tipo == QLatin1String("COO"), texto(pszInicial), texto(pszFinal), ok);
        if (!ok)
            return -2;
        return gravar(nome, QStringList{QStringLiteral("MFD;%1;%2").arg(est().id.serie).arg(est().id.usuario)} + l);
    });
}

SIMECF_EXPORTA int rEfetuarDownloadMF_ECF_Daruma(const char *pszNomeArquivo)
{
    return arquivo([&] {
        const QString nome = texto(pszNomeArquivo).trimmed();
        return nome.isEmpty() ? -2 : gravar(nome, memoriaFiscal());
    });
}

// The last reduction's summary in "MAPA_RESUMO.txt"; refused when no reduction was made.
SIMECF_EXPORTA int rGerarMapaResumo_ECF_Daruma()
{
    const Reducao *z = nullptr;
    const int r = arquivo([&] {
        z = impressora().ultimaReducao();
        if (!z)
            return 1;
        const ecfsim::Totais &t = z->totais;
        return gravar(QStringLiteral("MAPA_RESUMO.txt"),
                      {QStringLiteral("MAPA RESUMO"),
                       QStringLiteral("DATA DO MOVIMENTO: %1").arg(z->movimento.toString(QStringLiteral("dd/MM/yyyy"))),
                       QStringLiteral("CRZ: %1").arg(digitos(z->crz, 4)),
                       QStringLiteral("COO INICIAL: %1").arg(digitos(t.cooInicial, 6)),
                       QStringLiteral("COO FINAL: %1").arg(digitos(z->coo, 6)),
                       QStringLiteral("VENDA BRUTA: %1").arg(ecfsim::moeda(t.vendaBruta)),
                       QStringLiteral("GRANDE TOTAL: %1").arg(ecfsim::moeda(z->gt))});
    });
    return r == 1 && !z ? codigo(impressora().executar(Impressora::Tipo::Consulta, [] { return Falha::NaoExecutado; })) : r;
}

SIMECF_EXPORTA int rRetornarDadosReducaoZ_ECF_Daruma(char *pszRetorno)
{
    const Reducao *z = nullptr;
    const int r = consulta([&] {
        z = impressora().ultimaReducao();
        if (z)
            escrever(pszRetorno, reducaoZ(*z).left(1208));
    });
    return r == 1 && !z ? codigo(impressora().executar(Impressora::Tipo::Consulta, [] { return Falha::NaoExecutado; })) : r;
}
