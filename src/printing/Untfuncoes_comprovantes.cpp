/*
 * Lays out the cash slips of a till and sends each to the printer set for its report code. Supply,
 * withdrawal and credit voucher are written straight into an open job, between AberturaCupom and
 * EncerramentoCupom. The safe withdrawal and the cash-difference voucher are first built as plain
 * lists of lines, which one shared routine wraps, feeds and cuts. Both ways load the printer
 * profile before opening the job, and a job that does not open prints nothing. Terminal, cash date
 * and operator start from MDIdentity, while the amounts come from the caller.
 */
#include "printing/Untfuncoes_comprovantes.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

using namespace CupomLayout;

// Copies the terminal's current state into the slip data. The clock is read once here, so slips
// written from the same copy show the same time. ImprimirContraVale replaces terminal, date and
// opening afterwards when a sale row is there.
DadosCaixaCupom DadosCaixaCupom::doModulo()
{
    DadosCaixaCupom c;
    c.Hora = QTime::currentTime();
    c.Loja = DadosLojaCupom::doModulo();
    c.PDV_CODIGO = MDIdentity->iPDV_CODIGO;
    c.CAI_DATA = MDIdentity->dCAI_DATA;
    c.CAI_ABERTURA = MDIdentity->iCAI_ABERTURA;
    c.FUN_NOME = MDIdentity->sFUN_NOME;
    c.Simbolo = MDIdentity->sMOE_SIMBOLO;
    return c;
}

