// The dedicated card client's receipts: the sale's card receipts after the coupon (bound to it on
// the fiscal printer, in a management report after a retry, or on the receipt printer of an NFC-e
// terminal), the single receipts of the cancellation and the reprint, and the reduced customer
// copy the coupon's footer takes. Only the transactions whose receipts printed stay in the list,
// so only they are confirmed.
#include "payment/tef/Untdtef.h"
#include "payment/tef/ImpressaoTef.h"
#include "payment/tef/BibliotecaTef.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <optional>

namespace {

// Each copy in a receipt file closes with a line holding this text. vias cuts the file at it, and
// imprimirLinhas hands it on to the shared printing routine.
const QString kFimVia = QStringLiteral("(NSU D-TEF");

void bloquearImpr(bool b) { BibliotecaTef::Bloquear(b); }

void esperarImpr(int ms) { ImpressaoTef::Esperar(ms); }

void logImpr(const QString &texto) { MDLogs->GravarLogPDVTXT(QStringLiteral("DTEF"), texto); }

// The client's receipt file; one that cannot be taken (missing, or too large to be a receipt) is
// logged with the reason.
bool lerArquivo(const QString &caminho, QStringList &linhas)
{
    // Only an oversized file is logged here; a missing one returns false silently. That suits the
    // reduced copy, which the printing methods treat as optional and simply print without.
    const ImpressaoTef::LeituraComprovante l = ImpressaoTef::LerComprovante(caminho, linhas);
    if (l == ImpressaoTef::LeituraComprovante::Grande)
        logImpr(ImpressaoTef::FaltaComprovante(l, caminho));
    return l == ImpressaoTef::LeituraComprovante::Lido;
}

// A receipt file the reprint must have: none when read, else what follows its name in the
// operator's message.
std::optional<QString> lerObrigatorio(const QString &caminho, QStringList &linhas)
{
    // Unlike lerArquivo, any outcome other than Lido is logged. The text returned starts with a
    // space, because the caller puts it straight after the file's name in its message.
    const ImpressaoTef::LeituraComprovante l = ImpressaoTef::LerComprovante(caminho, linhas);
    if (l == ImpressaoTef::LeituraComprovante::Lido)
        return std::nullopt;
    logImpr(ImpressaoTef::FaltaComprovante(l, caminho));
    return l == ImpressaoTef::LeituraComprovante::Grande
               ? QStringLiteral(" maior que %1 KB: não é um comprovante.").arg(ImpressaoTef::kLimiteComprovante / 1024)
               : QStringLiteral(" não encontrado.");
}

// The receipt file a sale's card must have: none when read, else the operator's message.
std::optional<QString> lerComprovanteVenda(const QString &caminho, QStringList &linhas)
{
    // The log and the operator get the same sentence. An empty optional means the lines were read,
    // so callers test the result for a failure text and not for success.
    const ImpressaoTef::LeituraComprovante l = ImpressaoTef::LerComprovante(caminho, linhas);
    if (l == ImpressaoTef::LeituraComprovante::Lido)
        return std::nullopt;
    logImpr(ImpressaoTef::FaltaComprovante(l, caminho));
    return ImpressaoTef::FaltaComprovante(l, caminho);
}

// The receipt's copies: each ends with its "(NSU D-TEF" line, which belongs to it.
QList<QStringList> vias(const QStringList &linhas)
{
    // Example: the lines "", "A", "(NSU D-TEF 1", "", "B", "(NSU D-TEF 2" give two copies, each of
    // two lines. The blanks before A and B are dropped, while a blank inside a copy is kept
    // because atual is no longer empty.
    QList<QStringList> r;
    QStringList atual;
    for (const QString &l : linhas) {
        if (atual.isEmpty() && l.trimmed().isEmpty())
            continue; // blanks before a copy
        atual << l;
        if (l.contains(kFimVia)) {
            r << atual;
            atual.clear();
        }
    }
    // Text after the last marker still becomes a copy, so a file without any marker prints as one
    // part instead of vanishing. Blank lines at the end were skipped above and add nothing.
    if (!atual.isEmpty())
        r << atual;
    return r;
}

// True limits a card's receipt to the customer's part: one copy, and within it either the reduced
// receipt or the first part of the full one.
bool apenasCliente(bool aa) { return aa || MDIdentity->bTEF_IMPAPENASVIACLIENTE; }

bool espacamento(bool relatorio) { return ImpressaoTef::Espacamento(relatorio); }

bool imprimirLinhas(bool relatorio, const QStringList &linhas) { return ImpressaoTef::ImprimirLinhas(relatorio, linhas, kFimVia); }

} // namespace

