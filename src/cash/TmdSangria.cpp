/*
 * Runs a cash withdrawal from number to stored row, for screens that hold the widgets.
 * EntrarControle proposes a number, novo reserves it and lists the payment methods at 0, the
 * screen fills in amounts, and Finalizar validates, prints and stores. These steps share
 * finalizadores, total, controle and modo, and Finalizar does nothing unless modo is I. Fiscal
 * entries write a journal intent, drive the printer, store the row and then close the intent; the
 * others store first and print a receipt afterwards. Estornar cancels a stored withdrawal under
 * the lock in m_trava.
 */
#include "cash/TmdSangria.h"

#include "cash/ECFCaixa.h"
#include "cash/MovimentoCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_gaveta.h"

namespace {

// One text serves as the SANGRIA column name and as the key of both counters, the one per date and
// the general one. Changing it would move the counters as well as the column.
const QString kCampoSangria = QStringLiteral("SAN_CONTROLE");

using Avisos::aviso;

} // namespace

// The strings give the shared base class its table, column names and messages, so consulting and
// reversing need no SQL of their own for this table's layout. They must match the columns written
// out in the queries below.
TmdSangria::TmdSangria(TMDCore *md)
    : CashMovementEntry(md, {.TABELA = QStringLiteral("SANGRIA"),
                             .CONTROLE = kCampoSangria,
                             .VALOR = QStringLiteral("SAN_VLRTOTAL"),
                             .HISTORICO = QStringLiteral("SAN_HISTORICO"),
                             .CANCELADO = QStringLiteral("SAN_CANCELADA"),
                             .jaExiste = QStringLiteral("Já existe sangria com código de controle "),
                             .visualizar = QStringLiteral(". Deseja visualizá-la?"),
                             .estornoTouch = QStringLiteral("Cancela a sangria de caixa?"),
                             .cfgAutorizacao = QStringLiteral("CFG_AUTCANCSANGRIA"),
                             .documento = QStringLiteral("Sangria"),
                             .falhaImpressora = QStringLiteral(
                                 "Falha na impressora durante a sangria; o Controle de Operação fica para a recuperação.")})
{
    // Set here because IniciarLancamento leaves fiscal alone: the choice carries over from one
    // entry to the next until InserirSangria is given another.
    fiscal = Untmd::gb_SangFisc;
    IniciarLancamento();
}

TmdSangria::~TmdSangria() = default;

// The outer join keeps a row whose payment method is no longer registered; only its name is then
// missing. The list is emptied before the query, so a failure leaves no methods from the previous
// withdrawal behind. A withdrawal without method rows still answers true.
bool TmdSangria::AbrirSangria(int Numero)
{
    finalizadores.clear();
    DataSetPtr ds;
    if (m_md.Consultar(QStringLiteral("SELECT SF.FIN_CODIGO, F.FIN_NOME, SF.SAF_VALOR FROM SANGRIAFINAL SF "
                                      "LEFT JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = SF.LOJ_CODIGO AND F.FIN_CODIGO = SF.FIN_CODIGO "
                                      "WHERE SF.LOJ_CODIGO = :LOJ AND SF.CAI_DATA = :DATA AND SF.SAN_CONTROLE = :N "
                                      "ORDER BY SF.FIN_CODIGO"),
                       ds, 1, {{"LOJ", m_md.iLojaPadrao}, {"DATA", m_md.dCAI_DATA}, {"N", Numero}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        finalizadores.push_back({int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                                 ds->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                                 ds->FieldByName(QStringLiteral("SAF_VALOR")).asCurrency()});
    return true;
}

bool TmdSangria::InserirSangria(int &Numero, bool Fiscal)
{
    TMDCore &m = m_md;
    // The server's time is taken once, when the entry starts. The journal and the stored row both
    // use this value, so they agree however long the entry stays open.
    m_hora = MDDatabase(m).HoraServidor();
    if (Numero < 1)
        Numero = 1;
    // The insert itself tests whether the number is free: a duplicate key means it is taken, so
    // the next one is tried. Asking for 5 while 5 and 6 are reserved ends at 7. The failed
    // transaction is cancelled before each new try, and an error other than a duplicate ends the
    // search.
    for (;;) {
        const quint8 r = MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO SANGRIAAUX (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE) VALUES (:LOJ, :DATA, :N)"),
                                       3, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}, {"N", Numero}});
        if (r == TMDDatabase::rsOk)
            break;
        MDDatabase(m).CancelarTransacao(3);
        if (r != TMDDatabase::rsChaveDuplicada)
            return false; // told by the database layer; the entry does not start
        ++Numero;
    }
    // The date counter may be ahead of the number just found, and the larger one wins: 7 against a
    // counter answer of 9 gives 9, while an answer of 0 or below leaves 7. The result goes back
    // through the reference and into controle.
    const int n = MDCounters(m).GerarControleData(MDIdentity(m).iLojaPadrao, MDIdentity(m).dCAI_DATA, kCampoSangria, Numero);
    if (n > 0)
        Numero = std::max(Numero, n);
    // The general number comes from a second counter, without the date. It is kept in memory until
    // gravar stores it, and is also written to the journal.
    m_controleGeral = MDCounters(m).GerarControle(MDIdentity(m).iLojaPadrao, kCampoSangria);
    fiscal = Fiscal;
    controle = Numero;
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 139, 4, QString());
    return true;
}

