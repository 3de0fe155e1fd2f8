/*
 * Opens the cash day of a terminal: it checks the user, settles the opening date, numbers the
 * opening, drives the fiscal printer where the terminal uses one and stores the result. Entrar
 * ends in ValidarAbertura; leaving the terminal field runs ValidarTerminal and then Abertura,
 * which enables the button that Confirmar requires. Confirmar takes the locks and hands over to
 * confirmarComTrava, which journals the intent, prints, stores and closes the journal in that
 * order, so the recovery can finish an interrupted opening. The steps share the object's fields,
 * so a later one relies on the dates, number and fund left by the earlier ones.
 */
#include "cash/AberturaCaixa.h"
#include "fiscal/ecf/Untecf_estoque.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "core/store/TMDStore.h"

#include "cash/CaixaComum.h"
#include "cash/ECFCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/Untmd.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

namespace {

using Avisos::aviso;

// Used in pairs around printer work: one call with true before it and one with the same text and
// false after it, also when the printer refused.
void aguarde(const QString &texto, bool exibir)
{
    Untfuncoes::Mensagem(kAtencao, texto, true, false, exibir);
}

using Caixa::DataTexto;

using Caixa::pdvDigitado;

} // namespace

QString ReducaoIndisponivel()
{
    return QStringLiteral("A redução de caixa ainda não está disponível.");
}

// Runs after the printing and before the store, so it returns nothing: a failed copy must not stop
// an opening that the printer may already have on paper.
void AtualizarEstPosicaoDiaAnt(TMDCore &m, int loja)
{
    // a failed copy keeps the previous one whole; the opening goes on
    const auto relogio = [](QString &Data, QString &Hora) { return ECFCaixa::atual().DataHoraImpressora(Data, Hora); };
    if (!Untecf::AtualizarEstPosicaoDiaAnt(m, loja, relogio))
        MDLogs(m).GravarLogTXT(QStringLiteral("Falha na cópia diária da posição de estoque da loja %1; mantida a anterior.").arg(loja));
}

void IniciarAtualizadorImagens(TMDCore &m, int loja)
{
    // FIRST 1 makes this an existence test: one pending picture is enough to start the updater. A
    // failed query and an empty result both leave without starting it.
    DataSetPtr img;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 1 FROM DOWNLOADIMAGEM WHERE LOJ_CODIGO = :L AND DOW_ARQUIVOMOVIDO = 'N'"),
                                img, TMDDatabase::ibtAuxiliar, {{"L", loja}})
            != TMDDatabase::rsOk
        || img->IsEmpty())
        return; // a failed look-up was shown and logged by the database layer
    const QString programa = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MendroUpdate"));
    // The detached process outlives this program and does not hold up the opening. A missing file,
    // one that is not executable and a failed start all end in the same log line.
    if (!QFileInfo(programa).isExecutable() || !QProcess::startDetached(programa, {QStringLiteral("/I")}))
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("MENDROUPDATE"), QStringLiteral("Imagens pendentes; o MendroUpdate não foi encontrado."));
}

MENDRO_REGISTRO_GANCHOS(AberturaServicos)

AberturaCaixa::AberturaCaixa(TMDCore *md) : m_md(md ? *md : ModuloAtual()) {}

void AberturaCaixa::indisponivel(const QString &texto)
{
    pulado(texto);
    aviso(texto);
}

void AberturaCaixa::pulado(const QString &servico)
{
    MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("ABERTURA"), QStringLiteral("Abertura de caixa: não executado, indisponível: ") + servico);
}

AberturaCaixa::~AberturaCaixa()
{
    destravar();
}