// Reads only the first transaction's reduced receipt, the file named with an "R" before the usual
// name. The list is cleared first, so each false return leaves Comprovante empty.
bool TDadosDTef::ViaReduzida(QStringList &Comprovante)
{
    Comprovante.clear();
    if (aDadosTef.empty())
        return false;
    int copias = 1;
    QString pasta;
    CarregarDadosTef(copias, pasta);
    QStringList l;
    if (!lerArquivo(pasta + QLatin1Char('R') + Untdtef::NomeComprovante(QString::fromLatin1(aDadosTef.front().fNSU), MDIdentity->iPDV_CODIGO), l))
        return false;
    Comprovante = l;
    return !Comprovante.isEmpty();
}

// Prints each transaction in turn and rebuilds the two lists from those that count as printed. A
// failed attempt starts the transaction's printing again from its first line. The result is false
// when no transaction is left to confirm.
bool TDadosDTef::ImprimirDTefFiscal(bool ImpViaReduzida)
{
    const int ecf = MDIdentity->iECF;
    bloquearImpr(true);
    if (m_dialogo)
        m_dialogo->ExibirMensagem(QString(), false, false);
    // relatorio lives outside the transaction loop and is never set back. Once one retry has moved
    // to the management report, the remaining transactions of the sale print there too.
    bool abandonado = false, relatorio = false;
    std::vector<Untmd::TDados> impressas;
    std::vector<int> idsImpressas;
    const bool aa = apenasCliente(bTefAutoAtendimentoCliente());
    // Filled at most once with the printer's own coupon number, then shared by the transactions
    // that carry none.
    QString cooImpressora;
    for (size_t i = 0; i < aDadosTef.size() && !abandonado; ++i) {
        const Untmd::TDados &d = aDadosTef[i];
        int copias = 1;
        QString pasta;
        CarregarDadosTef(copias, pasta);
        if (aa)
            copias = 1;
        const QString nome = Untdtef::NomeComprovante(QString::fromLatin1(d.fNSU), MDIdentity->iPDV_CODIGO);
        QStringList completo, reduzido;
        // A sale card without its full receipt is left out of impressas, so it drops from
        // aDadosTef at the end, and the loop goes on to the next card.
        if (const auto falta = lerComprovanteVenda(pasta + nome, completo)) {
            mostrarErro(*falta);
            continue; // neither printed nor confirmed
        }
        (void)lerArquivo(pasta + QLatin1Char('R') + nome, reduzido);
        const QList<QStringList> partes = vias(completo);
        // The count of automatic retries starts again for each transaction.
        int retentativas = 0;
        for (;;) {
            bool falhou = false;
            QString passo;
            // Prints one copy: the reduced receipt if it applies, then the parts of the full one
            // with spacing between them. False at the first line or spacing the printer refuses,
            // which the caller turns into a retry. rel picks the management report or the bound
            // receipt.
            auto imprimirVia = [&](int via, bool rel) {
                // the reduced copy in front of the full receipt
                const bool comReduzida = rel ? !reduzido.isEmpty() : ((via >= 2 && ImpViaReduzida) || (!ImpViaReduzida && !reduzido.isEmpty()));
                // In customer-only mode a reduced receipt replaces the full one. Without a reduced
                // file the full receipt is printed, but the loop below stops after its first part.
                const bool completoSegue = !(aa && !reduzido.isEmpty());
                if (comReduzida) {
                    if (!imprimirLinhas(rel, reduzido))
                        return false;
                    if (completoSegue && !espacamento(rel))
                        return false;
                }
                if (!completoSegue)
                    return true;
                for (int k = 0; k < partes.size(); ++k) {
                    if (k > 0 && !espacamento(rel))
                        return false;
                    if (!imprimirLinhas(rel, partes[k]))
                        return false;
                    if (aa)
                        break;
                }
                Q_UNUSED(via);
                return true;
            };
            if (relatorio) {
                // The failed attempt may have left a receipt open on the printer, so it is closed
                // before the report is opened. Its outcome is not examined.
                ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
                if (!ImpressaoTef::AbrirRelGerencial(ecf)) {
                    falhou = true;
                    passo = QStringLiteral("Não foi possível abrir o Relatório Gerencial.");
                } else if (!ImpressaoTef::ImprTextoRelGerencial(ecf, QStringLiteral(" "))) {
                    falhou = true;
                    passo = QStringLiteral("não foi possível imprimir linha do Relatório Gerencial.");
                }
                for (int v = 1; v <= copias && !falhou; ++v) {
                    // between two copies the spacing goes through the bound receipt's text, as
                    // the other client's report does
                    if (v > 1 && !espacamento(false)) {
                        falhou = true;
                        passo = QStringLiteral("não foi possível imprimir linha do Relatório Gerencial.");
                    } else if (!imprimirVia(v, true)) {
                        falhou = true;
                        passo = QStringLiteral("não foi possível imprimir linha do Relatório Gerencial.");
                    }
                }
                if (!falhou && !ImpressaoTef::FuncFecharCupomNFV(ecf, QStringLiteral("RG"))) {
                    // a closing that failed goes to the retry question only when the system may
                    // retry by itself; otherwise the transaction counts as printed
                    bloquearImpr(false);
                    if (!ImpressaoTef::RetentativaAutomatica(retentativas))
                        break;
                    falhou = true;
                    passo = QStringLiteral("não foi possível fechar o Relatório Gerencial.");
                }
            } else {
                // Example: customer-only mode sets copias to 1. If the coupon already carried the
                // reduced copy, primeira becomes 2, 2 > 1 leaves the retry loop, and the
                // transaction is kept as printed without opening a receipt.
                int primeira = 1;
                if (aa && ImpViaReduzida && !reduzido.isEmpty())
                    primeira = 2;
                if (primeira > copias)
                    break; // the coupon's footer held the only copy: printed
                QString coo = d.fCOO.trimmed();
                // A blank or all-zero number, such as "000000", cannot tie the receipt to a
                // coupon, so the number is asked of the printer.
                if (coo.isEmpty() || coo.toLongLong() == 0) {
                    if (cooImpressora.isEmpty())
                        (void)ImpressaoTef::NumeroCupom(ecf, cooImpressora);
                    coo = cooImpressora;
                }
                bool okV = false;
                // A stored value that does not parse is sent as blank text and not as zero.
                const Currency valor = Currency::fromString(d.fValor, &okV);
                const QString serie = ModuloExiste() ? QString() : QString();
                if (!ImpressaoTef::AbrirCupomNFV(ecf, serie, QString(), ImpressaoTef::NomeFinalizador(d.fFIN_CODIGO),
                                           okV ? valor.format(QStringLiteral("######0.00")) : QString(), coo)) {
                    falhou = true;
                    passo = QStringLiteral("não foi possível abrir o Cupom Não Fiscal Vinculado.");
                }
                for (int v = primeira; v <= copias && !falhou; ++v) {
                    if (v > primeira && !espacamento(false)) {
                        falhou = true;
                        passo = QStringLiteral("não foi possível imprimir linha do Cupom Não Fiscal Vinculado.");
                    } else if (!imprimirVia(v, false)) {
                        falhou = true;
                        passo = QStringLiteral("não foi possível imprimir linha do Cupom Não Fiscal Vinculado.");
                    }
                }
                if (!falhou && !ImpressaoTef::FuncFecharCupomNFV(ecf, QStringLiteral("RG"))) {
                    // a closing that failed without a restored printer counts as printed
                    bloquearImpr(false);
                    if (!ImpressaoTef::RetentativaAutomatica(retentativas))
                        break;
                    falhou = true;
                    passo = QStringLiteral("Não foi possível fechar o Cupom Não Fiscal Vinculado.");
                }
            }
            if (!falhou)
                break;
            // the retry question
            bloquearImpr(false);
            // While automatic retries are allowed no question is put to the operator; after that
            // each failure asks. Both roads log the step that failed, held in passo.
            if (ImpressaoTef::RetentativaAutomatica(retentativas)) {
                ++retentativas;
                logImpr(QStringLiteral("DTEFImprimir: ") + passo + QStringLiteral(" >> INICIAR TENTATIVA AUTOMÁTICA PELO SISTEMA"));
                if (m_dialogo)
                    m_dialogo->ExibirMensagem(QStringLiteral("AGUARDE, vai iniciar uma nova tentativa de impressão..."), false, true);
            } else {
                if (m_dialogo)
                    m_dialogo->ExibirMensagem(QStringLiteral("AGUARDE, vai iniciar uma nova tentativa de impressão..."), false, true);
                const bool sim = Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?"), false, 1, aa);
                logImpr(QStringLiteral("DTEFImprimir: ") + passo + (sim ? QStringLiteral(" >> SIM") : QStringLiteral(" >> NÃO")));
                if (!sim) {
                    // The operator gave up: whatever is still open on the printer is closed, and
                    // abandonado ends the outer loop as well.
                    ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
                    abandonado = true;
                    break;
                }
            }
            // Input is locked again, the printer gets eight seconds to recover, and the next pass
            // uses the management report instead of the bound receipt.
            bloquearImpr(true);
            esperarImpr(8000);
            relatorio = true;
        }
        // Giving up on one card discards the earlier ones too. With two cards, the first printed
        // and the second abandoned, both lists end empty and the method returns false, so the
        // sale's cards stand or fall together.
        if (abandonado) {
            impressas.clear();
            idsImpressas.clear();
        } else {
            impressas.push_back(d);
            // The journal number is matched by position, so both lists must keep the same order
            // and length. A transaction without a number gets 0.
            idsImpressas.push_back(i < aIdJournal.size() ? aIdJournal[i] : 0);
        }
    }
    // The method returns with the lock on; it does not release input itself.
    bloquearImpr(true);
    // Both lists are replaced together. Changing one alone would pair transactions with the wrong
    // journal rows.
    aDadosTef = impressas;
    aIdJournal = idsImpressas;
    return !aDadosTef.empty();
}

