// Coupon, day, cash, receipts, reports, programming, counters and identity of the Sweda driver.
#include "fiscal/ecf/drivers/Untsweda.h"

#include "core/IniFile.h"

#include "core/Currency.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untsweda_comum.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace Untsweda {

using namespace comum;

namespace {

using TItem = int (*)(const char *, const char *, const char *, const char *, const char *, int, const char *,
                      const char *, const char *);
using TInteiroTexto = int (*)(int, const char *);
using TTextoSaida = int (*)(const char *, char *);
using TSaida3 = int (*)(char *, char *, char *);
using T4 = int (*)(const char *, const char *, const char *, const char *);
using TAliquota = int (*)(const char *, int);

// The trimmed buffer as a whole number, as text without leading zeros.
QString semZeros(const QString &s)
{
    // The answer is a number in every case: "0012" gives "12", while a blank buffer or one with
    // letters gives "0".
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

// A blank buffer stays empty instead of becoming bare separators. Swe1_DiaAberto relies on the
// separated form when it compares the start of a date with "00/00".
QString dataHora(const QString &s, QChar sep)
{
    return s.trimmed().isEmpty() ? QString() : ComSeparadores(s.trimmed(), sep);
}

// A state entry answers "1" for open. A failed reading gives the same false as a closed document,
// so the caller cannot tell the two apart from the result.
bool lerEstado(const QString &rotulo, const char *funcao, const QString &nome)
{
    QString v;
    return lerSaida(rotulo, funcao, 2, nome, v) && v.trimmed() == QLatin1String("1");
}

} // namespace

// ---- fiscal coupon ----

bool Swe1_AbrirCupom(const QString &sCPF_CNPJ)
{
    return comando(QStringLiteral("Swe1_AbrirCupom"), "ECF_AbreCupom", {sCPF_CNPJ});
}

bool Swe1_AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    // An address alone identifies nobody, so it is dropped when both the document number and the
    // name are empty. Either one of them is enough to keep it.
    const QString endereco = sCPF_CNPJ.isEmpty() && sNome.isEmpty() ? QString() : sEndereco;
    return comando(QStringLiteral("Swe1_AbrirCupomMFD"), "ECF_AbreCupomMFD", {sCPF_CNPJ, sNome, endereco});
}

bool Swe1_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    const QString endereco = sCPF_CNPJ.isEmpty() && sNome.isEmpty() ? QString() : sEndereco;
    // The library takes name, address and document here, while the opening command takes the
    // document first. The three are all texts, so a swapped order would compile without complaint.
    return comando(QStringLiteral("Swe1_IdentificaConsumidor"), "ECF_IdentificaConsumidor", {sNome, endereco, sCPF_CNPJ});
}

// This call cannot go through comando, which passes texts only: the entry takes the number of
// decimals as an int in sixth place. So the steps of comando, which are log, bind, call, store and
// judge, are written out here.
bool Swe1_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sTipoQtde, const QString &sQuantidade, int iCasasDecimais,
                        const QString &sValorUnitario, const QString &sTipoDesconto, const QString &sDesconto)
{
    const QString rotulo = QStringLiteral("Swe1_RegistrarItem");
    // The list leaves out the decimals, so positions 0 to 4 go before the int and 5 to 7 after it,
    // both in the log line and in the call.
    const QStringList t{sCodigo.trimmed(), sDescricao.trimmed(), sAliquota.trimmed(), sTipoQtde.trimmed(),
                        sQuantidade.trimmed(), sValorUnitario.trimmed(), sTipoDesconto.trimmed(), sDesconto.trimmed()};
    Log(rotulo, Chamada("ECF_VendeItem", {Q(t[0]), Q(t[1]), Q(t[2]), Q(t[3]), Q(t[4]), QString::number(iCasasDecimais),
                                          Q(t[5]), Q(t[6]), Q(t[7])}));
    auto f = entrada<TItem>("ECF_VendeItem", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    // The converted texts are kept in this list because the library gets bare pointers into them,
    // which must stay valid until the call returns.
    QList<QByteArray> a;
    for (const QString &s : t)
        a << A(s);
    iRetornoSweda = f(a[0].constData(), a[1].constData(), a[2].constData(), a[3].constData(), a[4].constData(),
                      iCasasDecimais, a[5].constData(), a[6].constData(), a[7].constData());
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
}

bool Swe1_CancelarItem(const QString &sNumeroItem)
{
    // The port is opened only when the printer does not answer as switched on. The cancellation is
    // given up when both the check and the opening fail.
    if (!Swe1_VerificaECFLigado() && !Swe1_AbrirPorta())
        return false;
    return comando(QStringLiteral("Swe1_CancelarItem"), "ECF_CancelaItemGenerico", {sNumeroItem});
}

// With bVerificarStatus the code is judged and bExibirMsg decides about the message. Without it
// the code is stored and logged only, and the answer is true whatever the printer said; a missing
// entry still gives false.
bool Swe1_CancelarCupom(bool bVerificarStatus, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("Swe1_CancelarCupom");
    Log(rotulo, QStringLiteral("VerificarStatus = ") + B(bVerificarStatus));
    Log(rotulo, QStringLiteral("ECF_CancelaCupom()"));
    auto f = entrada<T0>("ECF_CancelaCupom", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f();
    if (bVerificarStatus)
        return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, bExibirMsg));
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    return Resultado(rotulo, true);
}

// First step of the closing. Swe1_FinalizarCupom calls it only for an amount above zero.
bool Swe1_TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor)
{
    return comando(QStringLiteral("Swe1_TotalizarCupom"), "ECF_IniciaFechamentoCupom", {sAcresDesc, sTipoAcresDesc, sValor});
}

