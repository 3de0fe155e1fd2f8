// Entries only the Elgin library has: its status query, the item sale with its own argument
// order, the indicators, the totaliser and report name lists, the binary memory download and the
// legal file generated from it.
#include "BemaComum.h"
#include "ElginComum.h"
#include "SimTexto.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>

using namespace bema;
using ecfsim::Documento;
using ecfsim::digitos;
using ecfsim::impressora;

namespace {
using ecfsim::est;
} // namespace

// The status bytes of the last command (the command files' status entry under the Elgin name);
// answers 1, or 0 when the printer does not answer.
SIMECF_EXPORTA int Elgin_RetornoImpressora(int *ack, int *st1, int *st2);
SIMECF_EXPORTA int Elgin_VerificaEstadoImpressora(int *ack, int *st1, int *st2)
{
    return Elgin_RetornoImpressora(ack, st1, st2);
}

// The item: unit before the quantity, the decimals of the price as a number, the discount as
// "%" or "$" and its value.
SIMECF_EXPORTA int Elgin_VendeItem(const char *codigo_, const char *descricao, const char *aliquota,
    const char *unidade, const char *quantidade, int casasDecimais, const char *valorUnitario,
    const char *tipoDesconto, const char *desconto)
{
    if (casasDecimais != 2 && casasDecimais != 3)
        return codigo(Falha::Parametro);
    QString d = texto(desconto).trimmed();
    qint64 v = 0;
    if (d.isEmpty() || (ecfsim::lerDecimal(d, 2, v) && v == 0))
        d.clear();
    else if (texto(tipoDesconto).trimmed() == QLatin1String("%")) {
        qint64 q = 0, p = 0;
        if (!ecfsim::lerDecimal(texto(quantidade), 3, q) || !ecfsim::lerDecimal(texto(valorUnitario), 3, p))
            return codigo(Falha::Parametro);
        d = ecfsim::moeda((ecfsim::arredondarCentavos(q * p, true) * v + 5000) / 10000);
    }
    return codigo(impressora().venderItem(texto(codigo_), texto(descricao), texto(aliquota), texto(valorUnitario),
                                          texto(quantidade), QString(), d, texto(unidade)));
}

SIMECF_EXPORTA int Elgin_IdentificaConsumidor(const char *documento, const char *nome, const char *endereco)
{
    return codigo(impressora().identificarConsumidor(texto(documento), texto(nome), texto(endereco), true));
}

// Indicators: bit 6 the fiscal day is open, bit 7 a Z reduction is pending.
SIMECF_EXPORTA int Elgin_LeIndicadores(int *flags)
{
    return consulta([&] {
        int f = 0;
        if (est().movimento.isValid() && !impressora().reducaoPendente())
            f |= 64;
        if (impressora().reducaoPendente())
            f |= 128;
        if (flags)
            *flags = f;
    });
}

SIMECF_EXPORTA int Elgin_VerificaZPendente(int *flag)
{
    return consulta([&] {
        if (flag)
            *flag = impressora().reducaoPendente() ? 1 : 0;
    });
}

SIMECF_EXPORTA int Elgin_AbreRelatorioGerencial()
{
    return codigo(impressora().abrirRelatorio(1));
}

// The name of management report 1..19 (30 characters).
SIMECF_EXPORTA int Elgin_LeNomeRelatorioGerencial(const char *indice, char *nome)
{
    int i = 0;
    if (!ecfsim::lerInteiro(texto(indice), i) || i < 1 || i > 19)
        return codigo(Falha::Parametro);
    return consulta([&] { escrever(nome, ecfsim::ajustar(est().relatorios[i - 1], 30)); });
}

// The nine non-fiscal totalisers, 19 characters each, separated by commas (179 characters).
SIMECF_EXPORTA int Elgin_VerificaTotalizadoresNaoFiscais(char *totalizadores)
{
    return consulta([&] {
        QStringList r;
        for (int i = 0; i < 9; ++i)
            r << ecfsim::ajustar(est().totalizadores[i], 19);
        escrever(totalizadores, r.join(QLatin1Char(',')));
    });
}

