/*
 * Loads a terminal's opening into the fields shown and records the start of an operation on it in
 * the journal. The usual path is entrar, then pdvInformado to read the terminal, consultarAbertura
 * to find its openings and mostrarAbertura to copy one into the fields. textoLog and
 * registrarIntencao take the date, and the latter also the opening, from those fields, so they
 * must run after mostrarAbertura and before Limpar.
 */
#include "cash/ShownOpening.h"
#include "core/store/TMDStore.h"

#include "cash/AberturaCaixa.h"
#include "cash/CaixaComum.h"
#include "cash/ECFCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/journal/OperacaoJournal.h"
#include "kit/access/Untfuncoes_acesso.h"

void ShownOpening::aviso(const QString &texto)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
}

bool ShownOpening::entrar(const char *ExibirVendaBruta, const QString &Formulario, const QString &SemDiaAberto)
{
    TMDCore &m = ModuloAtual();
    exibirVendaBruta = MDSettings(m).LerConfiguracao(QString::fromLatin1(ExibirVendaBruta)).toUpper() == QLatin1String("S");
    nivelAcesso = Untfuncoes::FiltrarUsuario(MDDatabase(m), MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, Formulario);
    // Rights are checked before the open day, so a user without access is told only that and
    // learns nothing about the day.
    if (nivelAcesso == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    QDate dia;
    if (!Untfuncoes::DiaAberto(MDDatabase(m), MDIdentity(m).iLojaPadrao, dia)) {
        aviso(SemDiaAberto);
        return false;
    }
    return true;
}

void ShownOpening::Limpar(bool TambemPDV)
{
    if (TambemPDV)
        cedPDV.clear();
    dedData = QDate();
    lblAbertura = 0;
    lblHora.clear();
    pnlGerente.clear();
    pnlOperador.clear();
    ccyFundoInicial = ccyVendaBruta = Currency();
}

int ShownOpening::pdvInformado()
{
    if (cedPDV.trimmed().isEmpty()) {
        // An empty field is announced on touch only; the keyboard side gets a silent 0. Either way
        // the opening on display is kept, as Limpar has not run yet.
        if (m_touch)
            aviso(QStringLiteral("Informe o PDV."));
        return 0;
    }
    bool ok = false;
    int pdv = cedPDV.trimmed().toInt(&ok);
    if (!ok)
        pdv = 0;
    // Clears the previous opening before the number is judged but keeps what was typed. If
    // terminal 3 is on display and "0" is entered, the refusal does not leave terminal 3's data
    // beside it.
    Limpar(false);
    if (pdv <= 0) {
        aviso(QStringLiteral("PDV inválido."));
        return 0;
    }
    return pdv;
}

bool ShownOpening::consultarAbertura(int PDV, const QString &Situacao, DataSetPtr &cx)
{
    TMDCore &m = ModuloAtual();
    // The result tells only whether the query ran: finding no opening is also true, with cx empty,
    // so the caller must test that before mostrarAbertura. Rows come oldest first, and the LEFT
    // JOINs keep an opening whose supervisor or operator has no employee record.
    return MDDatabase(m).Consultar(QStringLiteral("SELECT C.CAI_DATA, C.CAI_ABERTURA, C.CAI_HRABERTURA, C.CAI_VLRINICIAL, G.FUN_NOME AS GERENTE, "
                                      "O.FUN_NOME AS OPERADOR FROM CAIXA C "
                                      "LEFT JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = C.LOJ_CODIGO AND G.FUN_CODIGO = C.CAI_GERENTE "
                                      "LEFT JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.FUN_CODIGO = C.CAI_OPERADOR "
                                      "WHERE C.LOJ_CODIGO = :LOJ AND C.PDV_CODIGO = :PDV AND C.CAI_SITUACAO = :SIT "
                                      "ORDER BY C.CAI_DATA, C.CAI_ABERTURA"),
                       cx, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}, {"SIT", Situacao}})
        == TMDDatabase::rsOk;
}

// Copies the row the dataset stands on. ccyVendaBruta is not filled here; it stays at what Limpar
// or the caller set.
void ShownOpening::mostrarAbertura(const DataSet &cx)
{
    dedData = cx.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    lblAbertura = int(cx.FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
    lblHora = cx.FieldByName(QStringLiteral("CAI_HRABERTURA")).asTime().toString(QStringLiteral("HH:mm"));
    pnlGerente = QLatin1Char(' ') + cx.FieldByName(QStringLiteral("GERENTE")).asString();
    pnlOperador = QLatin1Char(' ') + cx.FieldByName(QStringLiteral("OPERADOR")).asString();
    ccyFundoInicial = cx.FieldByName(QStringLiteral("CAI_VLRINICIAL")).asCurrency();
}

void ShownOpening::enviarPendentes(int PDV)
{
    TMDCore &m = ModuloAtual();
    AberturaServicos &srv = AberturaServicos::instancia();
    if (MDIdentity(m).gb_NFCSAT && MDIdentity(m).gb_PDVTrabNotaFiscCons) {
        // The service is a hook that may not have been filled in, and it is tested because calling
        // an empty one would fail.
        if (srv.listarNFCeContingencia)
            srv.listarNFCeContingencia(PDV);
        else
            aviso(QStringLiteral("O envio das NFC-e em contingência ainda não está disponível."));
    }
    if (!chamarOuAvisar(srv.enviarFidelidade, ReenvioFidelidade(MDStore(m))))
        logar(QStringLiteral("não executado, indisponível: reenvio das vendas de fidelidade pendentes"));
}

QString ShownOpening::textoLog(int PDV) const
{
    // Both texts take store, terminal and date in the same order, so one chain of arguments serves
    // either.
    return (m_touch ? QStringLiteral("%1- PDV: %2- DATA: %3") : QStringLiteral("LOJ: %1 - PDV: %2 - DATA: %3"))
        .arg(MDIdentity->iLojaPadrao)
        .arg(PDV)
        .arg(Caixa::DataTexto(dedData));
}

bool ShownOpening::registrarIntencao(std::optional<OperacaoJournal> &j, int Etapa, int PDV, const QString &TextoLog,
                                     const QList<std::pair<QString, QString>> &Outros, const QStringList &Documentos)
{
    TMDCore &m = ModuloAtual();
    RecuperacaoJournal::Contadores antes;
    // The counters are read only when documents are to be issued. If they cannot be read, nothing
    // has been archived or recorded yet and j is unchanged.
    if (!Documentos.isEmpty() && !ECFCaixa::atual().Contadores(antes))
        return false;
    // Only for an empty j, the first stage of an operation. On a later stage j is already filled,
    // and the control found would be this operation's own, not one left by an earlier operation.
    if (!j && MDJournal(m).ExisteControleOperacao())
        logar(QStringLiteral("Controle de Operação anterior guardado em: ") + MDJournal(m).ArquivarControleOperacao());
    j.emplace(m, Etapa, MDIdentity(m).iLojaPadrao, dedData);
    j->definir(QStringLiteral("PDV"), QString::number(PDV));
    j->definir(QStringLiteral("CAI_ABERTURA"), QString::number(lblAbertura));
    j->definir(QStringLiteral("TextoLog"), TextoLog);
    for (const auto &[nome, valor] : Outros)
        j->definir(nome, valor);
    j->documentos(antes, Documentos);
    // When the record fails j is emptied, so the caller cannot go on with an intention that was
    // never written.
    if (!j->registrar()) {
        j.reset();
        return false;
    }
    return true;
}
