// Entries that only the Sweda library has: the status with ST3, the extended error, the port and
// window switches, the item sale with its decimals, the state queries answered as texts and the
// lists in the Sweda layout.
#include "BemaComum.h"
#include "SimTexto.h"
#include "SwedaComum.h"

#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace bema;
using ecfsim::digitos;
using ecfsim::Documento;
using ecfsim::impressora;

namespace {
using ecfsim::est;
QString umOuZero(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

SIMECF_EXPORTA int ECF_RetornoImpressoraMFD(int *ack, int *st1, int *st2, int *st3)
{
    int a = 0, s1 = 0, s2 = 0, s3 = 0;
    const int r = codigo(impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        sweda::status(a, s1, s2, s3);
        return Falha::Nenhuma;
    }));
    if (r == 1) {
        if (ack) *ack = a;
        if (st1) *st1 = s1;
        if (st2) *st2 = s2;
        if (st3) *st3 = s3;
    }
    return r;
}

// The printer's error number of the last command, four digits.
SIMECF_EXPORTA int ECF_RetornaErroExtendido(char *erro)
{
    int a = 0, s1 = 0, s2 = 0, s3 = 0;
    const int r = ECF_RetornoImpressoraMFD(&a, &s1, &s2, &s3);
    if (r == 1)
        escrever(erro, digitos(s3, 4));
    return r;
}

SIMECF_EXPORTA int ECF_LigaDesligaJanelas(const char *, const char *) { return 1; }

// Item sale: quantity type "I" (whole) or "F" (fraction), decimals of the unit price (2 or 3),
// discount type "$" or "%".
SIMECF_EXPORTA int ECF_VendeItem(const char *codigo_, const char *descricao, const char *aliquota,
    const char *tipoQuantidade, const char *quantidade, int casasDecimais, const char *valorUnitario,
    const char *tipoDesconto, const char *desconto)
{
    Q_UNUSED(tipoQuantidade);
    if (casasDecimais != 2 && casasDecimais != 3)
        return codigo(impressora().venderItem({}, {}, {}, {}, {}, {}, {}, {})); // refused as malformed
    QString d = texto(desconto);
    if (texto(tipoDesconto).trimmed() == QLatin1String("%") && !d.trimmed().isEmpty()) {
        qint64 q = 0, p = 0, pct = 0;
        if (ecfsim::lerDecimal(texto(quantidade), 3, q) && ecfsim::lerDecimal(texto(valorUnitario), 3, p)
            && ecfsim::lerDecimal(d, 2, pct))
            d = ecfsim::moeda((ecfsim::arredondarCentavos(q * p, true) * pct + 5000) / 10000);
    }
    return codigo(impressora().venderItem(texto(codigo_), texto(descricao), texto(aliquota), texto(valorUnitario),
                                          texto(quantidade), QString(), d, QStringLiteral("UN")));
}

SIMECF_EXPORTA int ECF_VendeItemTresDecimais(const char *codigo_, const char *descricao, const char *aliquota,
    const char *quantidade, const char *valorUnitario, const char *acrescimoDesconto, const char *valor)
{
    const bool desconto = texto(acrescimoDesconto).trimmed().toUpper() != QLatin1String("A");
    return codigo(impressora().venderItem(texto(codigo_), texto(descricao), texto(aliquota), texto(valorUnitario),
                                          texto(quantidade), desconto ? QString() : texto(valor),
                                          desconto ? texto(valor) : QString(), QStringLiteral("UN")));
}

SIMECF_EXPORTA int ECF_IdentificaConsumidor(const char *nome, const char *endereco, const char *documento)
{
    const QString doc = texto(documento);
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        ecfsim::Estado &e = impressora().estado();
        if (e.aberto != Documento::Cupom)
            return Falha::NaoExecutado;
        e.cupom.cpf = doc.trimmed();
        e.cupom.nome = texto(nome).trimmed();
        e.cupom.endereco = texto(endereco).trimmed();
        return Falha::Nenhuma;
    }));
}

SIMECF_EXPORTA int ECF_StatusCupomFiscal(char *estado)
{
    return consulta([&] { escrever(estado, umOuZero(est().aberto == Documento::Cupom)); });
}

SIMECF_EXPORTA int ECF_VerificaZPendente(char *estado)
{
    return consulta([&] { escrever(estado, umOuZero(impressora().reducaoPendente())); });
}

SIMECF_EXPORTA int ECF_StatusComprovanteNaoFiscalVinculado(char *estado)
{
    return consulta([&] { escrever(estado, umOuZero(est().aberto == Documento::Vinculado)); });
}

SIMECF_EXPORTA int ECF_StatusComprovanteNaoFiscalNaoVinculado(char *estado)
{
    return consulta([&] { escrever(estado, umOuZero(est().aberto == Documento::Recebimento)); });
}

SIMECF_EXPORTA int ECF_AtivaDesativaCorteProximoMFD(int)
{
    return consulta([] {});
}

// The non-fiscal totalisers' names, 19 characters each, separated by commas; a blank name is a
// free slot.
SIMECF_EXPORTA int ECF_VerificaTotalizadoresNaoFiscaisMFD(char *totalizadores)
{
    return consulta([&] {
        QStringList r;
        for (int i = 0; i < ecfsim::kMaxTotalizadores; ++i)
            r << ecfsim::ajustar(est().totalizadores[i], 19);
        escrever(totalizadores, r.join(QLatin1Char(',')).left(599));
    });
}