// A method whose FIN_DEBITO is null counts as non-debit and is listed. An Exclusao of "2, 5"
// leaves out methods 2 and 5, spaces being trimmed; the empty default leaves out none.
bool TmdSangria::InserirFinalizadores(const QString &Exclusao)
{
    finalizadores.clear();
    QString sql = QStringLiteral("SELECT FIN_CODIGO, FIN_NOME FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_ATIVO = 'S' "
                                 "AND COALESCE(FIN_DEBITO, 'N') <> 'S' ORDER BY FIN_CODIGO");
    DataSetPtr ds;
    if (m_md.Consultar(sql, ds, 1, {{"LOJ", m_md.iLojaPadrao}}) != TMDDatabase::rsOk)
        return false;
    // The exclusion list is a list of codes; anything else in it is ignored.
    QList<int> fora;
    for (const QString &c : Exclusao.split(QLatin1Char(','), Qt::SkipEmptyParts))
        fora << c.trimmed().toInt();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int fin = int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
        if (!fora.contains(fin))
            finalizadores.push_back({fin, ds->FieldByName(QStringLiteral("FIN_NOME")).asString(), Currency()});
    }
    return true;
}

// Removes only rows at exactly 0. Later rows move up, so an index into finalizadores taken before
// this call no longer points to the same method.
void TmdSangria::ApagarFinZerado()
{
    std::erase_if(finalizadores, [](const SangriaFinalizador &f) { return f.SAF_VALOR == Currency(); });
}

// With 4 as the highest number stored, the counter goes back to 4 and the next entry is offered 5;
// on a day without withdrawals it becomes 0. If the query fails the counter is left as it is.
void TmdSangria::AtualizarSAN_CONTROLE()
{
    TMDCore &m = m_md;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(MAX(SAN_CONTROLE), 0) AS N FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}})
        != TMDDatabase::rsOk)
        return;
    const int maior = int(ds->FieldByName(QStringLiteral("N")).asInteger());
    // The maximum is copied out before this transaction ends, and the counter is changed only
    // afterwards.
    MDDatabase(m).CancelarTransacao(3);
    (void)MDCounters(m).GerarControleData(MDIdentity(m).iLojaPadrao, MDIdentity(m).dCAI_DATA, kCampoSangria, maior, true);
}

// Applies only when the setting is exactly "S". Method code 1 is the one counted as cash; other
// methods do not enter the comparison. An amount equal to what is available passes.
bool TmdSangria::ValiSangFundCaix()
{
    if (m_md.LerConfiguracao(QStringLiteral("CFG_NAOPERMITIRSANGRIAFUNDOCAIXA")) != QLatin1String("S"))
        return true;
    Currency dinheiro;
    for (const SangriaFinalizador &f : finalizadores)
        if (f.FIN_CODIGO == 1)
            dinheiro += f.SAF_VALOR;
    TMDCaixa caixa(m_md);
    if (caixa.RetoValoCaix(m_md.dCAI_DATA, m_md.iPDV_CODIGO, m_md.iCAI_ABERTURA, false) < dinheiro) {
        aviso(QStringLiteral("O valor disponível para sangria(desconsiderando o fundo de caixa) é inferior ao informado."));
        return false;
    }
    return true;
}

