// The fiscal-modules screen's actions.
#include "fiscal/ecf/ModulosFiscais.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "kit/access/TfrmAutorizar.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace ModulosFiscais {

MENDRO_REGISTRO_GANCHOS(Ganchos)

namespace {

// Rows go to the default store. Only Programar passes a Texto, the supervisor who authorised; the
// other actions leave it empty.
void auditoria(int Modulo, int Acao, const QString &Texto = {})
{
    TMDCore &m = ModuloAtual();
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, Modulo, Acao, Texto);
}

// A question, then the facade call and the audit row whatever its result. A question whose "Sim"
// reprograms the printer, which no key takes back, proposes "Não" (`Botao` 2).
void comPergunta(const QString &Chave, const QString &Pergunta, int Modulo, const std::function<bool()> &Chamada, int Botao = 1)
{
    // The short circuit keeps the order: a user without the permission gets the refusal and never
    // sees the question.
    if (!Permitido(Chave) || !Untfuncoes::Confirmar(Pergunta, false, Botao))
        return;
    (void)Chamada(); // the facade reports its own failures
    auditoria(Modulo, 4);
}

} // namespace

bool Permitido(const QString &Chave)
{
    TMDCore &m = ModuloAtual();
    // The key is looked up for the logged user in the default store. A refusal is shown here, so
    // callers just return on false and must not add a message of their own.
    if (Untfuncoes::FiltrarUsuario(MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, Chave, true) >= 1)
        return true;
    Untfuncoes::MensagemPermissaoNaoConcedida();
    return false;
}

void LeituraX()
{
    comPergunta(QStringLiteral("mnuECFLeituraX"), QStringLiteral("Emitir Leitura X?"), 85, [] {
        DriverAmbiente::instancia().AtualizarTela();
        return Untecf::LeituraX(MDIdentity->iECF);
    });
}

void UltimaReducaoZ()
{
    if (!Permitido(QStringLiteral("mnuECFUltimaReducaoZ")))
        return;
    const Untecf::GanchosReducaoZ &g = Untecf::GanchosReducaoZ::instancia();
    // The dialog is reached through a hook, which may be empty. In that case the operator is told
    // and no audit row is written.
    if (!g.confirmar) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Os dados da última Redução Z não estão disponíveis."));
        return;
    }
    (void)g.confirmar(false); // information mode: the answer means nothing
    auditoria(87, 4);
}

void DataHoraImpressora()
{
    if (!Permitido(QStringLiteral("mnuECFDataHoraImpressora")))
        return;
    QString data, hora;
    // A failed reading returns before the message and before the audit row. That differs from
    // comPergunta, which records the action whatever the facade answered.
    if (!Untecf::DataHoraImpressora(MDIdentity->iECF, data, hora, true))
        return;
    Untfuncoes::Mensagem(QStringLiteral("DADOS DO ECF"), QStringLiteral("Data: ") + data + QStringLiteral("\rHora: ") + hora);
    auditoria(88, 4);
}

void DataMovimento()
{
    if (!Permitido(QStringLiteral("mnuECFDataMovimento")))
        return;
    QString data;
    // As in DataHoraImpressora, only a date that was really read is shown and audited.
    if (!Untecf::DataMovimento(MDIdentity->iECF, data, true))
        return;
    Untfuncoes::Mensagem(QStringLiteral("DADOS DO ÚLTIMO MOVIMENTO"), QStringLiteral("Data Movimento: ") + data);
    auditoria(89, 4);
}

void NumSerieVersao()
{
    if (!Permitido(QStringLiteral("mnuECFNumSerieVerFirm")))
        return;
    QString serie, versao;
    // Both texts come from one call, so either both are shown or nothing is, and the audit row
    // follows only a successful reading.
    if (!Untecf::NumSerieVerFirmWare(MDIdentity->iECF, serie, versao, true))
        return;
    Untfuncoes::Mensagem(QStringLiteral("DADOS DO ECF"),
                         QStringLiteral("Número de Série: ") + serie + QStringLiteral("\rVersão FirmWare: ") + versao);
    auditoria(90, 4);
}

void HorarioVerao()
{
    comPergunta(QStringLiteral("mnuECFHorarioVerao"), QStringLiteral("Deseja programar/desprogramar horário de verão?"), 91,
                [] { return Untecf::ProgramarHorarioVerao(MDIdentity->iECF); }, 2);
}

