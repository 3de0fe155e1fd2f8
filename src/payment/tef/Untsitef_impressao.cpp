// The SiTef client's receipts: the parts of each transaction's receipt text (each ended by
// "<FINAL_VIA>", never printed) after the coupon, bound to it on the fiscal printer, in a
// management report after a retry (all transactions again from the first), or on the receipt
// printer of an NFC-e terminal; the administrative menu's single receipt; the reduced customer
// copy (the first part) the coupon's footer takes.
#include "payment/tef/Untsitef.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "payment/tef/ImpressaoTef.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"

namespace {

const QString kFimViaSiTef = QStringLiteral("<FINAL_VIA>");

// The receipt's parts without their end lines.
QList<QStringList> partesSiTef(const QString &texto)
{
    // A part is stored only when its marker line is met, so text after the last marker is dropped:
    // "A", "B", marker, "C" gives the single part A, B. A text with no marker gives an empty list,
    // and the printing loops then have nothing to send.
    QList<QStringList> r;
    QStringList atual;
    for (QString l : texto.split(QLatin1Char('\n'))) {
        l.remove(QLatin1Char('\r'));
        if (l.contains(kFimViaSiTef)) {
            // Empty lines at the head of a part go, so the paper starts at the text; those inside
            // or at the end stay. A part made of blanks alone is still stored, as an empty list,
            // and keeps its place in the count.
            while (!atual.isEmpty() && atual.first().trimmed().isEmpty())
                atual.removeFirst();
            r << atual;
            atual.clear();
            continue;
        }
        atual << l;
    }
    return r;
}

int copiasSiTef(bool aa)
{
    // Both conditions leave one copy whatever the configured number is. Otherwise a setting of
    // zero or below still gives one.
    if (aa || MDIdentity->bTEF_IMPAPENASVIACLIENTE)
        return 1;
    return std::max(1, MDIdentity->iTEF_NUMVIAS);
}

// One copy part as a print job of its own: its lines, `brancas` empty lines and the cut.
bool imprimirTrabalhoSiTef(const tImpressora &imp, const QStringList &linhas, bool perguntar, int brancas)
{
    ArquivoImpressao F;
    // Opening the printer is the one failure reported to the caller. It returns before any line is
    // written, so there is nothing to close.
    if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, perguntar, QStringLiteral("Impressão do comprovante de TEF.")))
        return false;
    int linha = 0;
    for (const QString &l : linhas)
        Untfuncoes::Say(linha + 1, 0, linha, F, l);
    for (int k = 0; k < brancas; ++k)
        Untfuncoes::Say(linha + 1, 0, linha, F, QString());
    F.escrever(imp.CMDGuilhotina);
    Untfuncoes::FecharImpressao(F);
    return true;
}

} // namespace

// Takes the first part of the first transaction; the others are not looked at. The result is
// false, with the list empty, when there is no transaction, when its text has no marker, or when
// the first part held only blanks.
bool TDadosSiTef::ViaReduzida(QStringList &Comprovante)
{
    Comprovante.clear();
    if (aDadosTef.empty())
        return false;
    const QList<QStringList> p = partesSiTef(aDadosTef.front().ViasTef);
    if (!p.isEmpty())
        Comprovante = p.first();
    return !Comprovante.isEmpty();
}