// Besides refusing, this fills what the later steps read: the access level, the terminal text, the
// site codes and the two operator lists. The date is settled last, so none of its questions appear
// for a user or store that cannot open.
bool AberturaCaixa::Entrar()
{
    TMDCore &m = m_md;
    // Compares the first two characters after upper-casing, so "g.loja" and "G.LOJA" are both
    // refused while "gloja" passes.
    if (MDIdentity(m).sUSU_NOME.toUpper().startsWith(QLatin1String("G."))) {
        aviso(QStringLiteral("Usuário geral não pode realizar a abertura de caixa.\rÉ permitido somente usuário de loja."));
        return false;
    }
    // Level 0 is turned away here. Level 1 may enter and look at the screen, but Confirmar refuses
    // anything below 2.
    nivelAcesso = Untfuncoes::FiltrarUsuario(MDDatabase(m), MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, QStringLiteral("frmAberturaCaixa"));
    if (nivelAcesso == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    // The product must be active both in CADPRODUTO and in its CADPRODUTONIVEL row; one such
    // product is enough. A failed query returns before the emptiness test, so it is not mistaken
    // for a store without products.
    DataSetPtr prod;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 P.PRO_CODIGO FROM CADPRODUTO P JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                               "AND N.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S'"),
                prod, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false; // shown by the database layer
    if (prod->IsEmpty()) {
        aviso(MDConfigFiscal(m).gb_Sincronismo
                  ? QStringLiteral("Não existem produtos cadastrados, é necessário baixar o cardápio da loja.\rPara realizar esta "
                                   "operação acesse: Menu Principal > Comunicação > 01 - Atualização de tabelas > Atualização de "
                                   "produtos On-Line.")
                  : QStringLiteral("Não existem produtos cadastrados.\rPara realizar o cadastro acesse: Menu Principal > "
                                   "Configurações e Cadastros > 05 - Produtos."));
        return false;
    }
    // Padded to two digits, so terminal 7 is shown as "07" and 12 stays "12".
    cedPDV = QStringLiteral("%1").arg(MDIdentity(m).iPDV_CODIGO, 2, 10, QLatin1Char('0'));
    DataSetPtr loja;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT LOJ_FANTASIA, LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), loja,
                    1, {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    if (loja->IsEmpty()) {
        aviso(QStringLiteral("A loja padrão não está cadastrada."));
        return false;
    }
    sCodFranqueador = loja->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString();
    sCodLoja = loja->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString();
    // Fills the names and their codes side by side in the same order. operadorIndice points into
    // both lists, so neither may be sorted or filtered alone.
    MDDatabase(m).PreencherCombo(cbxOperador, slCadFuncionario, QStringLiteral("FUN_NOME"), QStringLiteral("CADFUNCIONARIO"),
                     QStringLiteral("LOJ_CODIGO = :LOJ AND FUN_OPERADORCX = 'S' AND FUN_ATIVO = 'S'"), QStringLiteral("FUN_NOME"),
                     QStringLiteral("FUN_CODIGO"), false, {{"LOJ", MDIdentity(m).iLojaPadrao}});
    return ValidarAbertura();
}