// Receipt-printer counterpart of ImprimirDTefFiscal, with a stricter rule: the first failure ends
// the run and empties both lists, so no card is left to confirm, even one whose receipt has come
// out.
bool TDadosDTef::ImprimirDTefNaoFiscal()
{
    bloquearImpr(true);
    if (m_dialogo)
        m_dialogo->ExibirMensagem(QString(), false, false);
    tImpressora imp;
    Untfuncoes::DadosImpressora(90, imp);
    // This return leaves aDadosTef untouched, so a terminal without a receipt printer keeps its
    // cards for confirmation.
    if (!imp.ImpressoraSelecionada || imp.Porta.trimmed().isEmpty())
        return true; // no receipt printer here: nothing to print
    const bool aa = apenasCliente(bTefAutoAtendimentoCliente());
    // Line feeds before the cut: n + 1 blank lines are sent. A setting of 0 is raised to 1 and
    // gives two of them.
    const int n = std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO);
    bool falhou = false;
    for (size_t i = 0; i < aDadosTef.size() && !falhou; ++i) {
        int copias = 1;
        QString pasta;
        CarregarDadosTef(copias, pasta);
        if (aa)
            copias = 1;
        const QString nome = Untdtef::NomeComprovante(QString::fromLatin1(aDadosTef[i].fNSU), MDIdentity->iPDV_CODIGO);
        QStringList completo, reduzido;
        (void)lerArquivo(pasta + QLatin1Char('R') + nome, reduzido);
        // A missing full receipt fails the whole sale here, whereas the fiscal route skips that
        // one card and continues.
        if (const auto falta = lerComprovanteVenda(pasta + nome, completo)) {
            mostrarErro(*falta);
            falhou = true;
            break;
        }
        const QList<QStringList> partes = vias(completo);
        // One print job for one part: open the printer, write the lines, feed, cut and close. The
        // cut comes after the feed so that the last lines clear the blade. False only when the
        // printer could not be opened.
        auto trabalho = [&](const QStringList &linhas) {
            ArquivoImpressao F;
            if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true, QStringLiteral("Impressão do comprovante de TEF.")))
                return false;
            int linha = 0;
            for (const QString &l : linhas)
                Untfuncoes::Say(linha + 1, 0, linha, F, l);
            for (int k = 0; k < n + 1; ++k)
                Untfuncoes::Say(linha + 1, 0, linha, F, QString());
            F.escrever(imp.CMDGuilhotina);
            Untfuncoes::FecharImpressao(F);
            return true;
        };
        for (int v = 0; v < copias && !falhou; ++v) {
            if (!reduzido.isEmpty()) {
                if (!trabalho(reduzido)) {
                    falhou = true;
                    break;
                }
                // The reduced receipt was the customer's copy, so the full one is skipped in
                // customer-only mode.
                if (aa)
                    continue;
            }
            for (const QStringList &p : partes) {
                if (!trabalho(p)) {
                    falhou = true;
                    break;
                }
                if (aa)
                    break;
            }
        }
    }
    bloquearImpr(true);
    // Both lists go together, as the confirmation walks them in parallel with the journal.
    if (falhou) {
        aDadosTef.clear();
        aIdJournal.clear();
    }
    return !falhou;
}