// A refusal leaves its status bytes in iST1 to iST3; Swe1_FinalizarCupom reads iST3 right after
// this call to recognise a coupon already paid in full.
bool Swe1_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor)
{
    return comando(QStringLiteral("Swe1_EfetuarFormaPagto"), "ECF_EfetuaFormaPagamento", {sFormaPagto, sValor});
}

bool Swe1_TerminarFechatoCupom(const QString &sMensagem)
{
    return comando(QStringLiteral("Swe1_TerminarFechatoCupom"), "ECF_TerminaFechamentoCupom", {sMensagem});
}

namespace {
// A failed step: retried without asking while the printer came back in the last analysis (twice
// at most per closing, never in TEF homologation), otherwise when the operator says so. A retry
// repaints the screens; the closing text's question repaints them whatever the answer.
bool tentarDeNovo(int &automaticas, bool bloquear, bool repintarAposPergunta = false)
{
    // Input is released before anything else, since the operator may have to answer the question
    // below. When no retry follows it stays released.
    Liberar();
    bool repetir = false;
    // The counter belongs to the caller and covers all three steps of the closing: with 0 or 1
    // retries used this branch may run, and from the next failure on the operator is asked. In TEF
    // homologation the question comes at the first failure.
    if (!HomologacaoTEF() && automaticas < 2 && RestaurouErro()) {
        ++automaticas;
        repetir = true;
    } else {
        repetir = PerguntarNovamente(QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
        if (!repetir && repintarAposPergunta)
            DriverAmbiente::instancia().AtualizarTela();
    }
    if (!repetir)
        return false;
    // The input is blocked again after the screens are repainted and before the wait, so nothing
    // can be typed while the printer is given time to recover.
    DriverAmbiente::instancia().AtualizarTela();
    if (bloquear)
        Bloquear();
    DriverComum::Dormir(8000);
    return true;
}
} // namespace

// Closes the coupon in three steps: 1 the surcharge or discount, 2 the payments, 3 the closing
// text. passo and proximo live outside the loop, so a retry resumes at the step, and in step 2 at
// the payment, that failed. False comes back once tentarDeNovo declines to repeat; what the
// printer has already accepted is not undone here.
bool Swe1_FinalizarCupom(const DadosFinalizarCupomECF &Cupom)
{
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    int passo = 1, proximo = 0, automaticas = 0;
    for (;;) {
        // Repeated on each pass, because a failed step has released the input through
        // tentarDeNovo.
        if (Cupom.bBloquearEntrada)
            Bloquear();
        if (passo == 1) {
            // Only the sign of the amount matters here, so both separators are simply removed:
            // "5,50" becomes 550 and is sent, "0,00" becomes 0 and step 1 is skipped. A text that
            // is no number also counts as 0.
            QString digitos = Cupom.sValorAcresDesc;
            digitos.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
            if (digitos.trimmed().toLongLong() <= 0
                || Swe1_TotalizarCupom(Cupom.sAcresDesc, Cupom.sTipoAcresDesc, Cupom.sValorAcresDesc))
                passo = 2;
            else if (!tentarDeNovo(automaticas, Cupom.bBloquearEntrada))
                return false;
        } else if (passo == 2) {
            bool recusado = false;
            // proximo moves on only after a payment is taken. If the second of three is refused,
            // the retry starts again at the second, and the first is not charged twice.
            while (proximo < Cupom.Finalizadores.size()) {
                // The text sent to the printer has two decimals and no thousands separators.
                const tFinalizadores &p = Cupom.Finalizadores.at(proximo);
                // a payment the printer no longer needs (all paid) counts as taken
                if (!Swe1_EfetuarFormaPagto(p.ECF_DESCRICAO, p.Valor.format(QStringLiteral("##########0.00")))
                    && iST3 != 22) {
                    recusado = true;
                    break;
                }
                // The record is written for each payment counted as taken, before proximo moves
                // on, which is why its one-based number is proximo + 1. The hook is optional and
                // skipped when not set.
                if (amb.registrarECFR07)
                    amb.registrarECFR07({.Modelo = CodigoECF(), .NumSerie = Cupom.sNumSerie, .COO = Cupom.sCOO,
                                         .CCF = Cupom.sCCF, .MeioPagto = p.ECF_DESCRICAO, .NumFina = proximo + 1,
                                         .Valor = p.Valor.format(QStringLiteral("0.00")), .ZerarGNF = true});
                ++proximo;
            }
            if (recusado) {
                if (!tentarDeNovo(automaticas, Cupom.bBloquearEntrada))
                    return false;
                // Goes back to the top with passo still 2 and proximo unchanged, so the loop
                // resends the refused payment.
                continue;
            }
            // Runs once per closing at most: passo becomes 3 right after and does not go back.
            if (amb.identificarConsumidorVenda)
                amb.identificarConsumidorVenda();
            passo = 3;
        } else {
            QString texto;
            // Up to eight lines are joined without line breaks, each padded with blanks to 48
            // characters so that the next starts on a new row. A longer line is not cut and shifts
            // the ones after it.
            for (int i = 0; i < Cupom.slMensagem.size() && i < 8; ++i)
                texto += Cupom.slMensagem.at(i).leftJustified(48, QLatin1Char(' '));
            if (Swe1_TerminarFechatoCupom(texto))
                return true;
            if (!tentarDeNovo(automaticas, Cupom.bBloquearEntrada, true))
                return false;
            // the printer took the closing after all; a state it did not give is no closing
            bool erro = false;
            // Asked after the wait and before the text is sent again. Closed counts only together
            // with return code 1: Swe1_CupomFiscalAberto also gives false when the printer did not
            // answer, and the code it leaves in iRetornoSweda is what separates the two. In that
            // case, or with the coupon still open, the loop repeats step 3.
            if (!Swe1_CupomFiscalAberto(erro) && iRetornoSweda == 1)
                return true;
        }
    }
}

// Reads the state without Swe1_AnalisarRetorno, so no status analysis runs and iST1 to iST3 keep
// their values. False means closed or not answered; a caller that needs to know which must look at
// iRetornoSweda, where 1 means the state was given.
bool Swe1_CupomFiscalAberto(bool &bErroComunicacao)
{
    const QString rotulo = QStringLiteral("Swe1_CupomFiscalAberto");
    bErroComunicacao = false;
    iRetornoSweda = 1;
    // Two blanks for the answer and a terminating zero, so the buffer reads as an ended text even
    // if the library writes nothing.
    QByteArray buf(2, ' ');
    buf.append('\0');
    Log(rotulo, QStringLiteral("ECF_StatusCupomFiscal( ") + Q(Buffer(buf)) + QStringLiteral(" )"));
    auto f = entrada<TSaida>("ECF_StatusCupomFiscal", rotulo);
    // A missing entry is recorded as code 0, which the last line treats like a printer that did
    // not answer.
    iRetornoSweda = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    const QString estado = Buffer(buf).trimmed();
    Log(rotulo, QStringLiteral("sInfo = ") + estado);
    return Resultado(rotulo, iRetornoSweda == 1 && estado == QLatin1String("1"));
}

bool Swe1_SubTotalCupomFiscal(QString &sSubTotal)
{
    // The last argument switches the message off, so a refusal shows only in the result and the
    // log.
    return lerSaida(QStringLiteral("Swe1_SubTotalCupomFiscal"), "ECF_SubTotal", 14, QStringLiteral("sSubTotal"), sSubTotal, false);
}

bool Swe1_UltimoItemVendido(int &iItem, bool bExibirMsg)
{
    QString v;
    if (!lerSaida(QStringLiteral("Swe1_UltimoItemVendido"), "ECF_UltimoItemVendido", 4, QStringLiteral("sNumero"), v, bExibirMsg))
        return false;
    // iItem is set only after a successful reading. "0012" gives 12, and a blank answer gives 0.
    iItem = v.trimmed().toInt();
    return true;
}

// The answer is true even when the drawer command fails or its entry is missing, so the caller
// goes on without the drawer. The code can be found in the log and in iRetornoSweda, where a
// missing entry leaves 0.
bool Swe1_AbrirGaveta()
{
    const QString rotulo = QStringLiteral("Swe1_AbrirGaveta");
    Log(rotulo, QStringLiteral("ECF_AcionaGaveta()"));
    auto f = entrada<T0>("ECF_AcionaGaveta", rotulo);
    iRetornoSweda = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    return Resultado(rotulo, true);
}

bool Swe1_AcionaGuilhotina()
{
    const QString rotulo = QStringLiteral("Swe1_AcionaGuilhotina");
    Log(rotulo, QStringLiteral("ECF_AtivaDesativaCorteProximoMFD( 1 )"));
    // Bound with its own type because the entry takes an int, which comando cannot pass.
    auto f = entrada<int (*)(int)>("ECF_AtivaDesativaCorteProximoMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(1);
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
}

// ---- day and cash ----

bool Swe1_AberturaDoDia(const QString &sValor, const QString &sFormaPagto)
{
    return comando(QStringLiteral("Swe1_AberturaDoDia"), "ECF_AberturaDoDia", {sValor, sFormaPagto});
}

bool Swe1_LeituraX()
{
    return comando(QStringLiteral("Swe1_LeituraX"), "ECF_LeituraX");
}

// The date given by the caller is not used; the library gets two empty texts in its place.
bool Swe1_ReducaoZ(const QString &)
{
    return comando(QStringLiteral("Swe1_ReducaoZ"), "ECF_ReducaoZ", {QString(), QString()});
}

bool Swe1_ZPendente(bool &bPendente)
{
    QString v;
    const bool ok = lerSaida(QStringLiteral("Swe1_ZPendente"), "ECF_VerificaZPendente", 2, QStringLiteral("Zpend"), v);
    // bPendente changes only when the printer answered, so the caller must look at the result
    // first or set a starting value, as Swe1_DiaAberto does.
    if (ok) {
        bPendente = v.trimmed() == QLatin1String("1");
        Log(QStringLiteral("Swe1_ZPendente"), QStringLiteral("Pendente = ") + B(bPendente));
    }
    return ok;
}

// The result says whether the question could be answered, bDiaAberto is the answer itself. When
// either reading fails the result is false and bDiaAberto stays false.
bool Swe1_DiaAberto(bool &bDiaAberto)
{
    const QString rotulo = QStringLiteral("Swe1_DiaAberto");
    bDiaAberto = false;
    bool resultado = false;
    bool pendente = false;
    if (Swe1_ZPendente(pendente)) {
        // With a Z reduction still pending the day is reported as not open, and the movement date
        // is not read.
        if (pendente) {
            resultado = true;
        } else {
            QString data;
            if (Swe1_DataMovimento(data)) {
                resultado = true;
                // A movement date of zeros, "00/00/00", means that no day has begun. "05/03/24"
                // starts with "05/03" and counts as open.
                bDiaAberto = data.trimmed().left(5) != QLatin1String("00/00");
            }
        }
    }
    Log(rotulo, QStringLiteral("DiaECFAberto = ") + B(bDiaAberto));
    return Resultado(rotulo, resultado);
}

bool Swe1_Sangria(const QString &sValor)
{
    return comando(QStringLiteral("Swe1_Sangria"), "ECF_Sangria", {sValor});
}

bool Swe1_Suprimento(const QString &sValor, const QString &sFormaPagto)
{
    return comando(QStringLiteral("Swe1_Suprimento"), "ECF_Suprimento", {sValor, sFormaPagto});
}

// ---- receipts and reports ----

bool Swe1_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO)
{
    // The name is cut to 16 characters before trimming, the same width that
    // Swe1_RetornarFormasPagtoECF takes as a payment name, so a name from that list passes
    // unchanged.
    return comando(QStringLiteral("Swe1_AbrirCupomNFV"), "ECF_AbreComprovanteNaoFiscalVinculado",
                   {sFormaPagto.left(16).trimmed(), sValor, sCOO});
}

bool Swe1_ImprimirTextoNF(const QString &sTexto)
{
    // A blank line goes out as one space, so the library does not get an empty text.
    return comando(QStringLiteral("Swe1_ImprimirTextoNF"), "ECF_UsaComprovanteNaoFiscalVinculado",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

// Follows the pattern of Swe1_CancelarCupom: without bVerificarStatus the code is logged but not
// judged, and the answer is true once the entry has been called.
bool Swe1_FecharCupomNFV(bool bVerificarStatus)
{
    const QString rotulo = QStringLiteral("Swe1_FecharCupomNFV");
    Log(rotulo, QStringLiteral("ECF_FechaComprovanteNaoFiscalVinculado()"));
    auto f = entrada<T0>("ECF_FechaComprovanteNaoFiscalVinculado", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f();
    Log(rotulo, QStringLiteral("VerStatus = ") + B(bVerificarStatus));
    if (bVerificarStatus)
        return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    return Resultado(rotulo, true);
}

bool Swe1_ComprovanteNFNaoVinculadoAberto()
{
    return lerEstado(QStringLiteral("Swe1_ComprovanteNFNaoVinculadoAberto"), "ECF_StatusComprovanteNaoFiscalNaoVinculado",
                     QStringLiteral("sStatusCNF"));
}

// Whether a bound receipt is open (nothing in the program asks yet).
bool Swe1_ComprovanteNFVinculadoAberto()
{
    return lerEstado(QStringLiteral("Swe1_ComprovanteNFVinculadoAberto"), "ECF_StatusComprovanteNaoFiscalVinculado",
                     QStringLiteral("sStatusCNF"));
}

bool Swe1_EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("Swe1_EstornarCNFV");
    // The reversal itself opens a receipt, which the second command closes. That one is sent only
    // after the reversal was accepted, and both must succeed for a true answer.
    if (!comando(rotulo, "ECF_EstornoNaoFiscalVinculadoMFD", {sCPF_CNPJ, sNome, sEndereco}, bExibirMsg))
        return false;
    return comando(rotulo, "ECF_FechaComprovanteNaoFiscalVinculado", {}, bExibirMsg);
}

// Runs a whole receipt: open, one entry for the total, one payment per form, close. slValores and
// slFormas are matched by position, and the values are texts in cents. The first refusal ends the
// sequence, and the commands after it are not sent.
bool Swe1_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                               const QStringList &slFormas)
{
    const QString rotulo = QStringLiteral("Swe1_RecebimentoNaoFiscal");
    Currency total;
    // The values come in cents, so "1050" and "250" add up as 10.50 and 2.50.
    for (const QString &v : slValores)
        total = total + Currency::fromString(v.trimmed()) / 100;
    // Formatting and then keeping only the digits brings the total back to cents with whatever
    // separator was used: 13.00 is sent as "1300".
    QString digitos = total.format(QStringLiteral("0.00"));
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!comando(rotulo, "ECF_AbreRecebimentoNaoFiscalMFD", {sCPF_CNPJ, sNome, sEndereco})
        || !comando(rotulo, "ECF_EfetuaRecebimentoNaoFiscalMFD", {sIndice, digitos}))
        return false;
    for (int i = 0; i < slFormas.size(); ++i) {
        // A form without a value at its position goes out with an empty amount; values beyond the
        // last form still count in the total but are not sent as payments.
        const QString valor = i < slValores.size() ? slValores.at(i) : QString();
        const QStringList a{slFormas.at(i), valor, QStringLiteral("0"), QString()};
        Log(rotulo, Chamada("ECF_EfetuaFormaPagamentoMFD", {Q(a[0]), Q(a[1]), Q(a[2]), Q(a[3])}));
        auto f = entrada<T4>("ECF_EfetuaFormaPagamentoMFD", rotulo);
        if (!f)
            return Resultado(rotulo, false);
        // Each converted text is a temporary that lives until the end of this statement, so the
        // pointers hold while the library works.
        iRetornoSweda = f(A(a[0]).constData(), A(a[1]).constData(), A(a[2]).constData(), A(a[3]).constData());
        if (!Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true)))
            return false;
    }
    return comando(rotulo, "ECF_FechaRecebimentoNaoFiscalMFD", {sMensagem});
}