// Reads the store's open days, may send the operator to close an older one, then picks the date:
// today when no day is open, the open day when the store is not a 24-hour one, and otherwise the
// later open day or a new date. The result goes to dData and dedData.
bool AberturaCaixa::ValidarAbertura()
{
    TMDCore &m = m_md;
    AberturaServicos &srv = AberturaServicos::instancia();
    const int pdv = pdvDigitado(cedPDV);
    // Closing a day on the situation panel changes the rows just read, so the whole reading starts
    // again after it. m_perguntouDiaAnterior is set before the question, which limits the loop to
    // two passes and the question to once per object.
    for (;;) {
        DataSetPtr dias;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'S' "
                                       "ORDER BY CAI_DATA"),
                        dias, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}})
            != TMDDatabase::rsOk)
            return false; // "no open day" would start a new day
        const int qtd = dias->RecordCount();
        // "First opening" here means that the store has no open day at all, not that the terminal
        // is opening for the first time.
        bPrimeiraAbertura = qtd == 0;
        bExisteDuasDatasAbertas = qtd == 2;
        dData1 = dData2 = QDate();
        // With the 10th alone open, both dates are the 10th. With the 10th and the 11th open,
        // dData1 is the 10th and dData2 the 11th, thanks to the ascending order of the query.
        if (qtd > 0) {
            dias->First();
            dData1 = dData2 = dias->FieldByName(QStringLiteral("CAI_DATA")).asDate();
            if (qtd == 2) {
                dias->Next();
                dData2 = dias->FieldByName(QStringLiteral("CAI_DATA")).asDate();
            }
        }
        // Starts from the store's later open day. Where terminals can be on different days, the
        // terminal's own latest open day replaces it, so the question below names the day this
        // terminal has to close.
        QDate ultimoPDV = dData2;
        if (MDSettings(m).bCFG_LOJA24H || bExisteDuasDatasAbertas) {
            DataSetPtr d;
            if (MDDatabase(m).Consultar(QStringLiteral("SELECT MAX(CAI_DATA) AS CAI_DATA FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ "
                                           "AND PDV_CODIGO = :PDV AND CAI_ABERTO = 'S'"),
                            d, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}})
                != TMDDatabase::rsOk)
                return false;
            // MAX returns one row holding a null when the terminal has no open day; the store's
            // date is then kept.
            if (!d->IsEmpty() && !d->FieldByName(QStringLiteral("CAI_DATA")).isNull())
                ultimoPDV = d->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        }
        const QDateTime servidor = MDDatabase(m).DataHoraServidor();
        // Asked from 07:00 on, by the server's clock. With the 10th open, at 06:59 on the 11th
        // nothing is asked, since trading may have run past midnight; at 07:00 the question
        // appears.
        if (!bPrimeiraAbertura && !m_perguntouDiaAnterior && ultimoPDV < servidor.date() && servidor.time().hour() > 6) {
            m_perguntouDiaAnterior = true;
            if (Untfuncoes::Confirmar(QStringLiteral("O caixa do dia ") + DataTexto(ultimoPDV)
                                      + QStringLiteral(" encontra-se aberto.\rPara realizar a abertura de caixa com a data de hoje (")
                                      + DataTexto(servidor.date())
                                      + QStringLiteral("),  é necessário que o caixa do dia anterior esteja fechado. \rDeseja "
                                                       "realizar o ")
                                      + (touch ? QStringLiteral("encerramento do dia ") : QStringLiteral("Encerramento do dia "))
                                      + DataTexto(ultimoPDV) + QStringLiteral(" agora?"))) {
                if (srv.exibirSituacaoPDV)
                    srv.exibirSituacaoPDV();
                else
                    indisponivel(QStringLiteral("O painel de situação dos PDVs ainda não está disponível."));
                continue;
            }
        }
        break;
    }
    if (bPrimeiraAbertura) {
        dData = Caixa::Agora().date();
        // A store synchronised with the head office fetches the day's updates now and has its date
        // fixed to today. In other stores the operator may still change dedData, which is checked
        // again at the confirmation.
        if (MDConfigFiscal(m).gb_Sincronismo)
            sincronizar();
        dataEditavel = !MDConfigFiscal(m).gb_Sincronismo;
        pnlHora.clear();
        fundoEditavel = true;
        ccyFundoInicial = Currency();
        dedData = dData;
        return true;
    }
    // A store that is not open 24 hours joins the day already open, whatever today's date is.
    if (!MDSettings(m).bCFG_LOJA24H) {
        dData = dData1;
    } else if (bExisteDuasDatasAbertas) {
        // Looks for this terminal still open on the older of the two days. With the 10th and the
        // 11th open, a terminal open on the 10th must close it first; one without it opens on the
        // 11th.
        DataSetPtr d;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                       "AND CAI_ABERTO = 'S' AND CAI_DATA < :DATA"),
                        d, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}, {"DATA", dData2}})
            != TMDDatabase::rsOk)
            return false;
        if (!d->IsEmpty()) {
            aviso(QStringLiteral("Data inválida.\rJá existe caixa aberto com data a ") + DataTexto(dData2)
                  + QStringLiteral(". Portanto, é necessário encerrar o dia deste PDV."));
            return false;
        }
        dData = dData2;
    } else if (Untfuncoes::Confirmar(QStringLiteral("Deseja realmente abrir o caixa com a data ") + DataTexto(dData2) + QStringLiteral("?"))) {
        dData = dData2;
    } else {
        // The operator declined the date already open, so a further day begins beside it. Its date
        // is today in a synchronised store, and otherwise comes from the date dialog and must pass
        // ValidaDataCaixa.
        QDate escolhida;
        if (MDConfigFiscal(m).gb_Sincronismo) {
            escolhida = Caixa::Agora().date();
            sincronizar();
        } else if (!srv.escolherData || !srv.escolherData(escolhida)
                   || !Untfuncoes::ValidaDataCaixa(0, bPrimeiraAbertura, bExisteDuasDatasAbertas, escolhida, dData1, dData2)) {
            return false;
        }
        dData = escolhida;
        // True when the chosen day comes after the open one: with the 10th open and the 11th
        // chosen, this is the first opening of the second date. The journal carries the flag so
        // that the recovery knows it too.
        bPrimeiraAberturaData2 = dData > dData1;
    }
    dedData = dData;
    dataEditavel = false;
    pnlHora.clear();
    fundoEditavel = true;
    ccyFundoInicial = Currency();
    return true;
}