namespace Untfuncoes {

namespace {

// Terminal, cash date, opening and time share one line fitted to W columns; terminal 3 prints as
// "PDV: 03".
QString linhaCaixa(const DadosCaixaCupom &c, int W)
{
    return esq(QStringLiteral("PDV: ") + StrZero(QString::number(c.PDV_CODIGO), 2) + QStringLiteral(" DT: ") + data(c.CAI_DATA)
                   + QStringLiteral(" ABER: ") + QString::number(c.CAI_ABERTURA) + QStringLiteral(" HR: ")
                   + c.Hora.toString(QStringLiteral("HH:mm")),
               W);
}

// Title, then the terminal and operator between dashes lines (supply and withdrawal slips).
void cabecalhoCaixa(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c, const QString &titulo)
{
    // W rules the dashes and the text lines; the title is centred in 24 columns whatever W is, as
    // it prints in expanded type.
    const int W = LarguraCupom(Imp);
    nova(F, Linha, Imp.AExpandido + PadC(titulo, 24) + Imp.DExpandido);
    nova(F, Linha, tracos(W));
    nova(F, Linha, linhaCaixa(c, W));
    // The label takes 10 columns, so the name gets the rest: 30 of 40 columns, 38 of 48.
    nova(F, Linha, QStringLiteral("OPERADOR: ") + esq(c.FUN_NOME, W - 10));
    nova(F, Linha, tracos(W));
}

void assinatura(ArquivoImpressao &F, int &Linha)
{
    // Three blank lines leave room to sign or stamp above the caption.
    for (int i = 0; i < 3; ++i)
        nova(F, Linha, QStringLiteral(" "));
    nova(F, Linha, QStringLiteral("assinatura/carimbo"));
}

} // namespace

// Writes one supply slip on a job the caller has already opened. Linha is the caller's line
// counter, passed on through every section, so it must start at 0 for a new job.
void EscreverSuprimento(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c, int Controle,
                        const QString &Historico, Currency Valor)
{
    const int W = LarguraCupom(Imp);
    AberturaCupom(F, Linha, Imp, c.Loja);
    cabecalhoCaixa(F, Linha, Imp, c, QStringLiteral("SUPRIMENTO DE CAIXA"));
    nova(F, Linha, QStringLiteral("Controle: ") + dir(QString::number(Controle), 6));
    // Only the amount is expanded; DExpandido has to follow it, or the history line below would
    // print wide as well.
    nova(F, Linha, QStringLiteral("Valor: ") + Imp.AExpandido + dir(valor(Valor, "####0.00"), 8) + Imp.DExpandido);
    nova(F, Linha, QStringLiteral("Hist.: ") + esq(Historico, W - 7));
    assinatura(F, Linha);
    EncerramentoCupom(F, Linha, Imp, c.Loja);
}

// The total printed is SAN_VLRTOTAL as recorded, not a sum of the lines above it, so a payment
// method left out of the list does not change it.
void EscreverSangria(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c, const SangriaCupom &s)
{
    const int W = LarguraCupom(Imp);
    AberturaCupom(F, Linha, Imp, c.Loja);
    cabecalhoCaixa(F, Linha, Imp, c, QStringLiteral("SANGRIA DE CAIXA"));
    nova(F, Linha, QStringLiteral("Controle.: ") + dir(QString::number(s.SAN_CONTROLE), 6));
    nova(F, Linha, QStringLiteral("Historico: ") + esq(s.SAN_HISTORICO, W - 11));
    nova(F, Linha, QStringLiteral(" "));
    // Amounts are rounded before the test, so 0.004 counts as zero and gets no line; zero and
    // negative amounts are left out too. A line is 20 columns of name, a blank and 10 of value, 31
    // in all.
    for (const auto &[nome, v] : s.Finalizadores)
        if (Arredondar(v, 2) > Currency())
            nova(F, Linha, esq(nome, 20) + QLatin1Char(' ') + dir(valor(v, "###,##0.00"), 10));
    // 20 blanks and one more put the rule under the values, in columns 22 to 31.
    nova(F, Linha, brancos(20) + QLatin1Char(' ') + tracos(10));
    nova(F, Linha, esq(QStringLiteral("VALOR TOTAL: "), 20) + QLatin1Char(' ') + dir(valor(s.SAN_VLRTOTAL, "###,##0.00"), 10));
    assinatura(F, Linha);
    EncerramentoCupom(F, Linha, Imp, c.Loja);
}

// This slip writes its own terminal line instead of using cabecalhoCaixa: the hour comes from
// Emissao and c.Hora is not used, so the voucher shows when it was issued, not when it was
// printed.
void EscreverContraVale(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCaixaCupom &c, int Numero,
                        const QDateTime &Emissao, Currency Valor, const QString &M1CabCVale)
{
    const int W = LarguraCupom(Imp);
    const DadosLojaCupom &l = c.Loja;
    AberturaCupom(F, Linha, Imp, l);
    // The heading and its rule go together: with no configured text neither is printed.
    if (!Empty(M1CabCVale)) {
        nova(F, Linha, PadC(M1CabCVale, W));
        nova(F, Linha, tracos(W));
    }
    nova(F, Linha, l.sLOJ_RAZAOSOCIAL);
    nova(F, Linha, l.sLOJ_CNPJ);
    // Address and complement are joined and then cut at W, so a long address stays on one line and
    // loses its end.
    nova(F, Linha, (l.sLOJ_ENDERECO + QLatin1Char(' ') + l.sLOJ_COMPL).left(W));
    nova(F, Linha, (l.sLOJ_CIDADE + QLatin1Char('-') + l.sLOJ_UF).left(W));
    nova(F, Linha, l.sLOJ_FONE);
    nova(F, Linha, tracos(W));
    nova(F, Linha, Imp.AExpandido + PadC(QStringLiteral("CONTRA-VALE"), 24) + Imp.DExpandido);
    // The W - 40 filler blanks are none at 40 columns and 8 at 48, which moves the hour to the
    // right on the wider paper.
    nova(F, Linha, QStringLiteral("PDV:") + StrZero(QString::number(c.PDV_CODIGO), 2) + QStringLiteral(" DATA: ") + data(c.CAI_DATA)
                       + QStringLiteral(" ABER: ") + QString::number(c.CAI_ABERTURA) + brancos(W - 40) + QStringLiteral(" H: ")
                       + Emissao.time().toString(QStringLiteral("HH:mm")));
    nova(F, Linha, Imp.AExpandido + QStringLiteral("Numero: ") + QString::number(Numero) + Imp.DExpandido);
    nova(F, Linha, QStringLiteral(" "));
    nova(F, Linha, Imp.AExpandido + QStringLiteral("Valor.: ") + c.Simbolo + QLatin1Char(' ') + valor(Valor, "###,##0.00")
                       + Imp.DExpandido);
    assinatura(F, Linha);
    EncerramentoCupom(F, Linha, Imp, l);
}

// Copia changes only the copy line, and any value but 1 gives the collector's. With no withdrawals
// the slip is still complete, with a zero total and a count of 0.
QStringList LinhasRetiradaCofre(int Copia, int RCO_CODIGOGERAL, const QDateTime &Emissao, const QString &Fantasia,
                                const std::vector<RetiradaSangriaCupom> &Sangrias, const QString &CAI_GERENTE)
{
    const QString estrelas(40, QLatin1Char('*'));
    QStringList l;
    l << estrelas << esq(QStringLiteral("CARRO FORTE : ") + FormataNumero(RCO_CODIGOGERAL, 5), 40) << estrelas
      << esq(QStringLiteral("Loja: ") + Fantasia, 40) << brancos(40)
      << esq(Copia == 1 ? QStringLiteral("1. Via Loja") : QStringLiteral("2. Via Coletor"), 40)
      << esq(QStringLiteral("Emissao: ") + Emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), 40) << brancos(48)
      << esq(QStringLiteral("N. SG OP. DATA                VALOR"), 40);
    // Added up from the listed withdrawals, then printed twice: under the list and below the box.
    Currency soma;
    for (const RetiradaSangriaCupom &s : Sangrias) {
        // The fields fill the 40 columns exactly: 5 of history, 3 of operator, 19 of date and
        // time, 10 of value and 3 blanks between them. Widening one means narrowing another.
        l << esq(esq(s.SAN_HISTORICO.trimmed().left(5), 5) + QLatin1Char(' ') + FormataNumero(s.CAI_OPERADOR, 3) + QLatin1Char(' ')
                     + s.SAN_DTHR.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ')
                     + dir(valor(s.SAN_VLRTOTAL, "###,##0.00"), 10),
                 40);
        soma += s.SAN_VLRTOTAL;
    }
    l << dir(QStringLiteral("-----------"), 40) << dir(valor(soma, "###,##0.00"), 40)
      << esq(QStringLiteral("Qtd. Sangria : ") + QString::number(Sangrias.size()), 40)
      << centro(QStringLiteral("+---------------------------+"), 40) << centro(QStringLiteral("|     R E C O L H I D O     |"), 40)
      << centro(QStringLiteral("+---------------------------+"), 40) << centro(valor(soma, "###,##0.00"), 40) << QString()
      << centro(QStringLiteral("---------------      ---------------"), 40)
      << centro(QStringLiteral("    LIDER                 COLETOR   "), 40) << esq(QStringLiteral("Cod: ") + CAI_GERENTE, 40)
      << estrelas << QString();
    return l;
}