void Truncamento()
{
    comPergunta(QStringLiteral("mnuECFTruncamento"), QStringLiteral("Deseja programar/desprogramar truncamento?"), 92,
                [] { return Untecf::ProgramarTruncamento(MDIdentity->iECF, true); }, 2);
}

void Arredondamento()
{
    comPergunta(QStringLiteral("mnuECFArredondamento"), QStringLiteral("Deseja programar/desprogramar arredondamento?"), 93,
                [] { return Untecf::ProgramarArredondamento(MDIdentity->iECF, true); }, 2);
}

void MesasContasAbertas()
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Emitir Relatório Gerencial \"Mesas/Contas Cliente Abertas\"?")))
        return;
    const Untecf::GanchosReducaoZ &g = Untecf::GanchosReducaoZ::instancia();
    // The hook is tested before the waiting message goes up, so the early return leaves no message
    // to take down.
    if (!g.mesasAbertas) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("O relatório de mesas e contas de cliente abertas ainda não está disponível."));
        return;
    }
    // This message and the one with an empty text after the report are a pair around the work; a
    // return added between them would skip the second.
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false);
    g.mesasAbertas();
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QString(), false, false, false);
}

// Runs the three programming actions on one path, with the differences held in a table. Each gate
// must pass before the next is reached: permission, warning, supervisor. Dialogo is then called at
// least once, and again as long as it programs something and the operator wants another.
void Programar(Programacao Tipo, const std::function<bool()> &Dialogo)
{
    struct Dados
    {
        const char *chave;
        int modulo;
        bool interrogacao;
        const char *outra;
    };
    // Indexed by the numeric value of Programacao, so the rows must keep the order of the enum.
    // FormaPagamento, for instance, is 2 and takes the third row, with module 155. A new enum
    // value needs its row here, or the index runs past the table.
    static const Dados tabela[] = {
        {"MNUECFPROGRAMARALIQUOTA", 153, true, "Deseja cadastrar outra alíquota?"},
        {"MNUECFPROGRAMARRELATORIOGERENCIAL", 154, false, "Deseja cadastrar outro relatório gerencial?"},
        {"MNUECFPROGRAMARFORMAPAGAMENTO", 155, false, "Deseja cadastrar outra forma de pagamento?"},
    };
    const Dados &d = tabela[int(Tipo)];
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), false, false);
    (void)Untecf::ValidacaoECF(false, true); // the outcome does not stop the programming
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    if (!Permitido(QString::fromLatin1(d.chave)))
        return;
    QString aviso = QStringLiteral("Quaisquer informações cadastradas incorretamente só poderão ser corrigidas via Intervenção "
                                   "Técnica do Credenciado do ECF.\r\rDeseja realmente continuar");
    // Only the rate question ends with a question mark; the other two show the same warning
    // without it.
    if (d.interrogacao)
        aviso += QLatin1Char('?');
    if (!Untfuncoes::Confirmar(aviso))
        return;
    QString supervisor;
    // Fills supervisor, which goes into each audit row of the loop. One authorisation covers the
    // entries made until the loop ends.
    if (!TfrmTouchAutorizar::ExibirForm(supervisor, QString()))
        return;
    for (;;) {
        // False means that nothing was programmed, so the loop ends without an audit row for this
        // round.
        if (!Dialogo())
            return;
        // The answer is kept until the audit row is written, so the last entry is recorded too.
        // With two rates programmed and then a "no", two rows are written.
        const bool outra = Untfuncoes::Confirmar(QString::fromUtf8(d.outra));
        auditoria(d.modulo, 1, supervisor);
        if (!outra)
            return;
    }
}

void LeituraMemoriaFiscal()
{
    // The permission is settled before the hook is called with "modulo" as its Local.
    if (!Permitido(kLeituraMF))
        return;
    (void)chamarOuAvisar(Ganchos::instancia().abrirLeituraMemoriaFiscal,
                         {true, QStringLiteral("A leitura da memória fiscal")}, QStringLiteral("modulo"));
}

void LeituraMFD()
{
    (void)chamarOuAvisar(Ganchos::instancia().abrirLeituraMFD, {true, QStringLiteral("A leitura da memória MFD")},
                         QStringLiteral("modulo"));
}

} // namespace ModulosFiscais