void AberturaCaixa::sincronizar()
{
    AberturaServicos &srv = AberturaServicos::instancia();
    if (srv.sincronizarInicioDia)
        srv.sincronizarInicioDia();
    else
        indisponivel(QStringLiteral("A sincronização de início do dia com a retaguarda ainda não está disponível."));
    // the pictures the day's updates named
    IniciarAtualizadorImagens(m_md, MDIdentity(m_md).iLojaPadrao);
}

bool AberturaCaixa::ValidarTerminal(int PDVMaximo)
{
    // Switched off before any check, so each refusal below leaves Confirmar blocked. Abertura
    // switches it on again as its last step.
    btConfirmaHabilitado = false;
    // An empty field may be left without a message; the button stays off, so nothing can be
    // confirmed.
    if (cedPDV.trimmed().isEmpty())
        return true;
    const int pdv = pdvDigitado(cedPDV);
    if (pdv <= 0) {
        Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("PDV inválido."));
        return false;
    }
    // microTerminal and terminalGarcom go with this call and are read again in trabalhoFiscal,
    // where either one skips the printer.
    if (!Untfuncoes::ValidarPDV(pdv, microTerminal, terminalGarcom))
        return false;
    if (PDVMaximo > 0 && pdv > PDVMaximo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é permitido realizar abertura de caixa com PDV maior que %1.").arg(PDVMaximo));
        return false;
    }
    return Abertura();
}

// Returns true when the terminal is free and the opening has its number. If the terminal is
// already open, either the reduction closes it and the method goes on, or the existing opening is
// put on the screen and false is returned.
bool AberturaCaixa::Abertura()
{
    TMDCore &m = m_md;
    const int pdv = pdvDigitado(cedPDV);
    DataSetPtr aberto;
    const bool temAberto = Untfuncoes::TemCaixaAbertoNoPDV(aberto, pdv);
    if (!aberto || !aberto->Active())
        return false; // the look-up failed (shown): "none open" would allow a second opening
    if (temAberto) {
        if (Untfuncoes::Confirmar(QStringLiteral("O caixa está aberto.\rDeseja realizar a redução do caixa neste momento?"))) {
            AberturaServicos &servicos = AberturaServicos::instancia();
            if (servicos.reducaoCaixa)
                servicos.reducaoCaixa(pdv);
            else
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), ReducaoIndisponivel());
            // Asked again because the reduction may have been abandoned, or its screen not be
            // there to run. A failed second look-up also stops, as it proves nothing about the
            // terminal.
            DataSetPtr ainda;
            if (Untfuncoes::TemCaixaAbertoNoPDV(ainda, pdv) || !ainda || !ainda->Active())
                return false;
        } else {
            // Shows the existing opening for reading: the fund is locked, the button stays off and
            // the terminal field is emptied so that another one can be typed.
            dedData = aberto->FieldByName(QStringLiteral("CAI_DATA")).asDate();
            pnlHora = aberto->FieldByName(QStringLiteral("CAI_HRABERTURA")).asTime().toString(QStringLiteral("HH:mm"));
            pnlAbertura = aberto->FieldByName(QStringLiteral("CAI_ABERTURA")).asString();
            ccyFundoInicial = aberto->FieldByName(QStringLiteral("CAI_VLRINICIAL")).asCurrency();
            pnlGerente = aberto->FieldByName(QStringLiteral("FUN_NOME")).asString();
            // Gives -1 when the operator of that opening is not in the list, for example because
            // the employee is no longer active.
            operadorIndice = cbxOperador.indexOf(aberto->FieldByName(QStringLiteral("OPERADOR")).asString());
            fundoEditavel = false;
            cedPDV.clear();
            btConfirmaHabilitado = false;
            return false;
        }
    }
    pnlHora = Caixa::Agora().time().toString(QStringLiteral("HH:mm"));
    pnlGerente = MDIdentity(m).sFUN_NOME;
    pnlAbertura = Untfuncoes::NumeroAbertura(bPrimeiraAbertura, pdv, dData);
    if (pnlAbertura.isEmpty())
        return false; // the look-up failed (shown)
    btConfirmaHabilitado = true;
    return true;
}

