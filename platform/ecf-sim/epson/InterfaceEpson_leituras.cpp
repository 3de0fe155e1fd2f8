// Counters, identity, clock, last reduction, fiscal-memory readings and downloads of the Epson
// stand-in. Counters are zero-padded digits, amounts whole cents, dates "ddMMyyyy".
#include "EpsonComum.h"

#include <QDir>
#include <QFile>

using namespace epson;
using ecfsim::digitos;
using ecfsim::impressora;

namespace {

using ecfsim::est;

bool gravar(const QString &arquivo, const QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString &l : linhas)
        f.write(l.toLatin1() + "\r\n");
    return true;
}

// A Windows name ("c:\\retorno", "C:\PAFEpson_CTP.txt") is a file of the terminal's answer folder,
// which stands for the drive's root: "EPSON" of the system folder (ecfsim::pastaSistema), where
// the program's driver looks for it (made when missing, as the root always exists).
QString caminho(const QString &nome)
{
    QString n = nome;
    if (n.size() > 2 && n.at(1) == QLatin1Char(':')) {
        n = n.mid(2);
        while (n.startsWith(QLatin1Char('\\')))
            n.remove(0, 1);
        const QString pasta = QDir(ecfsim::pastaSistema()).filePath(QStringLiteral("EPSON"));
        QDir().mkpath(pasta);
        return QDir(pasta).filePath(n.replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    return n;
}

} // namespace

// COO 1, CRZ 7, CRO 13, GNF 19, CDC 25, (CFC 31), GRG 37, CCF 43, each 6 digits (85 characters).
SIMECF_EXPORTA int EPSON_Obter_Contadores(char *contadores)
{
    return consulta([&] {
        const ecfsim::Estado &e = est();
        escreverC(contadores, ecfsim::ajustar(digitos(e.coo, 6) + digitos(e.crz, 6) + digitos(e.cro, 6) + digitos(e.gnf, 6)
                                                  + digitos(e.cdc, 6) + digitos(0, 6) + digitos(e.grg, 6) + digitos(e.ccf, 6),
                                              85));
    });
}

// Serial number at 1 (20), firmware at 101 (8); 111 characters.
SIMECF_EXPORTA int EPSON_Obter_Dados_Impressora(char *dados)
{
    return consulta([&] {
        QString d(111, QLatin1Char(' '));
        d.replace(0, 20, ecfsim::ajustar(est().id.serie, 20));
        d.replace(100, 8, ecfsim::ajustar(est().id.firmware, 8));
        escreverC(dados, d);
    });
}

// CNPJ 1 (18), IE 19 (15), IM 34 (15).
SIMECF_EXPORTA int EPSON_Obter_Dados_Usuario(char *dados)
{
    return consulta([&] {
        const ecfsim::Identidade &id = est().id;
        escreverC(dados, ecfsim::ajustar(ecfsim::ajustar(id.cnpj, 18) + ecfsim::ajustar(id.ie, 15) + ecfsim::ajustar(id.im, 15), 51));
    });
}

SIMECF_EXPORTA int EPSON_Obter_Numero_ECF_Loja(char *numeros)
{
    return consulta([&] { escreverC(numeros, ecfsim::ajustar(digitos(est().id.ecf, 3) + digitos(1, 4), 11)); });
}

SIMECF_EXPORTA int EPSON_Obter_Numero_Usuario(char *numero)
{
    return consulta([&] { escreverC(numero, digitos(est().id.usuario, 3)); });
}

// The owner's header: company name, trade name and address, 40 characters each.
SIMECF_EXPORTA int EPSON_Obter_Cliche_Usuario(char *cliche)
{
    return consulta([&] {
        const ecfsim::Identidade &id = est().id;
        escreverC(cliche, ecfsim::ajustar(ecfsim::ajustar(id.razao, 40) + ecfsim::ajustar(id.fantasia, 40)
                                               + ecfsim::ajustar(id.endereco, 40), 161));
    });
}

SIMECF_EXPORTA int EPSON_Obter_GT(char *gt)
{
    return consulta([&] { escreverC(gt, digitos(est().gt, 18)); });
}

// The day's gross sale and the gross sale of the last reduction, in cents.
SIMECF_EXPORTA int EPSON_Obter_Venda_Bruta(char *dia, char *ultimaReducao)
{
    return consulta([&] {
        const ecfsim::Reducao *z = impressora().ultimaReducao();
        escreverC(dia, digitos(est().dia.vendaBruta, 18));
        escreverC(ultimaReducao, digitos(z ? z->totais.vendaBruta : 0, 16));
    });
}

// The printer's clock: "ddMMyyyyHHmmss".
SIMECF_EXPORTA int EPSON_Obter_Hora_Relogio(char *relogio)
{
    return consulta([&] { escreverC(relogio, impressora().agora().toString(QStringLiteral("ddMMyyyyHHmmss"))); });
}

SIMECF_EXPORTA int EPSON_Obter_Data_Hora_Jornada(char *jornada)
{
    return consulta([&] {
        const QDate m = est().movimento;
        escreverC(jornada, m.isValid() ? m.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("000000")
                                       : QString(14, QLatin1Char(' ')));
    });
}

SIMECF_EXPORTA int EPSON_Obter_Versao_SWBasico(char *versao, char *data)
{
    return consulta([&] {
        escreverC(versao, ecfsim::ajustar(est().id.firmware, 10));
        escreverC(data, ecfsim::ajustar(est().id.gravacaoSoftwareBasico.toString(QStringLiteral("ddMMyyyy")), 10));
    });
}

// The last reduction (1168): issue date 1 (8) and time 9 (6), first COO 15, COO 21, CRZ 27, CRO
// 33 (6 each), grand total 87 (18), ICMS cancellations 105 (17), ICMS discounts 156 (17), gross
// sale 207 (17, cents), the totaliser names from 258 (5 each: "T" and the rate of each ICMS rate,
// then "F    ", "I    ", "N    ") and their values from 384 (17 each, in the same order), twenty
// non-fiscal totals of 17 from 817 (supplies and receipts, then withdrawals), the movement date at
// 1160 (8). Code 1 when the printer has none.
SIMECF_EXPORTA int EPSON_Obter_Dados_Ultima_RZ(char *dados)
{
    bool existe = false;
    const int r = consulta([&] {
        const ecfsim::Reducao *z = impressora().ultimaReducao();
        if (!z)
            return;
        existe = true;
        QString d(1168, QLatin1Char('0'));
        const auto por = [&](int pos, const QString &v) { d.replace(pos - 1, v.size(), v); };
        por(1, z->emissao.toString(QStringLiteral("ddMMyyyy")));
        por(9, z->emissao.toString(QStringLiteral("HHmmss")));
        por(21, digitos(z->coo, 6));
        por(27, digitos(z->crz, 6));
        por(33, digitos(z->cro, 6));
        por(15, digitos(z->totais.cooInicial, 6));
        por(87, digitos(z->gt, 18));
        por(105, digitos(z->totais.cancelIcms, 17));
        por(156, digitos(z->totais.descIcms, 17));
        por(207, digitos(z->totais.vendaBruta, 17));
        QStringList nomes;
        QList<qint64> valores;
        for (int i = 0; i < z->aliquotas.size(); ++i) {
            if (z->aliquotas[i].iss)
                continue;
            nomes << QStringLiteral("T") + digitos(z->aliquotas[i].valor, 4);
            valores << (i < z->totais.porAliquota.size() ? z->totais.porAliquota[i] : 0);
        }
        nomes << QStringLiteral("F    ") << QStringLiteral("I    ") << QStringLiteral("N    ");
        valores << z->totais.substituicao << z->totais.isencao << z->totais.naoIncidencia;
        QString tabela(126, QLatin1Char(' '));
        for (int i = 0; i < nomes.size() && i < 25; ++i) {
            tabela.replace(5 * i, 5, nomes[i]);
            por(384 + 17 * i, digitos(valores[i], 17));
        }
        por(258, tabela);
        por(817, digitos(z->totais.entradasNaoFiscais(), 13) + QStringLiteral("0000"));
        por(834, digitos(z->totais.sangria, 13) + QStringLiteral("0000"));
        por(1160, z->movimento.toString(QStringLiteral("ddMMyyyy")));
        escreverC(dados, d);
    });
    return r == 0 && !existe ? 1 : r;
}

// The last document: "01" coupon, "02" reduction, "03" X reading, "24" non-fiscal receipt,
// "27" bound receipt, "29" management report (32 characters).
SIMECF_EXPORTA int EPSON_Obter_Informacao_Ultimo_Documento(char *informacao)
{
    return consulta([&] {
        QString t = QStringLiteral("00");
        switch (est().aberto) {
        case ecfsim::Documento::Cupom: t = QStringLiteral("01"); break;
        case ecfsim::Documento::Recebimento: t = QStringLiteral("24"); break;
        case ecfsim::Documento::Vinculado: t = QStringLiteral("27"); break;
        case ecfsim::Documento::Gerencial: t = QStringLiteral("29"); break;
        default:
            if (est().ultimoCupomCancelavel)
                t = QStringLiteral("01");
            break;
        }
        escreverC(informacao, ecfsim::ajustar(t, 32));
    });
}

// A fiscal-memory reading: types 4 to 7 printed, 16 to 19 into the file named (full: 4, 5, 16,
// 17; by dates: 5, 7, 17, 19).
SIMECF_EXPORTA int EPSON_RelatorioFiscal_Leitura_MF(const char *inicio, const char *fim, int tipo, char *, const char *arquivo,
                                                   int *tamanho, int)
{
    const bool arquivoPedido = tipo >= 16;
    const int t = arquivoPedido ? tipo - 12 : tipo;
    if (t < 4 || t > 7)
        return codigo(Falha::Parametro);
    const bool porData = t == 5 || t == 7, completa = t == 4 || t == 5;
    QString i = textoC(inicio), f = textoC(fim);
    if (porData)
        for (QString *d : {&i, &f})
            if (d->size() == 8)
                *d = d->left(2) + QLatin1Char('/') + d->mid(2, 2) + QLatin1Char('/') + d->mid(4);
    if (!arquivoPedido)
        return codigo(impressora().leituraMemoriaFiscal(porData, i, f, completa, nullptr));
    QStringList linhas;
    const Falha falha = impressora().leituraMemoriaFiscal(porData, i, f, completa, &linhas);
    if (falha != Falha::Nenhuma)
        return codigo(falha);
    if (tamanho)
        *tamanho = 0;
    return gravar(caminho(textoC(arquivo)), linhas) ? 0 : codigo(Falha::NaoExecutado);
}

// The memories' data of a range into "<base>_esp.txt" (and "<base>_CTP.txt" for the legal file;
// the CAT-52 data, kind 3, only into "<base>_CTP.txt"):
// the detail-memory lines "COO;yyyyMMdd;HHmmss;text" of the range.
SIMECF_EXPORTA int EPSON_Obter_Dados_MF_MFD(const char *inicio, const char *fim, int tipoFaixa, int, int tipoArquivo,
                                           int, const char *base)
{
    ecfsim::Impressora &imp = impressora();
    return codigo(imp.executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        QDate d1, d2;
        int c1 = 0, c2 = 0;
        const bool porData = tipoFaixa == 0;
        const auto data = [](const QString &s) {
            return QDate::fromString(s, s.size() == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy")).addYears(s.size() == 8 ? 0 : 100);
        };
        if (porData) {
            d1 = data(textoC(inicio).trimmed());
            d2 = data(textoC(fim).trimmed());
            if (!d1.isValid() || !d2.isValid())
                return Falha::Parametro;
        } else if (!ecfsim::lerInteiro(textoC(inicio), c1) || !ecfsim::lerInteiro(textoC(fim), c2)) {
            return Falha::Parametro;
        }
        QStringList saida{QStringLiteral("MFD;%1").arg(imp.estado().id.serie)};
        for (const QByteArray &l : ecfsim::lerLinhas(imp.arquivo(QStringLiteral("mfd.txt")))) {
            const QList<QByteArray> p = l.split(';');
            if (p.size() < 4)
                continue;
            const bool dentro = porData ? (QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd")) >= d1
                                           && QDate::fromString(QString::fromLatin1(p[1]), QStringLiteral("yyyyMMdd")) <= d2)
                                        : (p[0].toInt() >= c1 && p[0].toInt() <= c2);
            if (dentro)
                saida << QString::fromLatin1(l);
        }
        const QString b = caminho(textoC(base));
        if (b.trimmed().isEmpty())
            return Falha::Parametro;
        if (tipoArquivo == 3) // the CAT-52 data
            return gravar(b + QStringLiteral("_CTP.txt"), saida) ? Falha::Nenhuma : Falha::NaoExecutado;
        if (!gravar(b + QStringLiteral("_esp.txt"), saida))
            return Falha::NaoExecutado;
        if (tipoArquivo == 1 || tipoArquivo == 2)
            return gravar(b + QStringLiteral("_CTP.txt"), saida) ? Falha::Nenhuma : Falha::NaoExecutado;
        return Falha::Nenhuma;
    }));
}

namespace {
int binario(const char *arquivo, const QString &sufixo)
{
    QByteArray dados;
    const int r = consulta([&] {
        QFile m(impressora().arquivo(sufixo));
        dados = "EPSON;" + est().id.serie.toLatin1() + "\n";
        if (m.open(QIODevice::ReadOnly))
            dados += m.readAll();
    });
    if (r != 0)
        return r;
    QFile f(caminho(textoC(arquivo)));
    if (textoC(arquivo).trimmed().isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return codigo(Falha::Parametro);
    return f.write(dados) == dados.size() ? 0 : codigo(Falha::NaoExecutado);
}
} // namespace

SIMECF_EXPORTA int EPSON_Obter_Arquivo_Binario_MFD(const char *arquivo)
{
    return binario(arquivo, QStringLiteral("mfd.txt"));
}

SIMECF_EXPORTA int EPSON_Obter_Arquivo_Binario_MF(const char *arquivo)
{
    return binario(arquivo, QStringLiteral("estado.json"));
}