bool Swe1_CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return comando(QStringLiteral("Swe1_CancelaRecebimentoNaoFiscalMFD"), "ECF_CancelaRecebimentoNaoFiscalMFD",
                   {sCPF_CNPJ, sNome, sEndereco});
}

bool Swe1_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice)
{
    const QString rotulo = QStringLiteral("Swe1_RetornaIndiceComprovanteNaoFiscal");
    Log(rotulo, QStringLiteral("ECF_RetornaIndiceComprovanteNaoFiscal( ") + Q(sTotalizador) + QStringLiteral(" )"));
    QByteArray buf(2, ' ');
    buf.append('\0');
    // A blank name is refused before the library is asked. sIndice is written only after an
    // accepted call, so it keeps its value on this path too.
    if (sTotalizador.trimmed().isEmpty())
        return Resultado(rotulo, false);
    auto f = entrada<TTextoSaida>("ECF_RetornaIndiceComprovanteNaoFiscal", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(A(sTotalizador).constData(), buf.data());
    const bool ok = Swe1_AnalisarRetorno(iRetornoSweda, true);
    if (ok)
        sIndice = Buffer(buf);
    return Resultado(rotulo, ok);
}

// Finds the first free place in the printer's list of totalizers and gives it the new name.
// iIndice gets that place, or -1 when the naming is refused; if the list cannot be read or is
// blank, iIndice is left as it was.
bool Swe1_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice)
{
    const QString rotulo = QStringLiteral("Swe1_RegistrarTotalizadorNaoFiscal");
    QString lista;
    {
        // the list read is logged without its blank buffer
        QByteArray buf(599, ' ');
        buf.append('\0');
        Log(rotulo, QStringLiteral("ECF_VerificaTotalizadoresNaoFiscaisMFD( )"));
        auto f = entrada<TSaida>("ECF_VerificaTotalizadoresNaoFiscaisMFD", rotulo);
        if (!f)
            return Resultado(rotulo, false);
        iRetornoSweda = f(buf.data());
        if (!Swe1_AnalisarRetorno(iRetornoSweda, true))
            return Resultado(rotulo, false);
        lista = Buffer(buf);
    }
    // Positions count from 1. With "SANGRIA,SUPRIMENTO" the first pass leaves "SUPRIMENTO", the
    // second leaves nothing, and the index becomes 3, one past the last name. With a blank third
    // field between commas the third pass finds it and also gives 3.
    int posicao = 0, indice = 0;
    while (!indice) {
        // Can be true only on the first pass: a later blank rest has already set the index and
        // ended the loop. A wholly blank list is therefore refused rather than taken as place 1.
        if (lista.trimmed().isEmpty())
            return Resultado(rotulo, false);
        ++posicao;
        // The name is cut by width and the rest by the comma. A short name may bring part of the
        // next one along, which does no harm because it is only tested for being blank.
        const QString nome = lista.left(19);
        const int virgula = lista.indexOf(QLatin1Char(','));
        lista = virgula < 0 ? QString() : lista.mid(virgula + 1);
        if (nome.trimmed().isEmpty())
            indice = posicao;
        else if (lista.trimmed().isEmpty())
            indice = posicao + 1;
    }
    // Set before the call and replaced by -1 after a refusal or a missing entry, so a positive
    // index stands for an accepted name.
    iIndice = indice;
    Log(rotulo, QStringLiteral("ECF_NomeiaTotalizadorNaoSujeitoIcms( %1, ").arg(indice) + Q(sTotalizador) + QStringLiteral(" )"));
    auto f = entrada<TInteiroTexto>("ECF_NomeiaTotalizadorNaoSujeitoIcms", rotulo);
    iRetornoSweda = f ? f(indice, A(sTotalizador).constData()) : 0;
    const bool ok = f && Swe1_AnalisarRetorno(iRetornoSweda, true);
    if (!ok)
        iIndice = -1;
    return Resultado(rotulo, ok);
}