// Terminal 7 gives "AcessoExclusivo_AberturaDeCaixa_07.dat". Machines exclude one another through
// this name, so it must be built the same way on all of them.
QString AberturaCaixa::ArquivoTrava(const QString &Pasta, int PDV)
{
    return QDir(Pasta).filePath(QStringLiteral("AcessoExclusivo_AberturaDeCaixa_%1.dat").arg(PDV, 2, 10, QLatin1Char('0')));
}

// Takes the lock file first and the terminal's database row second, and holds both or neither.
// Without a configured folder the row alone protects the opening.
bool AberturaCaixa::travar(int pdv)
{
    TMDCore &m = m_md;
    if (!MDIdentity(m).sPathINI.isEmpty()) {
        m_trava = std::make_unique<QLockFile>(ArquivoTrava(MDIdentity(m).sPathINI, pdv));
        // Zero turns off expiry by age. Under Qt's default of 30 seconds, another machine could
        // take over the lock while this one waits for the operator or the printer.
        m_trava->setStaleLockTime(0);
        if (!m_trava->tryLock(0)) {
            m_trava.reset();
            return false;
        }
    }
    // The terminal's row, held until the opening ends, keeps out a PC that shares no folder.
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtTravamento);
    // Setting PDV_ATIVO to itself changes no value; the update is there to lock the row. The lock
    // lasts as long as the ibtTravamento transaction, so nothing run during the opening may commit
    // or cancel that transaction.
    m_travaLinha = MDDatabase(m).TravaRegistro(QStringLiteral("CADPDV"), QStringLiteral("PDV_ATIVO = PDV_ATIVO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), false, TMDDatabase::ibtTravamento,
                                   {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}});
    // Gives the lock file back as well, so that a refused attempt does not keep other machines
    // out.
    if (!m_travaLinha) {
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtTravamento);
        m_trava.reset();
        return false;
    }
    return true;
}

// Rolls back instead of committing, as the row update changed nothing. It may be called again when
// nothing is held, which lets both Confirmar and the destructor call it.
void AberturaCaixa::destravar()
{
    if (m_travaLinha) {
        MDDatabase(m_md).CancelarTransacao(TMDDatabase::ibtTravamento);
        m_travaLinha = false;
    }
    m_trava.reset();
}

// Checks the fields, takes the locks, runs confirmarComTrava and releases them. Returns true when
// the opening was stored; the checks that need no lock come first, so a wrong field does not block
// another machine.
bool AberturaCaixa::Confirmar(const std::function<void()> &FecharTela)
{
    dataRecusada = false;
    if (!btConfirmaHabilitado)
        return false;
    TMDCore &m = m_md;
    if (nivelAcesso < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (cedPDV.trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione o PDV"));
        return false;
    }
    const int pdv = pdvDigitado(cedPDV);
    if (!Untfuncoes::ValidarPDV(pdv, microTerminal, terminalGarcom))
        return false;
    // -1 means that no operator was chosen or that Abertura did not find the name in the list. The
    // upper bound protects the later look-up of the operator's code.
    if (operadorIndice < 0 || operadorIndice >= slCadFuncionario.size()) {
        aviso(QStringLiteral("Selecione o Operador"));
        return false;
    }
    // ValidarTerminal applies a ceiling when the caller gives one, so the limit is enforced here
    // for both screens: 99 passes and 100 is refused.
    if (pdv >= 100) {
        aviso(QStringLiteral("Não é permitido realizar abertura de caixa com PDV maior que 99."));
        return false;
    }
    // The touch screen opens with a zero fund in homologation mode too.
    if (!touch && MDConfigFiscal(m).gb_SISTHMLG && ccyFundoInicial.isZero()) {
        aviso(QStringLiteral("O \"Fundo inicial de troco\" deve ser maior que Zero"));
        return false;
    }
    // Accepts from zero up to just under one million: 999999.99 passes, 1000000 does not.
    if (ccyFundoInicial >= Currency(1000000) || ccyFundoInicial.isNegative()) {
        aviso(QStringLiteral("Valor de \"Fundo inicial de troco\" inválido"));
        return false;
    }
    if (!travar(pdv)) {
        aviso(QStringLiteral("Existe outra máquina realizando a abertura de caixa para este PDV. Por favor, aguarde um momento e "
                             "tente novamente."));
        return false;
    }
    bool feito = false;
    // An exception must not leave the terminal locked for as long as the screen lives, so the
    // locks are released before it is passed on.
    try {
        feito = confirmarComTrava(pdv);
    } catch (...) {
        destravar();
        throw;
    }
    destravar();
    // The locks are already free here, so the wizard and the message keep nobody waiting. Members
    // are still used after FecharTela, so that callback may close the form but must not destroy
    // this object.
    if (feito) {
        // The opening's form is closed before the wizard opens over the menu.
        if (FecharTela)
            FecharTela();
        if (AberturaServicos::instancia().configProdutoGeral)
            AberturaServicos::instancia().configProdutoGeral();
        else
            pulado(QStringLiteral("assistente de configuração de produtos"));
        // On machine 1, opening terminal 3 leaves this false: no restart message is shown and the
        // screen has no reason to close for a new operator.
        aberturaDestePDV = pdv == MDIdentity(m).iPDV_CODIGO;
        if (aberturaDestePDV)
            Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"),
                                 QStringLiteral("A abertura do caixa foi realizada com sucesso.\rO sistema será reinicializado "
                                                "para acesso do operador de caixa."));
    }
    return feito;
}