// Clears the entry but not the lock, fiscal or ultimaFalha. Callers release m_trava themselves,
// and the screen can still read the last failure afterwards. semSaldo is emptied here too, so
// ZerarSemSaldo must run before this.
void TmdSangria::IniciarLancamento()
{
    controle = 0;
    total = Currency();
    historico.clear();
    cancelada = QStringLiteral("N");
    modo = B;
    finalizadores.clear();
    semSaldo.clear();
}

int TmdSangria::EntrarControle()
{
    rodape = QStringLiteral("<F2> Consulta");
    // The counter is corrected before the next number is read below. Otherwise the number taken by
    // the abandoned entry would still count.
    if (m_trava || modo == I) {
        m_trava.reset(); // rolls back and releases the lock
        AtualizarSAN_CONTROLE();
    }
    IniciarLancamento();
    return m_md.ExibirControleData(m_md.iLojaPadrao, m_md.dCAI_DATA, kCampoSangria) + 1;
}

TmdSangria::Analise TmdSangria::novo(int Numero)
{
    // A crash left a withdrawal to finish: done before a new one takes a number.
    (void)Untfuncoes::TratarQuedaMovimentoCaixa(m_md, true);
    if (!InserirSangria(Numero, fiscal) || !InserirFinalizadores())
        return Analise::Recusado;
    modo = I;
    rodape = QStringLiteral("<F5> Finalizar");
    return Analise::Novo;
}

bool TmdSangria::carregar(int Numero, const Consulta &c)
{
    total = c.VALOR;
    cancelada = c.CANCELADO == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    return AbrirSangria(Numero);
}

void TmdSangria::RecalcularTotal()
{
    total = Currency();
    for (const SangriaFinalizador &f : finalizadores)
        total += f.SAF_VALOR;
}

// Lembrado is the base the typed amount is added to, and the sum replaces what the row held: 20
// remembered and 5 typed give 25. The row changes only after every check has passed, so a refusal
// leaves amounts and total as they were.
TmdSangria::Lancamento TmdSangria::LancarValor(int Indice, const Currency &Lembrado, const QString &Texto)
{
    if (Indice < 0 || size_t(Indice) >= finalizadores.size()) {
        aviso(QStringLiteral("Informe o finalizador"));
        return Lancamento::SemFinalizador;
    }
    QString t = Texto.trimmed();
    // Either decimal mark may be typed: "12.50" is read as "12,50".
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const Currency valor = Currency::fromString(t, &ok);
    if (!ok || !(valor > Currency())) {
        aviso(QStringLiteral("Informe o valor"));
        return Lancamento::SemValor;
    }
    SangriaFinalizador &f = finalizadores[size_t(Indice)];
    if (TMDCaixa(m_md).CalcVlrFinalizadorEmCaixa(f.FIN_CODIGO) < valor) {
        aviso(QStringLiteral("Saldo insuficiente de ") + f.FIN_NOME.trimmed() + QStringLiteral(" para realizar a sangria."));
        return Lancamento::SemSaldo;
    }
    f.SAF_VALOR = Lembrado + valor;
    RecalcularTotal();
    return Lancamento::Lancado;
}

// Uses the codes collected by the last Finalizar. Rows are matched by code and stay in the list,
// so indexes held by the screen remain valid.
void TmdSangria::ZerarSemSaldo()
{
    for (SangriaFinalizador &f : finalizadores)
        if (semSaldo.contains(QString::number(f.FIN_CODIGO)))
            f.SAF_VALOR = Currency();
    RecalcularTotal();
}

// The index refers to finalizadores, not to the list from Resumo. The row is kept at 0 and can
// receive an amount again.
bool TmdSangria::ExcluirFinalizador(int Indice)
{
    if (modo != I || Indice < 0 || size_t(Indice) >= finalizadores.size())
        return false;
    SangriaFinalizador &f = finalizadores[size_t(Indice)];
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão da forma de pagamento: ") + QLatin1Char('\n') + f.FIN_NOME
                               + QStringLiteral(" da sangria de caixa?"), false, 2))
        return false;
    f.SAF_VALOR = Currency();
    RecalcularTotal();
    return true;
}