bool Swe1_AbrirRelGerencial()
{
    return comando(QStringLiteral("Swe1_AbrirRelGerencial"), "ECF_AbreRelatorioGerencial");
}

bool Swe1_RelGerencial(const QString &sTexto)
{
    // As with the bound receipt, a blank line is sent as one space.
    return comando(QStringLiteral("Swe1_RelGerencial"), "ECF_RelatorioGerencial",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

bool Swe1_ImprTextoRelGerencial(const QString &sTexto)
{
    // Prints through Swe1_RelGerencial and adds only a result line under its own label.
    return Resultado(QStringLiteral("Swe1_ImprTextoRelGerencial"), Swe1_RelGerencial(sTexto));
}

namespace {

// The report's index as the library's settings name it: the key named like the report in the
// section GERENCIAL of CONVERSOR.INI, "1" when that key is absent, empty without the file.
QString indiceRelatorio(const QString &sNomeRelatorio)
{
    const QString ini = ArquivoConfiguracao(ArquivoConversor());
    if (ini.isEmpty())
        return {};
    const IniFile arquivo(ini);
    // A settings file that cannot be read properly gives the same empty index as a missing one;
    // the fallback "1" is kept for a readable file without the key.
    if (!arquivo.error().isEmpty())
        return {};
    // the section and the report's key matched without regard to case, as the library writes them
    return Untfuncoes::RemoveZeros(arquivo.readString(QStringLiteral("GERENCIAL"), sNomeRelatorio.trimmed(), QStringLiteral("1")));
}

} // namespace

bool Swe1_MFD_AbrirRelGerencial(const QString &sNomeRelatorio)
{
    const QString rotulo = QStringLiteral("Swe1_MFD_AbrirRelGerencial");
    Log(rotulo, QStringLiteral("ECF_AbreRelatorioGerencialMFD( ") + Q(sNomeRelatorio) + QStringLiteral(" )"));
    // The log line above shows the report's name, while the library receives the index found here.
    // An empty index is passed on, and the judged return code decides.
    const QString indice = indiceRelatorio(sNomeRelatorio);
    auto f = entrada<T1>("ECF_AbreRelatorioGerencialMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(A(indice).constData());
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
}

// ---- programming ----

bool Swe1_ProgramarAliquota(const QString &sAliquota)
{
    const QString rotulo = QStringLiteral("ECF_ProgramaAliquota");
    bool ok = false;
    // The rate must come as digits only: "700" is sent as "0700", whereas "7,00" does not convert
    // and would go out as "0000".
    const int v = sAliquota.trimmed().toInt(&ok);
    const QString quatro = QString::number(ok ? v : 0).rightJustified(4, QLatin1Char('0'));
    Log(QStringLiteral("Swe1_ProgramarAliquota"), QStringLiteral("ECF_ProgramaAliquota( ") + quatro + QStringLiteral(")"));
    auto f = entrada<TAliquota>("ECF_ProgramaAliquota", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(A(quatro).constData(), 0);
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
}

bool Swe1_ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome)
{
    const QString rotulo = QStringLiteral("ECF_NomeiaRelatorioGerencialMFD");
    // The call line is logged under the wrapper's name, but a missing entry and the result are
    // logged under the library's name. Anyone searching the log for this step needs both labels.
    Log(QStringLiteral("Swe1_ProgramarRelatorioGerencial"), QStringLiteral("ECF_NomeiaRelatorioGerencialMFD( ") + sNome + QStringLiteral(")"));
    auto f = entrada<T2>("ECF_NomeiaRelatorioGerencialMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(A(sIndice).constData(), A(sNome).constData());
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
}

bool Swe1_ProgramarFormaPagamento(const QString &sNome, const QString &sSegundo)
{
    // The same two labels as in the report naming are used here: the wrapper's for the call line,
    // the library's for what follows.
    const QString rotulo = QStringLiteral("ECF_ProgramaFormaPagamentoMFD");
    Log(QStringLiteral("Swe1_ProgramarFormaPagamento"), QStringLiteral("ECF_ProgramaFormaPagamentoMFD( ") + sNome
                                                           + QStringLiteral(" , ") + sSegundo + QStringLiteral(")"));
    auto f = entrada<T2>("ECF_ProgramaFormaPagamentoMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(A(sNome).constData(), A(sSegundo).constData());
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, true));
}

bool Swe1_ProgramarHorarioVerao()
{
    return comando(QStringLiteral("Swe1_ProgramarHorarioVerao"), "ECF_ProgramaHorarioVerao");
}

bool Swe1_ProgramarArredondamento(bool bExibirMsg)
{
    return comando(QStringLiteral("Swe1_ProgramarArredondamento"), "ECF_ProgramaArredondamento", {}, bExibirMsg);
}

bool Swe1_ProgramarTruncamento(bool bExibirMsg)
{
    return comando(QStringLiteral("Swe1_ProgramarTruncamento"), "ECF_ProgramaTruncamento", {}, bExibirMsg);
}

// ---- counters and identity ----

bool Swe1_NumeroCupom(QString &sCOO)
{
    const QString rotulo = QStringLiteral("Swe1_NumeroCupom");
    QByteArray buf(6, ' ');
    buf.append('\0');
    Log(rotulo, Chamada("ECF_NumeroCupom", {Q(Buffer(buf))}));
    // Called directly rather than through lerSaida, which would judge the code. sCOO is written
    // only for code 1; after a failure the log line below shows the value the caller had passed
    // in.
    auto f = entrada<TSaida>("ECF_NumeroCupom", rotulo);
    iRetornoSweda = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    // Not judged (no message), but a number the printer did not give is no answer.
    const bool ok = iRetornoSweda == 1;
    if (ok)
        sCOO = Buffer(buf);
    Log(rotulo, QStringLiteral("COO = ") + sCOO);
    return Resultado(rotulo, ok);
}

// This and the short readers after it rely on lerSaida for everything. The number is the width of
// the blank buffer, and the text comes back as the library left it, not trimmed and with its
// leading zeros. The variable is written only on success.
bool Swe1_NumeroCCF(QString &sCCF) { return lerSaida(QStringLiteral("Swe1_NumeroCCF"), "ECF_ContadorCupomFiscalMFD", 6, QStringLiteral("CCF"), sCCF); }
bool Swe1_NumeroCDC(QString &sCDC) { return lerSaida(QStringLiteral("Swe1_NumeroCDC"), "ECF_ContadorComprovantesCreditoMFD", 4, QStringLiteral("CDC"), sCDC); }
bool Swe1_NumeroGNF(QString &sGNF) { return lerSaida(QStringLiteral("Swe1_NumeroGNF"), "ECF_NumeroOperacoesNaoFiscais", 6, QStringLiteral("GNF"), sGNF); }
bool Swe1_NumeroGRG(QString &sGRG) { return lerSaida(QStringLiteral("Swe1_NumeroGRG"), "ECF_ContadorRelatoriosGerenciaisMFD", 6, QStringLiteral("GRG"), sGRG); }
// Read with the message switched off, unlike the counters around it.
bool Swe1_NumeroGT(QString &sGT) { return lerSaida(QStringLiteral("Swe1_NumeroGT"), "ECF_GrandeTotal", 18, QStringLiteral("GT"), sGT, false); }
bool Swe1_ObterCRZ(QString &sCRZ) { return lerSaida(QStringLiteral("Swe1_ObterCRZ"), "ECF_NumeroReducoes", 4, QStringLiteral("CRZ"), sCRZ); }

bool Swe1_NumeroECF(QString &sNumero)
{
    QString v;
    if (!lerSaida(QStringLiteral("Swe1_NumeroECF"), "ECF_NumeroCaixa", 4, QStringLiteral("NumSeq"), v))
        return false;
    // The buffer's leading zeros are dropped here, so "0001" reaches the caller as "1", and a
    // blank answer as "0".
    sNumero = semZeros(v);
    return true;
}

bool Swe1_NumeroUsuario(QString &sNumero)
{
    QString v;
    if (!lerSaida(QStringLiteral("Swe1_NumeroUsuario"), "ECF_NumeroSubstituicoesProprietario", 4, QStringLiteral("NumUsuario"), v))
        return false;
    sNumero = semZeros(v);
    return true;
}

bool Swe1_NumSerie(QString &sNumSerie)
{
    // The entry and the buffer width are chosen by the same flag and must change together: a
    // buffer of 15 under the MFD entry, which is given 20, could be written past its end.
    const bool mfd = MFD();
    return lerSaida(QStringLiteral("Swe1_NumSerie"), mfd ? "ECF_NumeroSerieMFD" : "ECF_NumeroSerie", mfd ? 20 : 15,
                    QStringLiteral("NumSerie"), sNumSerie);
}

// Two readings under one label. sNumSerie is written as soon as the first succeeds, so it may hold
// a new value although the second failed and the answer is false.
bool Swe1_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    const bool mfd = MFD();
    const QString rotulo = QStringLiteral("Swe1_NumSerieVerFirmWare");
    if (!lerSaida(rotulo, mfd ? "ECF_NumeroSerieMFD" : "ECF_NumeroSerie", mfd ? 20 : 15, QStringLiteral("NumSerie"), sNumSerie))
        return false;
    return lerSaida(rotulo, mfd ? "ECF_VersaoFirmwareMFD" : "ECF_VersaoFirmware", mfd ? 6 : 4, QStringLiteral("VerFirmWare"), sVersao);
}

bool Swe1_ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    const QString rotulo = QStringLiteral("Swe1_ObterCNPJ_IE");
    // Both buffers are filled by one call, and the two texts are handed over together or not at
    // all. The log shows the buffers even after a refusal, when they may still be blank.
    QByteArray c(18, ' '), i(15, ' ');
    c.append('\0');
    i.append('\0');
    Log(rotulo, Chamada("ECF_CGC_IE", {Q(Buffer(c)), Q(Buffer(i))}));
    auto f = entrada<TSaida2>("ECF_CGC_IE", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(c.data(), i.data());
    const bool ok = Swe1_AnalisarRetorno(iRetornoSweda, true);
    Log(rotulo, QStringLiteral("CNPJ = ") + Buffer(c) + QStringLiteral(" IE = ") + Buffer(i));
    if (ok) {
        sCNPJ = Buffer(c);
        sIE = Buffer(i);
    }
    return Resultado(rotulo, ok);
}

bool Swe1_ObterIM(QString &sIM) { return lerSaida(QStringLiteral("Swe1_ObterIM"), "ECF_InscricaoMunicipalMFD", 20, QStringLiteral("IM"), sIM); }

bool Swe1_ObterRazaoSocial(QString &sRazaoSocial)
{
    QString v;
    if (!lerSaida(QStringLiteral("Swe1_ObterRazaoSocial"), "ECF_ClicheProprietario", 420, QStringLiteral("Cliche"), v))
        return false;
    // The heading is several lines of text, and the company name is the first, up to the carriage
    // return: "LOJA A\r\nRUA B" gives "LOJA A". Without a carriage return the name is empty and
    // the answer still true, because the reading itself succeeded.
    const int cr = v.indexOf(QLatin1Char('\r'));
    sRazaoSocial = cr < 0 ? QString() : v.left(cr + 1).trimmed();
    Log(QStringLiteral("Swe1_ObterRazaoSocial"), QStringLiteral("RazaoSocial = ") + sRazaoSocial);
    return true;
}

namespace {
// Shared by the two date and time readers. rotulo labels the call line and a missing entry,
// rotuloValor the values and the result. Swe1_DataHoraImpressora passes the library's name as the
// second label, so its log lines stand under two names.
bool dataEHora(const QString &rotulo, const char *funcao, const QString &rotuloValor, QString &sData, QString &sHora)
{
    // Six blanks each, for a date and a time of three pairs of digits without separators.
    QByteArray d(6, ' '), h(6, ' ');
    d.append('\0');
    h.append('\0');
    Log(rotulo, Chamada(funcao, {Q(Buffer(d)), Q(Buffer(h))}));
    auto f = entrada<TSaida2>(funcao, rotulo);
    if (!f)
        return Resultado(rotuloValor, false);
    iRetornoSweda = f(d.data(), h.data());
    const bool ok = Swe1_AnalisarRetorno(iRetornoSweda, true);
    Log(rotuloValor, QStringLiteral("Data = ") + Buffer(d) + QStringLiteral(" Hora = ") + Buffer(h));
    if (ok) {
        // The separators are added only after an accepted call; until then the caller's texts stay
        // as they were.
        sData = dataHora(Buffer(d), QLatin1Char('/'));
        sHora = dataHora(Buffer(h), QLatin1Char(':'));
    }
    return Resultado(rotuloValor, ok);
}
} // namespace

bool Swe1_DataHoraImpressora(QString &sData, QString &sHora)
{
    return dataEHora(QStringLiteral("Swe1_DataHoraImpressora"), "ECF_DataHoraImpressora",
                     QStringLiteral("ECF_DataHoraImpressora"), sData, sHora);
}

bool Swe1_DataHoraReducao(QString &sData, QString &sHora)
{
    return dataEHora(QStringLiteral("Swe1_DataHoraReducao"), "ECF_DataHoraReducao", QStringLiteral("Swe1_DataHoraReducao"),
                     sData, sHora);
}

bool Swe1_DataMovimento(QString &sData)
{
    QString v;
    if (!lerSaida(QStringLiteral("Swe1_DataMovimento"), "ECF_DataMovimento", 6, QStringLiteral("Data"), v))
        return false;
    // Swe1_DiaAberto depends on this form with slashes to recognise a date of zeros.
    sData = dataHora(v, QLatin1Char('/'));
    return true;
}

// Two ways to read the same value. When judged, sValor changes only on success. When not judged,
// the answer is true and sValor gets the buffer whatever the code was, 18 blanks if the library
// wrote nothing, so such a caller must check the text or iRetornoSweda.
bool Swe1_VendaBruta(QString &sValor, bool bAnalisarRetorno)
{
    const QString rotulo = QStringLiteral("Swe1_VendaBruta");
    Log(rotulo, QStringLiteral("AnalisarRetorno = ") + B(bAnalisarRetorno));
    if (bAnalisarRetorno)
        return lerSaida(rotulo, "ECF_VendaBruta", 18, QStringLiteral("Valor"), sValor);
    QByteArray buf(18, ' ');
    buf.append('\0');
    Log(rotulo, Chamada("ECF_VendaBruta", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("ECF_VendaBruta", rotulo);
    iRetornoSweda = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    sValor = Buffer(buf);
    Log(rotulo, QStringLiteral("Valor = ") + sValor);
    return Resultado(rotulo, true);
}

bool Swe1_TipoUltimoDocumento(QString &sTipo)
{
    const QString rotulo = QStringLiteral("Swe1_TipoUltimoDocumento");
    QString v;
    if (!lerSaida(rotulo, "ECF_TipoUltimoDocumento", 3, QStringLiteral("sTipo"), v))
        return false;
    v = v.trimmed();
    if (v.isEmpty())
        return Resultado(rotulo, false);
    // Four of the library's two-letter codes become three-letter ones; a code that is not in the
    // table passes through as read. The buffer was trimmed first, since a trailing blank would
    // keep "CF" from matching.
    static const QHash<QString, QString> kTraducao{{QStringLiteral("CF"), QStringLiteral("CPF")},
                                                   {QStringLiteral("RG"), QStringLiteral("RGE")},
                                                   {QStringLiteral("LX"), QStringLiteral("LXX")},
                                                   {QStringLiteral("LP"), QStringLiteral("LPA")}};
    sTipo = kTraducao.value(v, v);
    Log(rotulo, QStringLiteral("sTipo Convertido = ") + sTipo);
    return true;
}

bool Swe1_ParamDescontoISSQN(QString &sParametro)
{
    const QString rotulo = QStringLiteral("Swe1_ParamDescontoISSQN");
    // "N" is set before the call, so it is also what the caller finds when the answer is false.
    sParametro = QStringLiteral("N");
    int flags = 0;
    Log(rotulo, Chamada("ECF_FlagsFiscais3MFD", {QStringLiteral("0")}));
    auto f = entrada<TInteiro>("ECF_FlagsFiscais3MFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(&flags);
    const bool ok = Swe1_AnalisarRetorno(iRetornoSweda, true);
    Log(rotulo, QStringLiteral("iFlagFiscal = %1").arg(flags));
    if (ok) {
        // Taking away 64 and then 32 leaves the bits below them, and a rest above 15 means that
        // bit 16 is set. 84 becomes 20 and gives "S"; 104 becomes 40, then 8, and gives "N". This
        // holds for values from 0 to 127.
        if (flags >= 64)
            flags -= 64;
        if (flags >= 32)
            flags -= 32;
        sParametro = flags > 15 ? QStringLiteral("S") : QStringLiteral("N");
        Log(rotulo, QStringLiteral("Parametro = ") + sParametro);
    }
    return Resultado(rotulo, ok);
}

bool Swe1_RetornarAliquotas(QString &sAliquotas)
{
    return lerSaida(QStringLiteral("Swe1_RetornarAliquotas"), "ECF_RetornoAliquotas", 79, QStringLiteral("Aliquotas"), sAliquotas);
}

bool Swe1_RetornarFormasPagtoECF(QString &sFormas)
{
    const QString rotulo = QStringLiteral("Swe1_RetornarFormasPagtoECF");
    QString v;
    if (!lerSaida(rotulo, "ECF_VerificaDescricaoFormasPagamento", 1027, QStringLiteral("sInformacao"), v))
        return false;
    // Cleared only after a successful reading, so a refusal leaves the caller's list alone.
    sFormas.clear();
    for (const QString &parte : v.split(QLatin1Char(','))) {
        if (parte.trimmed().isEmpty())
            continue;
        // The first 16 characters of each part are the name, and what follows them is dropped.
        const QString nome = parte.left(16).trimmed();
        const QString m = nome.toUpper();
        // The printer lists these two totals among the payment forms, but nobody can pay with
        // them. The comparison is in capitals, so "Troco" is caught as well.
        if (nome.isEmpty() || m == QLatin1String("VALOR RECEBIDO") || m == QLatin1String("TROCO"))
            continue;
        // Each name is followed by a comma, the last one too: two forms give "Dinheiro,Cartao,". A
        // caller that splits the list gets an empty last part.
        sFormas += nome + QLatin1Char(',');
    }
    Log(rotulo, QStringLiteral("Formas = ") + sFormas);
    return true;
}

// The list holds up to 30 reports, 22 characters apart: 4 for the counter, 17 for the name and one
// separator. Without one after the last entry that makes 30 x 22 - 1 = 659, the buffer's width.
bool Swe1_NumeroCER(const QString &sRelatorio, QString &sCER)
{
    const QString rotulo = QStringLiteral("Swe1_NumeroCER");
    QString lista;
    if (!lerSaida(rotulo, "ECF_VerificaRelatorioGerencialMFD", 659, QStringLiteral("sRel"), lista))
        return false;
    // The first report's counter is the answer when no name matches.
    QString cer = lista.left(4);
    const QString procurado = sRelatorio.trimmed().toUpper();
    for (int i = 0; i < 30; ++i) {
        // For i = 1 the counter starts at 22 and the name at 26. Both names are compared trimmed
        // and in capitals. Past the end of a shorter list mid gives an empty text, so the loop
        // needs no length check.
        if (lista.mid(22 * i + 4, 17).trimmed().toUpper() == procurado) {
            cer = lista.mid(22 * i, 4);
            break;
        }
    }
    Log(rotulo, QStringLiteral("VlrCER = ") + cer);
    // A blank counter is no answer: false is returned and sCER keeps its value.
    if (cer.trimmed().isEmpty())
        return false;
    sCER = cer;
    return true;
}

} // namespace Untsweda