// Must run with the locks held. Whatever can refuse without printing comes before trabalhoFiscal;
// after it, a failure leaves the journal in place for the recovery.
bool AberturaCaixa::confirmarComTrava(int pdv)
{
    TMDCore &m = m_md;
    AberturaServicos &srv = AberturaServicos::instancia();
    // An opening interrupted on this PC is finished first (under the lock, so it is not one still
    // at work): its printer documents may be out already.
    switch (Untfuncoes::TratarQuedaAbertura(m, true)) {
    case Untfuncoes::QuedaAbertura::Nenhuma:
    case Untfuncoes::QuedaAbertura::Descartada:
        break;
    case Untfuncoes::QuedaAbertura::Concluida:
        Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"),
                             QStringLiteral("A abertura de caixa que havia sido interrompida foi concluída."));
        // Stops even though the recovery succeeded: the number and dates on the screen were worked
        // out before that opening was stored, so the operator has to start again.
        return false;
    case Untfuncoes::QuedaAbertura::Pendente:
        return false; // told by the recovery
    }
    // dedData may have been edited since ValidarAbertura, so it is checked now against the
    // terminal and the open days. dataRecusada lets the screen tell this refusal from the others.
    if (!Untfuncoes::ValidaDataCaixa(pdv, bPrimeiraAbertura, bExisteDuasDatasAbertas, dedData, dData1, dData2)) {
        dataRecusada = true;
        return false;
    }
    // From here on dData is the date that the journal carries, so it must be the one just checked.
    dData = dedData;
    if (MDIdentity(m).gb_NFCSAT && MDIdentity(m).gb_PDVTrabNotaFiscCons) {
        if (srv.listarNFCeContingencia)
            srv.listarNFCeContingencia(pdv);
        else
            indisponivel(QStringLiteral("O envio das NFC-e em contingência ainda não está disponível."));
    }
    if (!chamarOuAvisar(srv.enviarFidelidade, ReenvioFidelidade(MDStore(m))))
        pulado(QStringLiteral("reenvio das requisições de fidelidade pendentes"));
    // The last chance to back out: a "no" here leaves no journal entry and no printed document for
    // this opening.
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a abertura de caixa?")))
        return false;
    if (srv.veriProdOpcaProm)
        srv.veriProdOpcaProm(dData);
    else
        pulado(QStringLiteral("verificação dos produtos opcionais das promoções"));
    IniciarAtualizadorImagens(m, MDIdentity(m).iLojaPadrao);
    // Taken from the opening number, not from bPrimeiraAbertura, which speaks of the store's open
    // days. Number "1" gets the full day opening on the printer; a later number gets at most a
    // fund supply.
    const bool primeira = pnlAbertura == QLatin1String("1");
    if (!trabalhoFiscal(primeira))
        return false;
    PontoQueda::Marcar("abertura.impressa");
    AtualizarEstPosicaoDiaAnt(m, MDIdentity(m).iLojaPadrao);
    // A failed store leaves the journal: the recovery stores what the printer did.
    if (!gravar(pdv))
        return false;
    PontoQueda::Marcar("abertura.gravada");
    // There is an intent when the printer was driven. It is closed after the store, since closing
    // it earlier would leave a printed opening that the recovery no longer knows about.
    if (m_intencao) {
        m_intencao->concluir();
        m_intencao.reset();
    }
    tarefasInicioDia();
    return true;
}