// Returns copies, and positions differ from finalizadores: amounts of 0, 30, 0 and 10 give two
// entries, which are rows 1 and 3 of the full list.
std::vector<SangriaFinalizador> TmdSangria::Resumo() const
{
    std::vector<SangriaFinalizador> r;
    for (const SangriaFinalizador &f : finalizadores)
        if (f.SAF_VALOR > Currency())
            r.push_back(f);
    return r;
}

// The checks run from cheap to costly, and up to the balance check a refusal leaves the entry open
// with ultimaFalha telling the screen which one failed. Nothing is journalled, printed or stored
// until all of them pass.
bool TmdSangria::Finalizar(bool Touch)
{
    TMDCore &m = m_md;
    ultimaFalha = Falha::Nenhuma;
    semSaldo.clear();
    if (modo != I)
        return false;
    RecalcularTotal();
    if (historico.trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo HISTÓRICO."));
        ultimaFalha = Falha::Historico;
        return false;
    }
    // Rows are tested one by one because a positive total can hide a negative one: 50 and -10 add
    // up to 40, yet the entry is refused.
    bool negativo = false;
    for (const SangriaFinalizador &f : finalizadores)
        negativo = negativo || f.SAF_VALOR < Currency();
    if (!(total > Currency()) || negativo) {
        aviso(QStringLiteral("Valor inválido."));
        ultimaFalha = Falha::Valor;
        return false;
    }
    if (!ValiSangFundCaix()) {
        ultimaFalha = Falha::Fundo;
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a sangria de caixa?"))) {
        ultimaFalha = Falha::NaoConfirmado;
        return false;
    }
    // Balances are read after the question, so money that left the register while it was on screen
    // is counted. The loop does not stop at the first shortage: each short method gets its message
    // and goes into semSaldo.
    TMDCaixa caixa(m);
    for (const SangriaFinalizador &f : finalizadores) {
        if (!(f.SAF_VALOR > Currency()))
            continue;
        if (caixa.CalcVlrFinalizadorEmCaixa(f.FIN_CODIGO) < f.SAF_VALOR) {
            aviso(QStringLiteral("Saldo insuficiente de ") + f.FIN_NOME.trimmed() + QStringLiteral(" para realizar a sangria."));
            semSaldo << QString::number(f.FIN_CODIGO);
        }
    }
    if (!semSaldo.isEmpty()) {
        ultimaFalha = Falha::Saldo;
        return false;
    }
    // The methods left at 0 are not stored (they stay on the screen while the entry is open).
    historico = historico.trimmed().toUpper().left(40);

    QString coo;
    if (fiscal) {
        // The intent first: a crash after the printer took the document is finished at the next
        // start from the journal; one before it leaves nothing made.
        (void)Untfuncoes::TratarQuedaMovimentoCaixa(m, true);
        ECFCaixa &ecf = ECFCaixa::atual();
        QStringList fins;
        // The journal carries code:amount pairs joined by ";", so the withdrawal can be rebuilt
        // without this object. Methods at 0 are left out, as they are in gravar.
        for (const SangriaFinalizador &f : finalizadores)
            if (f.SAF_VALOR > Currency())
                fins << QString::number(f.FIN_CODIGO) + QLatin1Char(':') + f.SAF_VALOR.toString();
        QString cooAntes;
        std::optional<OperacaoJournal> intencao;
        if (!registrarIntencao(ecf,
                               {.Etapa = EtapaSangria,
                                .HORA = m_hora,
                                .HISTORICO = historico,
                                .VALOR = total,
                                .Outros = {{QStringLiteral("CONTROLEGERAL"), QString::number(m_controleGeral)},
                                           {QStringLiteral("FINALIZADORES"), fins.join(QLatin1Char(';'))}}},
                               cooAntes, intencao)) {
            ultimaFalha = Falha::Impressora;
            return false;
        }
        OperacaoJournal &j = *intencao;
        PontoQueda::Marcar("sangria.intencao");
        // The touch screen opens the drawer before printing, so it is already open if the printer
        // fails. The other screen opens it only after a successful print.
        if (Touch)
            Untfuncoes::AbrirGaveta(QStringLiteral("TS"), true);
        if (!ecf.Sangria(total.format(QStringLiteral("#########0.00")), coo)) {
            impressaoFalhou(ecf, j);
            ultimaFalha = Falha::Impressora;
            return false;
        }
        PontoQueda::Marcar("sangria.impressa");
        if (!Touch)
            Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
        // Without a number from the printer, the document is taken as the one after the number
        // read before printing: "001233" gives "1234".
        if (coo.trimmed().isEmpty())
            coo = QString::number(cooAntes.toInt() + 1);
        if (!gravar(coo)) {
            // Printed but not stored: the journal stays and the next start stores it.
            ultimaFalha = Falha::Gravacao;
            aviso(QStringLiteral("A sangria foi impressa mas não pôde ser gravada. Ela será gravada ao reiniciar o sistema."));
            // Clearing the entry takes modo out of I, so confirming again cannot print a second
            // document. The intent is left unconcluded on purpose for the recovery.
            IniciarLancamento();
            return false;
        }
        PontoQueda::Marcar("sangria.gravada");
        j.concluir();
    } else {
        if (!gravar(QString())) {
            ultimaFalha = Falha::Gravacao;
            aviso(QStringLiteral("Não foi possível gravar a sangria."));
            return false;
        }
        // The receipt takes its data here, before IniciarLancamento clears controle, historico and
        // total. In this branch a failed store returns earlier with the entry still open, since
        // nothing was printed.
        SangriaCupom cupom{controle, historico, total, {}};
        for (const SangriaFinalizador &f : finalizadores)
            if (f.SAF_VALOR > Currency())
                cupom.Finalizadores.emplace_back(f.FIN_NOME, f.SAF_VALOR);
        Untfuncoes::ImprimirSangria(cupom);
    }
    IniciarLancamento();
    return true;
}