// Prints one file in management reports, one report per copy, without a retry. No result is
// returned: after a failure it stops and releases input.
void TDadosDTef::ImprimirFiscal(const QString &Arquivo, int Copias)
{
    const int ecf = MDIdentity->iECF;
    bloquearImpr(true);
    QStringList linhas;
    if (const auto falta = lerObrigatorio(Arquivo, linhas)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Problemas na Impressão: arquivo ") + Arquivo + *falta);
        bloquearImpr(false);
        return;
    }
    const QList<QStringList> partes = vias(linhas);
    // At least one copy is printed, so Copias of 0 counts as 1.
    for (int v = 0; v < std::max(1, Copias); ++v) {
        if (!ImpressaoTef::AbrirRelGerencial(ecf))
            break;
        bool ok = true;
        for (int k = 0; k < partes.size() && ok; ++k) {
            if (k > 0 && !espacamento(true)) {
                ok = false;
                break;
            }
            for (const QString &l : partes[k])
                if (!(ok = ImpressaoTef::ImprTextoRelGerencial(ecf, l)))
                    break;
            // Customer-only mode stops after the first part, and the test after the report's
            // closing stops after the first copy.
            if (MDIdentity->bTEF_IMPAPENASVIACLIENTE)
                break;
        }
        // A line was refused with the report open. It is closed here so that it does not block the
        // printer's next document, and the remaining copies are dropped.
        if (!ok) {
            ImpressaoTef::FecharCupomNFV(ecf, QStringLiteral("RG"));
            break;
        }
        if (!ImpressaoTef::FuncFecharCupomNFV(ecf, QStringLiteral("RG")))
            break;
        if (MDIdentity->bTEF_IMPAPENASVIACLIENTE)
            break;
    }
    bloquearImpr(false);
}