// Each pass of the outer loop is one attempt at all transactions. The first pass binds every
// receipt to the coupon; a failed step ends the pass and sets relatorio, which is not cleared
// again, so later passes restart at transaction 0 in a management report. Both returns leave
// keyboard and mouse blocked.
bool TDadosSiTef::ImprimirSiTefFiscal(bool ImpViaReduzida)
{
    const int ecf = MDIdentity->iECF;
    const bool aa = bAutoAtendimento || MDIdentity->bTEF_IMPAPENASVIACLIENTE;
    MDInput->BloquearTecladoMouse();
    if (m_dialogo)
        m_dialogo->ExibirMensagem(QString(), false, false);
    bool relatorio = false;
    int retentativas = 0;
    QString cooImpressora;
    for (;;) {
        bool falhou = false;
        QString passo;
        for (size_t i = 0; i < aDadosTef.size() && !falhou; ++i) {
            const Untmd::TDados &d = aDadosTef[i];
            // ViaReduzida reads the first transaction alone, so only index 0 may leave out a part
            // the coupon already shows.
            const bool reduzidaNoCupom = ImpViaReduzida && i == 0;
            const QList<QStringList> partes = partesSiTef(d.ViasTef);
            const int copias = copiasSiTef(bAutoAtendimento);
            // Prints one copy, with spacing between its parts but not before the first one sent.
            // With pularPrimeira and two parts, only the second goes out. With aa the loop ends
            // after the first part printed.
            auto via = [&](bool rel, bool pularPrimeira) {
                for (int k = pularPrimeira ? 1 : 0; k < partes.size(); ++k) {
                    if (k > (pularPrimeira ? 1 : 0) && !ImpressaoTef::Espacamento(rel))
                        return false;
                    if (!ImpressaoTef::ImprimirLinhas(rel, partes[k], kFimViaSiTef))
                        return false;
                    if (aa)
                        break;
                }
                return true;
            };
            if (relatorio) {
                ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
                if (!ImpressaoTef::AbrirRelGerencial(ecf)) {
                    falhou = true;
                    passo = QStringLiteral("Não foi possível abrir o Relatório Gerencial.");
                    break;
                }
                // The report opens with a line of one blank before the copies.
                if (!ImpressaoTef::ImprTextoRelGerencial(ecf, QStringLiteral(" "))) {
                    falhou = true;
                    passo = QStringLiteral("não foi possível imprimir linha do Relatório Gerencial.");
                    break;
                }
                for (int v = 0; v < copias && !falhou; ++v)
                    if ((v > 0 && !ImpressaoTef::Espacamento(false)) || !via(true, false)) {
                        falhou = true;
                        passo = QStringLiteral("não foi possível imprimir linha do Relatório Gerencial.");
                    }
                if (!falhou && !ImpressaoTef::FuncFecharCupomNFV(ecf, QStringLiteral("RG"))) {
                    // a closing that failed goes to the retry question only when the system may
                    // retry by itself; otherwise the transaction counts as printed
                    MDInput->DesbloquearTecladoMouse();
                    if (ImpressaoTef::RetentativaAutomatica(retentativas)) {
                        falhou = true;
                        passo = QStringLiteral("não foi possível fechar o Relatório Gerencial.");
                    }
                }
                continue;
            }
            // aa tests the same two settings as copiasSiTef, so copias is 1 whenever aa is true;
            // primeira is then 2 for the transaction in the footer, and the test below skips it.
            const int primeira = (aa && reduzidaNoCupom) ? 2 : 1;
            if (primeira > copias)
                continue; // the coupon's footer held the only copy
            // An empty number, one made of zeros, or one that is not numeric falls back to the
            // printer's own. The answer is kept in cooImpressora outside the attempt loop, so once
            // known the printer is not asked again.
            QString coo = Cupom.trimmed();
            if (coo.isEmpty() || coo.toLongLong() == 0) {
                if (cooImpressora.isEmpty())
                    (void)ImpressaoTef::NumeroCupom(ecf, cooImpressora);
                coo = cooImpressora;
            }
            // An amount that cannot be parsed is passed as an empty text, not as 0.00.
            bool okV = false;
            const Currency valor = Currency::fromString(d.fValor, &okV);
            if (!ImpressaoTef::AbrirCupomNFV(ecf, QString(), QString(), ImpressaoTef::NomeFinalizador(d.fFIN_CODIGO),
                                       okV ? valor.format(QStringLiteral("######0.00")) : QString(), coo)) {
                falhou = true;
                passo = QStringLiteral("não foi possível abrir o Cupom Não Fiscal Vinculado.");
                break;
            }
            // Only copy 1 may leave out the part held by the footer. With two copies of two parts,
            // copy 1 prints part 2 and copy 2 prints both.
            for (int v = primeira; v <= copias && !falhou; ++v)
                if ((v > primeira && !ImpressaoTef::Espacamento(false)) || !via(false, v == 1 && reduzidaNoCupom)) {
                    falhou = true;
                    passo = QStringLiteral("não foi possível imprimir linha do Cupom Não Fiscal Vinculado.");
                }
            if (!falhou && !ImpressaoTef::FuncFecharCupomNFV(ecf, QStringLiteral("RG"))) {
                MDInput->DesbloquearTecladoMouse();
                if (ImpressaoTef::RetentativaAutomatica(retentativas)) {
                    falhou = true;
                    passo = QStringLiteral("Não foi possível fechar o Cupom Não Fiscal Vinculado.");
                }
            }
        }
        if (!falhou)
            break;
        // The input block is lifted before the question, because the operator has to answer it; it
        // is set again before the pause.
        MDInput->DesbloquearTecladoMouse();
        if (ImpressaoTef::RetentativaAutomatica(retentativas)) {
            // Only automatic attempts are counted, so retries the operator agrees to do not use up
            // the automatic ones.
            ++retentativas;
            MDLogs->GravarLogPDVTXT(QStringLiteral("SiTefDll"), QStringLiteral("SiTefDllImprimir: ") + passo + QStringLiteral(" >> INICIAR TENTATIVA AUTOMÁTICA PELO SISTEMA"));
            if (m_dialogo)
                m_dialogo->ExibirMensagem(QStringLiteral("AGUARDE, vai iniciar uma nova tentativa de impressão..."), false, true);
        } else {
            const bool sim = Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?"), false, 1, bAutoAtendimento);
            MDLogs->GravarLogPDVTXT(QStringLiteral("SiTefDll"), QStringLiteral("SiTefDllImprimir: ") + passo + (sim ? QStringLiteral(" >> SIM") : QStringLiteral(" >> NÃO")));
            if (!sim) {
                ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
                MDInput->BloquearTecladoMouse();
                return false;
            }
        }
        MDInput->BloquearTecladoMouse();
        ImpressaoTef::Esperar(8000);
        relatorio = true; // all transactions again from the first, in a management report
    }
    MDInput->BloquearTecladoMouse();
    return true;
}