bool AberturaCaixa::saldoConvenio()
{
    TMDCore &m = m_md;
    const QString ctaCliente = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CTACLIENTE"));
    return (ctaCliente == QLatin1String("E") || ctaCliente == QLatin1String("A")) && clienteSaldoConvenio();
}

// The setting is trimmed and upper-cased first, so " n " counts as "N". An empty setting also
// means that there is no exchange.
bool AberturaCaixa::clienteSaldoConvenio()
{
    // "N" is the configuration screen's "Nenhum": no balance exchange.
    const QString imp = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_IMPSALDOCTA")).trimmed().toUpper();
    return !imp.isEmpty() && imp != QLatin1String("N");
}

// True means that the opening may go on, including when nothing had to be printed. False comes
// before the store, so no opening is written without its printer documents.
bool AberturaCaixa::trabalhoFiscal(bool primeira)
{
    TMDCore &m = m_md;
    // Micro terminals, waiter terminals and self-service ones print nothing here, nor does a
    // terminal with none of the four kinds of sale marked as fiscal.
    if (microTerminal || terminalGarcom || MDIdentity(m).bPDV_AUTOATENDIMENTOLANCTO
        || !(Untmd::gb_VendBalcFisc || Untmd::gb_VendDeliFisc || Untmd::gb_VendMesaFisc || Untmd::gb_VendCartFisc))
        return true;
    ECFCaixa &ecf = ECFCaixa::atual();
    if (MDIdentity(m).iECF < 1) {
        Untfuncoes::TratarErroECF(1); // the day's fiscal-printer error log
        aviso(QStringLiteral("Operação não realizada pois o ECF não está registrado.\rEntre em contato com o suporte Mendro para "
                             "registro do ECF neste PDV."));
        return false;
    }
    const QString valor = ccyFundoInicial.format(QStringLiteral("########0.00"));
    if (primeira) {
        bool pendente = false;
        if (!ecf.ZPendente(pendente))
            return false;
        if (pendente) {
            aviso(QStringLiteral("A Redução Z está pendente.\rSerá necessário emiti-la para realizar a abertura do caixa."));
            ecf.EmitirReducaoZ();
            // The printer is asked again because the reduction's own result is not looked at: its
            // state decides. No answer stops the opening just as a reduction still pending does.
            if (!ecf.ZPendente(pendente) || pendente)
                return false;
        }
        // Without the capture in this build the day still opens: the log says the data was not taken.
        const Gancho<bool()> &sintegra = AberturaServicos::instancia().obterDadosSintegra;
        // Starts as true so that an unset hook does not stop the day. A hook that runs and returns
        // false does stop it, before the intent is written.
        bool capturaOk = true;
        if (sintegra)
            capturaOk = sintegra();
        else
            pulado(QStringLiteral("captura dos dados da última Redução Z (Sintegra); os dados não foram capturados"));
        aguarde(QStringLiteral("Aguarde, abrindo o dia no ECF..."), true);
        // Lists the expected documents in printing order: a fund of 0 gives the X reading alone, a
        // fund of 100 the reading and then the supply. The recovery compares against this list, so
        // it must match what AberturaDoDia prints.
        QStringList documentos{QStringLiteral("LeituraX")};
        if (ccyFundoInicial > Currency())
            documentos << QStringLiteral("Suprimento");
        // The && chain fixes the order: the intent is on record before the printer receives a
        // command, and a failed capture or journal keeps the printer idle.
        const bool ok = capturaOk && registrarIntencao(pdvDigitado(cedPDV), documentos)
                     && ecf.AberturaDoDia(valor, QStringLiteral("DINHEIRO"));
        if (!ok)
            intencaoSemImpressao();
        aguarde(QStringLiteral("Aguarde, abrindo o dia no ECF..."), false);
        return ok;
    }
    // A later opening of the day prints just the supply. With a zero fund there is nothing to
    // print, so no intent is journalled either.
    if (ccyFundoInicial > Currency()) {
        QString coo;
        aguarde(QStringLiteral("Aguarde, efetuando suprimento de caixa no ECF..."), true);
        const bool ok = registrarIntencao(pdvDigitado(cedPDV), {QStringLiteral("Suprimento")})
                     && ecf.Suprimento(valor, QStringLiteral("DINHEIRO"), coo);
        if (!ok)
            intencaoSemImpressao();
        aguarde(QStringLiteral("Aguarde, efetuando suprimento de caixa no ECF..."), false);
        return ok;
    }
    return true;
}