// Prints one file on the receipt printer, each part as its own cut job. A terminal without such a
// printer counts as success; a missing file or an operator who gives up returns false. Every exit
// releases the input lock.
bool TDadosDTef::ImprimirNaoFiscal(const QString &Arquivo, int Copias)
{
    bloquearImpr(true);
    tImpressora imp;
    Untfuncoes::DadosImpressora(90, imp);
    if (!imp.ImpressoraSelecionada || imp.Porta.trimmed().isEmpty()) {
        bloquearImpr(false);
        return true;
    }
    QStringList linhas;
    if (const auto falta = lerObrigatorio(Arquivo, linhas)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Problemas na Impressão: arquivo ") + Arquivo + *falta);
        bloquearImpr(false);
        return false;
    }
    // Same feed as in ImprimirDTefNaoFiscal: n + 1 blank lines before the cut, at least two.
    const int n = std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO);
    for (int v = 0; v < std::max(1, Copias); ++v)
        for (const QStringList &p : vias(linhas)) {
            ArquivoImpressao F;
            // Repeats until the printer opens or the operator declines. Declining returns false
            // even when earlier parts have already come out, and a later call starts again from
            // the first part.
            while (!Untfuncoes::AbrirImpressaoPerfil(F, imp, false, QStringLiteral("Impressão do comprovante de TEF."))) {
                if (!Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?"))) {
                    bloquearImpr(false);
                    return false;
                }
            }
            int linha = 0;
            for (const QString &l : p)
                Untfuncoes::Say(linha + 1, 0, linha, F, l);
            for (int k = 0; k < n + 1; ++k)
                Untfuncoes::Say(linha + 1, 0, linha, F, QString());
            F.escrever(imp.CMDGuilhotina);
            Untfuncoes::FecharImpressao(F);
        }
    bloquearImpr(false);
    return true;
}