// The printer's memories copied into one binary file: the state file of this printer (its fiscal
// memory) followed by its detail memory. The serial number must be the printer's.
SIMECF_EXPORTA int Elgin_LeMemoriasBinario(const char *arquivo, const char *serie, bool)
{
    const QString destino = texto(arquivo);
    if (destino.trimmed().isEmpty())
        return codigo(Falha::Parametro);
    QByteArray dados;
    const int r = consulta([&] {
        if (texto(serie).trimmed() != est().id.serie.trimmed())
            return;
        QFile e(impressora().arquivo(QStringLiteral("estado.json")));
        QFile m(impressora().arquivo(QStringLiteral("mfd.txt")));
        dados = "MFD;" + est().id.serie.toLatin1() + "\n";
        if (e.open(QIODevice::ReadOnly))
            dados += e.readAll();
        if (m.open(QIODevice::ReadOnly))
            dados += m.readAll();
    });
    if (r != 1)
        return r;
    if (dados.isEmpty())
        return codigo(Falha::Parametro);
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        return codigo(Falha::NaoExecutado);
    return 1;
}

// The legal file of a range read from a binary download: a heading naming the printer, the range
// and the kind, then the detail-memory lines of the download. The kind "TDM" (CAT-52) writes one
// file a day with movement instead, beside `destino`, under the tax rule's name ("EL", the
// memory's letter, serial, base-36 date).
SIMECF_EXPORTA int Elgin_GeraArquivoATO17Binario(const char *origem, const char *destino, const char *inicio,
    const char *fim, const char *tipoPeriodo, const char *usuario, const char *tipoLeitura)
{
    QFile o(texto(origem));
    if (!o.open(QIODevice::ReadOnly) || texto(destino).trimmed().isEmpty())
        return codigo(Falha::Parametro);
    const QList<QByteArray> linhas = o.readAll().split('\n');
    if (linhas.isEmpty() || !linhas.first().startsWith("MFD;"))
        return codigo(Falha::Parametro);
    if (texto(tipoLeitura).trimmed() == QLatin1String("TDM")) {
        const QDate d1 = QDate::fromString(texto(inicio).trimmed(), QStringLiteral("yyyyMMdd"));
        const QDate d2 = QDate::fromString(texto(fim).trimmed(), QStringLiteral("yyyyMMdd"));
        if (!d1.isValid() || !d2.isValid())
            return codigo(Falha::Parametro);
        const QString pasta = QFileInfo(texto(destino)).absolutePath();
        for (QDate dia = d1; dia <= d2; dia = dia.addDays(1)) {
            const QByteArray chave = ";" + dia.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ";";
            QList<QByteArray> doDia{"E01" + linhas.first().mid(4).trimmed()};
            for (const QByteArray &l : linhas)
                if (l.count(';') >= 3 && !l.startsWith("MFD;") && l.contains(chave))
                    doDia << l.trimmed();
            if (doDia.size() > 1
                && !gravarLinhas(QDir(pasta).filePath(ecfsim::nomeCAT52(QStringLiteral("EL"), est().id.letraMF, est().id.serie, dia)), doDia))
                return codigo(Falha::NaoExecutado);
        }
        return 1;
    }
    QList<QByteArray> saida;
    saida << ("E00" + linhas.first().mid(4) + ";" + texto(tipoLeitura).toLatin1() + ";" + texto(tipoPeriodo).toLatin1()
              + ";" + texto(inicio).toLatin1() + ";" + texto(fim).toLatin1() + ";" + texto(usuario).toLatin1());
    for (const QByteArray &l : linhas)
        if (l.count(';') >= 3 && !l.startsWith("MFD;") && !l.trimmed().startsWith('{') && !l.startsWith(' '))
            saida << l.trimmed();
    return gravarLinhas(texto(destino), saida) ? 1 : codigo(Falha::NaoExecutado);
}

// Installation date and time of the basic software ("ddMMyy", "HHmmss").
SIMECF_EXPORTA int Elgin_DataHoraSoftwareBasico(char *data, char *hora)
{
    return consulta([&] {
        const QDateTime t = est().id.gravacaoSoftwareBasico;
        escrever(data, t.isValid() ? t.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
        escrever(hora, t.isValid() ? t.toString(QStringLiteral("HHmmss")) : QStringLiteral("000000"));
    });
}

SIMECF_EXPORTA int Elgin_CNPJ_IE(char *cnpj, char *ie)
{
    return consulta([&] {
        escrever(cnpj, ecfsim::ajustar(est().id.cnpj, 18));
        escrever(ie, ecfsim::ajustar(est().id.ie, 15));
    });
}

SIMECF_EXPORTA int Elgin_NumeroSerie(char *serie)
{
    return consulta([&] { escrever(serie, ecfsim::ajustar(est().id.serie, 20)); });
}
