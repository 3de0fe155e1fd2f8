// The end of a table: its payment on the shared payment screen, and its cancellation.
#include "sale/table/TmdMesa.h"
#include "sale/table/MensagensMesa.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMDVenda.h"

namespace {

const QString kErroFinalizacao = QStringLiteral("Ocorreu erro durante a finalização da venda.\r"
                                                "Portanto, ela será perdida. Lance-a novamente.");
bool ativaMesa(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

} // namespace

bool TmdMesa::FinalizarVenda(Currency TotalBruto, Currency Acrescimo, Currency TxServico, const QString &ModoVenda)
{
    if (!bVendaAberta)
        return false;
    // The area goes to the payment screen as a message line when the store's areas are expanded.
    QStringList mensagem;
    if (ativaMesa("CFG_MESAREA") && ativaMesa("CFG_MESAREAEXPANDIDA") && !sMESA_AREA.trimmed().isEmpty())
        mensagem << QString() << sMESA_AREA.trimmed();
    MDVenda->VO.Limpar();
    const EntradaFinalizaVenda entrada{.VEN_CONTROLE = iVEN_CONTROLE,
                                       .TipoVenda = tvMesa,
                                       .VEN_VLRBRUTO = TotalBruto + TxServico,
                                       .Acrescimo = Acrescimo,
                                       .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                                       .Credito = vCredito,
                                       .FinalizarCupFiscal = bSistemaECF,
                                       .Mensagem = mensagem,
                                       .VEN_NUMSERIE = sVEN_NUMSERIE};
    const TelasFinaliza &telas = TelasFinaliza::instancia();
    const Recurso tela{true, QStringLiteral("A tela de finalização da venda")};
    ResultadoFinalizaVenda pago;
    if (ModoVenda == QLatin1String("D")) {
        QStringList cupom;
        pago = chamarOuAvisar(telas.FinalizaVenda, tela, entrada, &cupom).value_or(ResultadoFinalizaVenda{});
    } else if (ModoVenda == QLatin1String("TS")) {
        pago = chamarOuAvisar(telas.TouchFinalizaVenda, tela, entrada).value_or(ResultadoFinalizaVenda{});
    } else if (ModoVenda == QLatin1String("T")) {
        pago.Finalizada = true; // the waiter terminal takes no payment: the sale is stored as it is
    } else {
        return false;
    }
    if (!pago)
        return false;
    // The lock goes first, then the sale the payment screen closed is stored; a failed store was
    // told and dropped, and the sale ended all the same.
    (void)guardarVisita(kErroFinalizacao, true);
    return true;
}

bool TmdMesa::CancelarMesa(const QString &ModoVenda)
{
    if (!bVendaAberta)
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a mesa ") + QString::number(iMES_CODIGO) + QStringLiteral("?")))
        return false;
    int justificativa = 0;
    if (ativaMesa("CFG_MESAINFOJUSTCANC")) {
        QString texto;
        const std::optional<bool> r = chamarOuAvisar(Telas::instancia().Justificativa,
                                                     {true, QStringLiteral("A justificativa do cancelamento")}, justificativa, texto);
        if (!r)
            return false;
        if (!*r || texto.trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma justificativa."));
            return false;
        }
    }
    QString supervisor;
    const bool comAutorizacao = ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("T") || ModoVenda == QLatin1String("TS");
    if (ativaMesa("CFG_MESAUTCANCMESA") && comAutorizacao
        && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), ModoVenda != QLatin1String("D"), supervisor))
        return false;
    if (bSistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF)) {
        // Launches on a restaurant printer are refused (see InserirItem), so no table holds items
        // there to cancel.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda de mesa na impressora fiscal de restaurante ainda não está "
                                                      "disponível neste terminal."));
        return false;
    }
    AtualizarValorMesa();
    MDVenda->CancelarVenda(iVEN_CONTROLE, supervisor, QString(), true, justificativa);
    (void)chamarOuAvisar(Ganchos::instancia().CancelarVendaCupomFidelidade,
                         {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O cancelamento dos cupons promocionais")},
                         MDIdentity->dCAI_DATA, iVEN_CONTROLE);
    if (ativaMesa("CFG_MESIMPRCANCMESA"))
        Untfuncoes::ImprimirCancelamento();
    sVEN_SITUACAO = QStringLiteral("C");
    (void)guardarVisita(MensagensMesa::kErroConfirmacao); // a failed store was told; the table stays as it was stored
    return true;
}