QStringList LinhasValeFechamentoCaixa(Currency Diferenca, const QDate &DataCaixa, const QString &Operador, const QString &Fantasia)
{
    // The authorisation in words is wrapped at 40 rather than left to the printer, which would cut
    // the amount the operator signs for.
    const int W = 40;
    QStringList l;
    // "VALE " takes 5 columns, hence W - 5 for the amount. Figures and words both come from
    // Diferenca, so they cannot disagree.
    l << esq(QStringLiteral("Loja: ") + Fantasia, W) << brancos(W)
      << QStringLiteral("VALE ") + dir(QStringLiteral("R$ ") + valor(Diferenca, "###,##0.00"), W - 5) << brancos(W)
      << quebrar(QStringLiteral("Autorizo o desconto de (") + RetoValorExtenso(Diferenca) + QStringLiteral(")."), W) << brancos(W)
      << dir(DataCaixa.toString(QStringLiteral("dd/MM/yyyy")), W) << brancos(W) << esq(QStringLiteral("Nome"), W)
      << esq(QStringLiteral("Completo:   ") + Operador, W) << brancos(W)
      << esq(QStringLiteral("Assinatura: ___________________________________"), W) << brancos(W);
    return l;
}

namespace {

// The lines on the profile, with no retry question: lines, feed, cutter.
bool imprimirSemPergunta(const tImpressora &imp, const QStringList &Linhas)
{
    // No printer selected for the report is an ordinary outcome: the answer is false and no job is
    // opened.
    if (!imp.ImpressoraSelecionada)
        return false;
    ArquivoImpressao F;
    if (!AbrirImpressaoPerfil(F, imp, false))
        return false;
    // Lines are built for a fixed width, but the profile decides the real one, so each is wrapped
    // again here; a wrapped line counts as several in linha.
    const int colunas = QtdeColunasImpressoraRemota(imp);
    int linha = 0;
    for (const QString &l : Linhas)
        for (const QString &parte : quebrar(l, colunas))
            nova(F, linha, parte);
    // The feed must come before the cutter command, so that the last lines are past the blade when
    // it cuts.
    for (int i = 0; i < imp.AjusteBobina; ++i)
        nova(F, linha, QString());
    nova(F, linha, imp.CMDGuilhotina);
    FecharImpressao(F);
    return true;
}

} // namespace

// Loads the profile of REL_CODIGO and prints on it. False means no printer or no open job; a
// printing error may instead arrive as ErroImpressao, which ImprimirValeFechamentoCaixa catches.
bool ImprimirLinhasSemPergunta(int REL_CODIGO, const QStringList &Linhas)
{
    tImpressora imp;
    DadosImpressora(REL_CODIGO, imp);
    return imprimirSemPergunta(imp, Linhas);
}