// Writes down what the opening is about to print and store, so the recovery can rebuild its rows
// without the screen. False means that the printer must not be driven.
bool AberturaCaixa::registrarIntencao(int pdv, const QStringList &documentos)
{
    TMDCore &m = m_md;
    ECFCaixa &ecf = ECFCaixa::atual();
    // Read before printing: these counters are the baseline that later shows which documents came
    // out.
    RecuperacaoJournal::Contadores antes;
    if (!ecf.Contadores(antes))
        return false; // the printer does not answer: nothing is driven
    // A journal of another operation left over is kept in the log folder, not overwritten.
    if (MDJournal(m).ExisteControleOperacao()) {
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("ABERTURA"),
                          QStringLiteral("Controle de Operação anterior guardado em: ") + guardado);
    }
    m_intencao.emplace(m, EtapaAberturaCaixa, MDIdentity(m).iLojaPadrao, dData);
    OperacaoJournal &j = *m_intencao;
    j.definir(QStringLiteral("PDV"), QString::number(pdv));
    j.definir(QStringLiteral("CAI_ABERTURA"), pnlAbertura);
    j.definir(QStringLiteral("CAI_VLRINICIAL"), ccyFundoInicial.toString());
    j.definir(QStringLiteral("CAI_OPERADOR"), slCadFuncionario.value(operadorIndice));
    j.definir(QStringLiteral("CAI_GERENTE"), QString::number(MDIdentity(m).iFUN_CODIGO));
    j.definir(QStringLiteral("CAI_HRABERTURA"), Caixa::Agora().time().toString(QStringLiteral("HH:mm:ss")));
    j.definir(QStringLiteral("PrimeiraAbertura"), QString::fromLatin1(bPrimeiraAbertura ? "S" : "N"));
    j.definir(QStringLiteral("PrimeiraAberturaData2"), QString::fromLatin1(bPrimeiraAberturaData2 ? "S" : "N"));
    j.documentos(antes, documentos);
    // The day opening writes its one record after its last document; a supply after its own.
    j.registro(documentos.last(), QStringLiteral("CN"));
    // If the journal cannot be written, the intent is dropped. Otherwise m_intencao stays set and
    // marks an open journal until the store or intencaoSemImpressao settles it.
    if (!j.registrar()) {
        m_intencao.reset();
        return false;
    }
    PontoQueda::Marcar("abertura.intencao");
    return true;
}

// Called after any failed printer step, also when the failure came before an intent existed; then
// there is nothing to settle.
void AberturaCaixa::intencaoSemImpressao()
{
    if (!m_intencao)
        return;
    // Nothing was printed when the COO did not move: the intent goes. Otherwise it stays for the
    // recovery, which finishes what the printer started.
    QString coo;
    // The journal is closed if the printer answers, the comparison works and no document is found
    // printed. Any doubt keeps it, because dropping it could lose a document already issued.
    RecuperacaoJournal::Situacao s;
    if (ECFCaixa::atual().NumeroCupom(coo) && RecuperacaoJournal::Comparar(m_intencao->dados(), coo, s) && s.impressos.isEmpty())
        m_intencao->concluir();
    else
        MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("ABERTURA"),
                             QStringLiteral("Falha na impressora durante a abertura; o Controle de Operação fica para a recuperação."));
    // Lets go of the object in both cases, so that a new attempt starts with its own intent.
    m_intencao.reset();
}