// The row is built from the entry as it stands, so Finalizar must have recalculated total and
// shortened historico first. The scope is confirmed only after GravarSangria succeeds.
bool TmdSangria::gravar(const QString &COO)
{
    MovimentoCaixa s;
    s.LOJ_CODIGO = m_md.iLojaPadrao;
    s.CAI_DATA = m_md.dCAI_DATA;
    s.CONTROLE = controle;
    s.CONTROLEGERAL = m_controleGeral;
    s.CAI_ABERTURA = m_md.iCAI_ABERTURA;
    s.PDV_CODIGO = m_md.iPDV_CODIGO;
    s.HORA = m_hora;
    s.HISTORICO = historico;
    s.VALOR = total;
    s.CF = fiscal;
    s.COO = COO;
    for (const SangriaFinalizador &f : finalizadores)
        if (f.SAF_VALOR > Currency())
            s.FINALIZADORES.emplace_back(f.FIN_CODIGO, f.SAF_VALOR);
    TransacaoEscopo tr(m_md, TMDDatabase::ibtPrincipal);
    if (!MovimentoCaixaDados::GravarSangria(m_md, s))
        return false;
    tr.confirmar();
    return true;
}

// The update becomes permanent only through confirmar on the lock's own transaction. If it fails,
// the lock is dropped unconfirmed and the entry is cleared, so the withdrawal has to be opened
// again.
bool TmdSangria::Estornar(bool Touch)
{
    if (modo != A || cancelada == QLatin1String("S") || !m_trava)
        return false;
    if (!confirmarEstorno(Touch))
        return false;
    if (m_md.ExecutarSQL(QStringLiteral("UPDATE SANGRIA SET SAN_CANCELADA = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                        "AND SAN_CONTROLE = :N"),
                         0, TMDDatabase::ibtPrincipal, {{"LOJ", m_md.iLojaPadrao}, {"DATA", m_md.dCAI_DATA}, {"N", controle}})
        != TMDDatabase::rsOk) {
        m_trava.reset();
        IniciarLancamento();
        return false;
    }
    m_trava->confirmar();
    m_trava.reset();
    IniciarLancamento();
    return true;
}

void TmdSangria::Cancelar()
{
    // Must come before IniciarLancamento, which resets both modo and controle. Only a new entry
    // has a reservation to remove; one opened for viewing just releases its lock.
    if (modo == I && controle > 0) {
        (void)m_md.ExecutarSQL(QStringLiteral("DELETE FROM SANGRIAAUX WHERE LOJ_CODIGO = :LOJ AND SAN_CONTROLE = :N"), 3, 3,
                               {{"LOJ", m_md.iLojaPadrao}, {"N", controle}}); // a failure is shown; the number stays reserved
        AtualizarSAN_CONTROLE();
    }
    m_trava.reset();
    IniciarLancamento();
}