bool ImprimirRetiradaCofre(int RCO_CODIGOGERAL, const QDateTime &Emissao, const std::vector<RetiradaSangriaCupom> &Sangrias,
                           const QString &CAI_GERENTE)
{
    const QString fantasia = MDIdentity->sLOJ_FANTASIA;
    bool impresso = false;
    // The print call stands to the left of ||, so copy 2 is printed even when copy 1 succeeded;
    // with the operands swapped, the short circuit would skip it. The answer is false only when
    // neither copy printed.
    for (int copia = 1; copia <= 2; ++copia)
        impresso = ImprimirLinhasSemPergunta(RelatorioImpressao::RetiradaCofre,
                                             LinhasRetiradaCofre(copia, RCO_CODIGOGERAL, Emissao, fantasia, Sangrias, CAI_GERENTE))
                   || impresso;
    MDInput->DesbloquearTecladoMouse();
    return impresso;
}

// True means that no printing error occurred, not that paper came out: without a printer the
// answer is still true. Only ErroImpressao turns it to false.
bool ImprimirValeFechamentoCaixa(Currency Diferenca, const QDate &DataCaixa, const QString &Operador)
{
    bool ok = true;
    try {
        tImpressora imp;
        DadosImpressora(RelatorioImpressao::ValeFechamentoCaixa, imp);
        // Not printed without a printer for the voucher here: nothing to tell.
        (void)imprimirSemPergunta(imp, LinhasValeFechamentoCaixa(Diferenca, DataCaixa, Operador, MDIdentity->sLOJ_FANTASIA));
    } catch (const ErroImpressao &e) {
        // Unlocked before the message, so keyboard and mouse are free while it shows. The call
        // after the catch serves the path without an error.
        MDInput->DesbloquearTecladoMouse();
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Problemas na Impressão: ") + e.texto());
        ok = false;
    }
    MDInput->DesbloquearTecladoMouse();
    return ok;
}

// The profile is loaded first because both abrirDocumento and the layout need it. When the
// document does not open, the slip is dropped without an answer to the caller.
void ImprimirSuprimento(int Controle, const QString &Historico, Currency Valor)
{
    tImpressora imp;
    DadosImpressora(RelatorioImpressao::Suprimento, imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    int linha = 0;
    EscreverSuprimento(F, linha, imp, DadosCaixaCupom::doModulo(), Controle, Historico, Valor);
}

void ImprimirSangria(const SangriaCupom &Sangria)
{
    tImpressora imp;
    DadosImpressora(RelatorioImpressao::Sangria, imp);
    // Without a port there is nothing to print on, so the copies are not even counted.
    if (imp.Porta.isEmpty())
        return;
    // A setting of 0 or less prints no copy.
    const int copias = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_NUMEROVIASSANGRIA")));
    // Taken once outside the loop, so all copies carry the same time.
    const DadosCaixaCupom c = DadosCaixaCupom::doModulo();
    for (int i = 0; i < copias; ++i) {
        // Each copy is a job of its own, with its own line counter; the first that does not open
        // ends the run, and the copies before it stay printed.
        ArquivoImpressao F;
        if (!abrirDocumento(F, imp, false))
            return;
        int linha = 0;
        EscreverSangria(F, linha, imp, c, Sangria);
    }
}

// Maps where the voucher came from to its report code, and so to its printer. Origins not listed,
// such as 6 to 9, give 0.
int CodigoRelatorioContraVale(int Origem)
{
    switch (Origem) {
    case 1: return RelatorioImpressao::ContraValeBalcao;
    case 2: return RelatorioImpressao::ContraValeDelivery;
    case 3: return RelatorioImpressao::ContraValeMesa;
    case 4: return RelatorioImpressao::ContraValeCartao;
    case 5: return RelatorioImpressao::ContraValeManual;
    case 10: return RelatorioImpressao::ContraValeContaCliente;
    default: return 0;
    }
}

// A number of 0 or less means no voucher, and nothing is printed.
void ImprimirContraVale(int Numero, const QDateTime &Emissao, Currency Valor, int Origem)
{
    if (Numero <= 0)
        return;
    tImpressora imp;
    DadosImpressora(CodigoRelatorioContraVale(Origem), imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    DadosCaixaCupom c = DadosCaixaCupom::doModulo();
    QString m1;
    const ClientDataSet &v = MDVenda->cdsVenda;
    // The voucher must show the cash opening of its sale, so the sale's row wins over the
    // terminal's data. Active is tested before the row is looked at. Operator, store and currency
    // symbol stay the terminal's.
    if (v.Active() && !v.IsEmpty()) {
        c.PDV_CODIGO = int(v.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        c.CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
        c.CAI_ABERTURA = int(v.FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
    }
    m1 = MDSettings->LerConfiguracao(QStringLiteral("CFG_M1CABCVALE"));
    int linha = 0;
    EscreverContraVale(F, linha, imp, c, Numero, Emissao, Valor, m1);
}

} // namespace Untfuncoes