SIMECF_EXPORTA int ECF_RetornaIndiceComprovanteNaoFiscal(const char *nome, char *indice)
{
    const QString n = texto(nome).trimmed().toUpper();
    int achado = 0;
    const int r = consulta([&] {
        for (int i = 0; i < ecfsim::kMaxTotalizadores && !achado; ++i)
            if (!n.isEmpty() && est().totalizadores[i].trimmed().toUpper() == n)
                achado = i + 1;
        if (achado)
            escrever(indice, digitos(achado, 2));
    });
    return r == 1 && !achado ? -27 : r;
}

SIMECF_EXPORTA int ECF_AbreRelatorioGerencial()
{
    return codigo(impressora().abrirRelatorio(1));
}

// "CF" coupon, "NF" non-fiscal receipt, "CC" bound receipt, "RG" management report, "LX" X
// reading, "RZ" reduction; "  " when nothing was issued.
SIMECF_EXPORTA int ECF_TipoUltimoDocumento(char *tipo)
{
    return consulta([&] {
        const ecfsim::Estado &e = est();
        QString t = QStringLiteral("  ");
        switch (e.aberto) {
        case Documento::Cupom: t = QStringLiteral("CF"); break;
        case Documento::Recebimento: t = QStringLiteral("NF"); break;
        case Documento::Vinculado: t = QStringLiteral("CC"); break;
        case Documento::Gerencial: t = QStringLiteral("RG"); break;
        default:
            if (e.cupom.coo && e.cupom.coo == e.coo)
                t = QStringLiteral("CF");
            break;
        }
        escrever(tipo, t);
    });
}

// ---- legal files ----

extern "C" int ECF_GeraRegistrosCAT52MFDEx(const char *arquivo, const char *data, char *destino);

namespace {
// The maker's folder of legal files: "SWEDA/RFD/..." under the system folder.
QString pastaArquivosLegais()
{
    return QDir(ecfsim::pastaSistema()).filePath(QStringLiteral("SWEDA/RFD/S E F A Z - ArqDigital = [CD] & [Transmitir]"));
}
} // namespace

// The CAT-52 records of one date (ddmmyyyy) into the file named, or, with no name, into the
// maker's legal-file folder under the tax rule's name ("SW", the memory's letter, serial, base-36
// date).
SIMECF_EXPORTA int ECF_GeraRegistrosCAT52MFD(const char *arquivo, const char *data)
{
    QString nome = texto(arquivo).trimmed();
    if (nome.isEmpty()) {
        const QDate dia = QDate::fromString(texto(data).trimmed(), QStringLiteral("ddMMyyyy"));
        if (!dia.isValid())
            return codigo(Falha::Parametro);
        const QString pasta = pastaArquivosLegais();
        QDir().mkpath(pasta);
        nome = QDir(pasta).filePath(ecfsim::nomeCAT52(QStringLiteral("SW"), est().id.letraMF, est().id.serie, dia));
    }
    char nada[8] = {};
    return ECF_GeraRegistrosCAT52MFDEx(nome.toLatin1().constData(), data, nada);
}

// The legal file of the detail memory: the line "MFD;<serial>;<user>" and the detail-memory lines
// of the range (dates "dd/mm/yyyy" or "ddmmyyyy" when they read as dates, else COO numbers), then,
// when a fiscal-memory download is named, its lines.
SIMECF_EXPORTA int ECF_ReproduzirMemoriaFiscalMFD(const char *tipo, const char *inicial, const char *final_,
                                                  const char *destino, const char *arquivoMF)
{
    ecfsim::Impressora &imp = impressora();
    return codigo(imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        if (texto(tipo).trimmed() != QLatin1String("2") || texto(destino).trimmed().isEmpty())
            return Falha::Parametro;
        QDate d1, d2;
        int c1 = 0, c2 = 0;
        const bool porData = imp.lerDataFlexivel(texto(inicial), d1) && imp.lerDataFlexivel(texto(final_), d2)
                             && texto(inicial).trimmed().size() != 7;
        if (!porData && !(ecfsim::lerInteiro(texto(inicial), c1) && ecfsim::lerInteiro(texto(final_), c2)))
            return Falha::Parametro;
        QList<QByteArray> saida{QStringLiteral("MFD;%1;%2").arg(est().id.serie).arg(est().id.usuario).toLatin1()};
        for (const QByteArray &l : ecfsim::lerLinhas(imp.arquivo(QStringLiteral("mfd.txt")))) {
            const QList<QByteArray> p = l.split(';');
            if (p.size() < 4)
                continue;
            const QDate d = QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd"));
            if (porData ? (d >= d1 && d <= d2) : (p[0].toInt() >= c1 && p[0].toInt() <= c2))
                saida << l;
        }
        if (saida.size() == 1)
            return Falha::NaoExecutado; // nothing in the range
        if (!texto(arquivoMF).trimmed().isEmpty()) {
            const QList<QByteArray> mf = ecfsim::lerLinhas(texto(arquivoMF).trimmed());
            if (mf.isEmpty())
                return Falha::NaoExecutado;
            saida << mf;
        }
        return gravarLinhas(texto(destino).trimmed(), saida) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}