// Every part is a job of its own with its own cut: two transactions of two parts in two copies
// make eight jobs. There is no retry here; the first job that cannot be opened ends the call with
// false, and the jobs already sent stay printed.
bool TDadosSiTef::ImprimirSiTefNaoFiscal()
{
    MDInput->BloquearTecladoMouse();
    if (m_dialogo)
        m_dialogo->ExibirMensagem(QString(), false, false);
    tImpressora imp;
    Untfuncoes::DadosImpressora(90, imp);
    // A terminal without a printer set for report 90 returns success with nothing printed.
    if (!imp.ImpressoraSelecionada || imp.Porta.trimmed().isEmpty())
        return true;
    const bool aa = bAutoAtendimento || MDIdentity->bTEF_IMPAPENASVIACLIENTE;
    for (const Untmd::TDados &d : aDadosTef)
        for (int v = 0; v < copiasSiTef(bAutoAtendimento); ++v)
            for (const QStringList &p : partesSiTef(d.ViasTef)) {
                if (!imprimirTrabalhoSiTef(imp, p, true, std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO)))
                    return false;
                if (aa)
                    break;
            }
    return true;
}

// Each copy is a management report of its own, and the inner loop repeats only the copy that
// failed, so a retry does not print again the copies already out.
bool TDadosSiTef::ImprimirFiscal(const QString &Comprovante)
{
    const int ecf = MDIdentity->iECF;
    MDInput->BloquearTecladoMouse();
    const QList<QStringList> partes = partesSiTef(Comprovante);
    for (int v = 0; v < std::max(1, MDIdentity->iTEF_NUMVIAS); ++v) {
        for (;;) {
            ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
            bool ok = ImpressaoTef::AbrirRelGerencial(ecf);
            for (int k = 0; ok && k < partes.size(); ++k) {
                if (k > 0 && !ImpressaoTef::Espacamento(true))
                    ok = false;
                else
                    ok = ImpressaoTef::ImprimirLinhas(true, partes[k], kFimViaSiTef);
                if (MDIdentity->bTEF_IMPAPENASVIACLIENTE)
                    break;
            }
            // The report is closed after a failure too, so neither the question nor a refusal
            // leaves it open on the printer.
            ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
            if (ok)
                break;
            MDInput->DesbloquearTecladoMouse();
            if (!Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?")))
                return false;
            MDInput->BloquearTecladoMouse();
        }
        // With the customer's copy alone, one report holding the first part is enough, whatever
        // number of copies is set.
        if (MDIdentity->bTEF_IMPAPENASVIACLIENTE)
            break;
    }
    MDInput->DesbloquearTecladoMouse();
    return true;
}

bool TDadosSiTef::ImprimirNaoFiscal(const QString &Comprovante)
{
    // Input stays blocked while the receipt prints and is given back however the printing ends;
    // the retry question is answered with the block set aside.
    MDInput->BloquearTecladoMouse();
    // Each return goes through this helper, so no path can leave the input blocked.
    const auto fim = [](bool r) {
        MDInput->DesbloquearTecladoMouse();
        return r;
    };
    tImpressora imp;
    Untfuncoes::DadosImpressora(90, imp);
    if (!imp.ImpressoraSelecionada || imp.Porta.trimmed().isEmpty())
        return fim(true);
    // A single receipt leaves one empty line more after each part than the sale's receipts.
    const int brancas = std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO) + 1;
    // The while repeats only the part whose job could not be opened; the parts before it are not
    // printed twice.
    for (int v = 0; v < std::max(1, MDIdentity->iTEF_NUMVIAS); ++v)
        for (const QStringList &p : partesSiTef(Comprovante))
            while (!imprimirTrabalhoSiTef(imp, p, false, brancas)) {
                MDInput->DesbloquearTecladoMouse();
                if (!Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?")))
                    return fim(false);
                MDInput->BloquearTecladoMouse();
            }
    return fim(true);
}
