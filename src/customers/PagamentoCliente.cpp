/*
 * Takes a customer's payment on account, from the choice of the customer to the printed receipt.
 * Control runs through Abrir, Cliente and ValorPagar, then Finalizador and ValorFinalizador once
 * per payment method, and ends in FinalizarPagto; each step fills members the next one tests, and
 * repeating an earlier step clears what followed it. A debt is a negative balance, so a payment is
 * added to it. The payment's rows are written in gravar within one transaction, while a missing
 * account is opened beforehand in its own. Receipt and voucher are printed after the commit, from
 * the same members.
 */
#include "customers/PagamentoCliente.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TMDVenda.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <algorithm>

MENDRO_REGISTRO_GANCHOS(PagamentoCliente::Ganchos)

namespace {

// The text printer's report of the account payment receipt.
constexpr int kRelPagtoCliente = 51;
// The origin the credit voucher of an account payment is printed with.
constexpr int kOrigemContraValePagto = 10;

// Amounts are brought to two decimals before they are compared, so a fraction of a cent can
// neither block a payment nor count as change.
Currency r2(Currency v) { return Untfuncoes::Arredondar(v, 2); }
void aviso(const QString &texto, const QString &titulo = kAtencao) { Untfuncoes::Mensagem(titulo, texto); }
QString simbolo() { return MDIdentity->sMOE_SIMBOLO; }

} // namespace

// The access level stays in m_nivel after the check: level 1 is enough to open the payment and
// enter values, but FinalizarPagto does nothing below level 2.
bool PagamentoCliente::permitir(const QString &chave)
{
    m_nivel = Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME, chave);
    if (m_nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    return true;
}

bool PagamentoCliente::Abrir()
{
    if (!permitir(QStringLiteral("frmPagtoCliente")))
        return false;
    // The mode steers all later steps. N refuses the payment altogether, O demands an open account
    // and limits the payment to the balance, and any other value also takes payments in advance.
    // It is read only here, so a changed setting counts from the next Abrir.
    m_modo = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTACLIENTE")).trimmed().toUpper();
    if (m_modo == QLatin1String("N")) {
        aviso(QStringLiteral("Sistema não está habilitado para trabalhar com conta cliente."));
        return false;
    }
    LimparCliente();
    return true;
}

QString PagamentoCliente::rotuloValor() const
{
    // Only a negative balance is a debt to pay; at zero or above, whatever the customer hands over
    // becomes credit.
    return m_saldo.isNegative() ? QStringLiteral("Valor a Pagar") : QStringLiteral("Valor a Creditar");
}

void PagamentoCliente::LimparCliente()
{
    m_cliente = 0;
    m_nome.clear();
    m_conta = 0;
    m_saldo = Currency();
    LimparValor();
    m_valor = Currency();
}

// Drops the payment methods and the sums that depend on them, but not m_valor: LimparCliente and
// ValorPagar reset that themselves.
void PagamentoCliente::LimparValor()
{
    m_formas.clear();
    m_atual = Forma{};
    m_total = m_troco = m_cvale = Currency();
}

// The results are gathered in locals and reach the members only after the last check. Any refusal
// or failed read therefore leaves m_cliente at 0, and ValorPagar and FinalizarPagto then return
// false at once.
bool PagamentoCliente::Cliente(const QString &texto)
{
    LimparCliente();
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok || codigo <= 0) {
        aviso(QStringLiteral("Código inválido."));
        return false;
    }
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"CLI", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->Eof()) {
        aviso(QStringLiteral("Cliente não cadastrado."), QStringLiteral("AVISO"));
        return false;
    }
    const QString nome = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VCL_CONTROLE FROM VENDACLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI "
                                             "AND VCL_SITUACAO = 'A' ORDER BY VCL_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"CLI", codigo}})
        != TMDDatabase::rsOk)
        return false;
    // Account 0 means that the customer has no open account. Mode O refuses that just below; in
    // the other modes it is accepted, and gravar opens the account when the payment is stored.
    const int conta = ds->Eof() ? 0 : int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    if (conta == 0 && m_modo == QLatin1String("O")) {
        aviso(QStringLiteral("Cliente sem pendência."));
        return false;
    }
    if (conta > 0) {
        // Looks only at sales of the current cash date: one in situation A or E that is tied to
        // this account blocks the customer until it leaves that situation.
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VCL_CONTROLE = :VCL AND VEN_SITUACAO IN ('A', 'E')"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", MDIdentity->dCAI_DATA}, {"VCL", conta}})
            != TMDDatabase::rsOk)
            return false;
        if (!ds->Eof()) {
            aviso(QStringLiteral("Existe venda em aberto com transferência para este cliente. "), QStringLiteral("AVISO"));
            return false;
        }
    }
    // This balance serves the display and the first limit check. Gravar reads it again under the
    // account lock and replaces it, since other terminals may post to the account in between.
    const std::optional<Currency> saldo = TMDContaCliente::SaldoCliente(loja, codigo);
    if (!saldo)
        return false;
    m_cliente = codigo;
    m_nome = nome;
    m_conta = conta;
    m_saldo = *saldo;
    return true;
}

// The old amount and its methods go before the new one is checked, so a refused amount leaves
// m_valor at zero, which FinalizarPagto does not accept.
bool PagamentoCliente::ValorPagar(Currency valor)
{
    LimparValor();
    m_valor = Currency();
    if (m_cliente <= 0)
        return false;
    const Currency v = r2(valor);
    if (v <= Currency()) {
        aviso(QStringLiteral("Valor a pagar inválido."));
        return false;
    }
    // In mode O the payment may reach the balance but not pass it: against -50.00, a payment of
    // 50.00 is taken and 50.01 is refused. In the other modes the surplus turns the balance
    // positive.
    if (m_modo == QLatin1String("O") && v > r2(m_saldo).abs()) {
        aviso(QStringLiteral("O Valor a Pagar deve ser menor ou igual ao Saldo Devedor."));
        return false;
    }
    m_valor = v;
    return true;
}

// Never negative: with 100.00 to pay and 120.00 entered the result is 0, and the surplus is worked
// out in FinalizarPagto instead.
Currency PagamentoCliente::faltando() const
{
    const Currency f = m_valor - m_total;
    return f > Currency() ? f : Currency();
}

bool PagamentoCliente::Finalizador(const QString &texto)
{
    // Cleared before any check, so a failed lookup does not leave the previously chosen method
    // selected for ValorFinalizador.
    m_atual = Forma{};
    if (texto.trimmed().isEmpty())
        return false;
    // No further method is accepted once the amount is covered, so a surplus can come only from
    // the last one entered. With 100.00 to pay, 60.00 and then 50.00 leave 10.00 over and close
    // the list.
    if (r2(m_total) >= r2(m_valor)) {
        aviso(QStringLiteral("O valor lançado já é suficiente."));
        return false;
    }
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok) {
        aviso(QStringLiteral("Código inválido."));
        return false;
    }
    DataSetPtr ds;
    // The left join keeps a method that has no fiscal description for this terminal; an inner join
    // would report it as not registered.
    if (MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, F.FIN_CVALE, F.FIN_EMITCVALE, F.FIN_TEF, F.FIN_REDETEF, "
                                             "F.FIN_AUTGERENTE, E.ECF_DESCRICAO FROM CADFINALIZADOR F "
                                             "LEFT JOIN CADFINALIZADORECF E ON E.LOJ_CODIGO = F.LOJ_CODIGO AND E.FIN_CODIGO = F.FIN_CODIGO "
                                             "AND E.PDV_CODIGO = :PDV "
                                             "WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_ATIVO = 'S' AND F.FIN_CODIGO = :FIN"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}, {"FIN", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->Eof()) {
        aviso(QStringLiteral("Forma de pagto não cadastrada."));
        return false;
    }
    // Values are trimmed and the S/N flags upper-cased, because the tests on them further down are
    // exact comparisons.
    auto campo = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString().trimmed(); };
    m_atual.codigo = codigo;
    m_atual.nome = campo("FIN_NOME");
    m_atual.formaFiscal = campo("ECF_DESCRICAO");
    m_atual.contraVale = campo("FIN_CVALE").toUpper();
    m_atual.emiteCVale = campo("FIN_EMITCVALE").toUpper();
    m_atual.tef = campo("FIN_TEF");
    m_atual.redeTef = campo("FIN_REDETEF");
    m_atual.autGerente = campo("FIN_AUTGERENTE").toUpper();
    return true;
}

bool PagamentoCliente::ValorFinalizador(Currency valor)
{
    if (!temFormaAtual())
        return false;
    const Currency v = r2(valor);
    // A zero or negative value leaves the method selected, so another value can be entered for it.
    // A refused authorisation or voucher clears the selection, and the method has to be chosen
    // again.
    if (v == Currency())
        return false;
    if (v < Currency()) {
        aviso(QStringLiteral("Valor inválido."));
        return false;
    }
    Forma f = m_atual;
    f.valor = v;
    if (f.autGerente == QLatin1String("S")) {
        QString supervisor;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), false, supervisor)) {
            m_atual = Forma{};
            return false;
        }
    }
    // The vouchers already entered go to the validation as one text, [12][15] for numbers 12 and
    // 15, so that it can recognise a voucher used twice in the same payment, which the database
    // does not show yet.
    if (f.contraVale == QLatin1String("S")) {
        QString lista;
        for (const Forma &x : m_formas)
            if (x.CVA_CODIGO > 0)
                lista += QStringLiteral("[%1]").arg(x.CVA_CODIGO);
        const Ganchos &g = Ganchos::instancia();
        int numero = 0;
        if (!g.validarContraVale) {
            aviso(QStringLiteral("A validação de contra-vale não está disponível neste terminal."));
            m_atual = Forma{};
            return false;
        }
        // A positive answer without a positive number counts as a refusal too, since gravarForma
        // takes a CVA_CODIGO of 0 as a method without a voucher and would store no link to it.
        if (!g.validarContraVale(v, numero, lista) || numero <= 0) {
            m_atual = Forma{};
            return false;
        }
        f.CVA_CODIGO = numero;
        // Time and user are those of the moment the voucher was accepted; gravarForma writes them
        // later unchanged.
        f.CVA_RHORA = MDDatabase->DataHoraServidor();
        f.CVA_RUSUARIO = MDIdentity->sUSU_NOME;
    }
    // The list is kept in method-code order; equal codes keep their entry order.
    const auto pos = std::upper_bound(m_formas.begin(), m_formas.end(), f.codigo,
                                      [](int c, const Forma &x) { return c < x.codigo; });
    // The same order gives the methods their VCF_NUMFINA in gravar and their sequence on the
    // receipt.
    m_formas.insert(pos, f);
    m_total = m_total + v;
    m_atual = Forma{};
    return true;
}

// The customer and m_valor stay, so methods can be entered again for the same amount. Change and
// voucher need no reset here because FinalizarPagto works them out anew.
bool PagamentoCliente::CancelarFinalizadores()
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Cancela as formas de pagamento lançadas?"), false, 2))
        return false;
    m_formas.clear();
    m_total = Currency();
    return true;
}

// False covers refusals, a declined question and a failed write alike; m_naoGravado is true only
// after the failed write, which lets the caller tell it from the others.
bool PagamentoCliente::FinalizarPagto()
{
    m_naoGravado = false;
    if (m_cliente <= 0 || m_valor <= Currency() || m_nivel < 2)
        return false;
    if (r2(m_valor) > r2(m_total)) {
        aviso(QStringLiteral("Faltando: ") + simbolo() + (r2(m_valor) - r2(m_total)).format(QStringLiteral(" ###,##0.00")));
        return false;
    }
    // An attempt that was declined at the confirmation leaves its change or voucher in the
    // members, so each attempt starts from zero. The voucher number is cleared as well, because a
    // positive one triggers the printing at the end.
    m_troco = m_cvale = Currency();
    m_cvaCodigo = 0;
    QString resumo = QStringLiteral("Conta ok!");
    if (r2(m_total) > r2(m_valor)) {
        const Currency excesso = r2(m_total - m_valor);
        // The surplus goes wholly to one side: a voucher when no method has emiteCVale N, change
        // as soon as one has it. With 100.00 to pay and 120.00 entered, the 20.00 is either all
        // voucher or all change. The list cannot be empty here, because the total exceeds a
        // positive amount.
        const bool soVale = std::all_of(m_formas.begin(), m_formas.end(), [](const Forma &f) { return f.emiteCVale != QLatin1String("N"); });
        if (soVale) {
            m_cvale = excesso;
            resumo = QStringLiteral("Contra-Vale: ") + simbolo() + m_cvale.format(QStringLiteral(" ###,##0.00"));
        } else {
            m_troco = excesso;
            resumo = QStringLiteral("Troco: ") + simbolo() + m_troco.format(QStringLiteral(" ###,##0.00"));
        }
    }
    if (m_troco > Currency() && !MDVenda->PermitirTroco(m_troco, QStringLiteral("D")))
        return false;
    if (!Untfuncoes::Confirmar(resumo + QStringLiteral("\n\nConfirma pagamento?")))
        return false;
    // Asked after the user's confirmation and before anything is written; a false answer ends the
    // payment without setting m_naoGravado.
    if (!haContasAPagar())
        return false;
    if (!gravar()) {
        m_naoGravado = true;
        aviso(QStringLiteral("Não foi possível realizar o pagamento de cliente. Por favor, realize-o novamente."));
        return false;
    }
    // The payment is committed at this point, so neither a declined receipt nor one that fails to
    // print changes the result.
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja imprimir comprovante?")))
        imprimirComprovante();
    // The voucher issued for the surplus is printed without a question, whether or not the receipt
    // was wanted.
    if (m_cvaCodigo > 0)
        Untfuncoes::ImprimirContraVale(m_cvaCodigo, m_cvaHora, m_cvale, kOrigemContraValePagto);
    return true;
}

int PagamentoCliente::abrirConta()
{
    // A pre-payment opens the account in a transaction of its own, seen at once by the other
    // terminals; one opened meanwhile by another terminal is taken instead.
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    // Takes the open account with the lowest number, the same choice Cliente makes, so both settle
    // on the same account when there are several.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VCL_CONTROLE FROM VENDACLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI "
                                             "AND VCL_SITUACAO = 'A' ORDER BY VCL_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"CLI", m_cliente}})
        != TMDDatabase::rsOk)
        return 0;
    if (!ds->Eof())
        return int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    int conta = MDCounters->GerarControle(loja, QStringLiteral("VCL_CONTROLE"));
    // Another terminal may have taken the number first. A duplicate key asks the counter again,
    // passing 121 if 120 was taken; any other error gives up with 0, which gravar treats as
    // failure.
    while (conta > 0) {
        const quint8 r = MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) "
                                                                "VALUES (:LOJ, :VCL, :CLI, 'A')"),
                                                 3, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"VCL", conta}, {"CLI", m_cliente}});
        if (r == TMDDatabase::rsOk)
            return conta;
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0;
        conta = MDCounters->GerarControle(loja, QStringLiteral("VCL_CONTROLE"), conta + 1, true);
    }
    return 0;
}

// Returns the new voucher's number or 0, with the same retry on a duplicate key as abrirConta.
// Unlike the account, the voucher is inserted through ibtPrincipal, inside the transaction of
// gravar, so it stands or falls with the payment it comes from.
int PagamentoCliente::incluirContraVale(Currency valor, const QDateTime &hora)
{
    const int loja = MDIdentity->iLojaPadrao;
    int numero = MDCounters->GerarControle(loja, QStringLiteral("CVA_CODIGO"));
    while (numero > 0) {
        const quint8 r = MDDatabase->ExecutarSQL(
            QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_DATA, CVA_ABERTURA, CVA_PDV, CVA_HORA, CVA_USUARIO, "
                           "CVA_VALOR, CVA_SITUACAO, CVA_CODNOVO, CVA_RDATA, CVA_RABERTURA, CVA_RPDV, CVA_RHORA, CVA_RUSUARIO) "
                           "VALUES (:LOJ, :CVA, :DATA, :ABE, :PDV, :HORA, :USU, :VALOR, 'A', 0, NULL, 0, 0, NULL, '')"),
            0, TMDDatabase::ibtPrincipal,
            {{"LOJ", loja}, {"CVA", numero}, {"DATA", MDIdentity->dCAI_DATA}, {"ABE", MDIdentity->iCAI_ABERTURA},
             {"PDV", MDIdentity->iPDV_CODIGO}, {"HORA", hora.time()}, {"USU", MDIdentity->sUSU_NOME}, {"VALOR", valor}});
        if (r == TMDDatabase::rsOk)
            return numero;
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0;
        numero = MDCounters->GerarControle(loja, QStringLiteral("CVA_CODIGO"), numero + 1, true);
    }
    return 0;
}

bool PagamentoCliente::gravarForma(int conta, int numero, int n, const Forma &f, Currency valor)
{
    const int loja = MDIdentity->iLojaPadrao;
    const SqlParams p{{"LOJ", loja}, {"VCL", conta}, {"NUM", numero}, {"FINA", n}, {"FIN", f.codigo}, {"VALOR", valor}};
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCF_NUMFINA, "
                                               "FIN_CODIGO, VCF_VALOR) VALUES (:LOJ, :VCL, :NUM, :FINA, :FIN, :VALOR)"),
                                0, TMDDatabase::ibtPrincipal, p)
        != TMDDatabase::rsOk)
        return false;
    // A method without a voucher is complete after the first insert. With one, a second row under
    // the same account, payment and line number records which voucher was handed in, when and by
    // whom it was accepted.
    return f.CVA_CODIGO <= 0
        || MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO RELVENDACLIENTEPAGTOFINALCV (LOJ_CODIGO, VCL_CONTROLE, VCL_NUMPAGTO, "
                                                  "VCF_NUMFINA, CVA_CODIGO, CVA_RHORA, CVA_RUSUARIO) "
                                                  "VALUES (:LOJ, :VCL, :NUM, :FINA, :CVA, :HORA, :USU)"),
                                   0, TMDDatabase::ibtPrincipal,
                                   {{"LOJ", loja}, {"VCL", conta}, {"NUM", numero}, {"FINA", n}, {"CVA", f.CVA_CODIGO},
                                    {"HORA", f.CVA_RHORA}, {"USU", f.CVA_RUSUARIO}})
               == TMDDatabase::rsOk;
}

// Ties the payment to the voucher given out for its surplus; vouchers received as payment are
// recorded by gravarForma in another table.
bool PagamentoCliente::vincularContraVale(int conta, int numero, int cva)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO RELVENDACLIENTEPAGTOCVALE (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CVA_CODIGO) "
                                                  "VALUES (:LOJ, :VCL, :NUM, :CVA)"),
                                   0, TMDDatabase::ibtPrincipal,
                                   {{"LOJ", MDIdentity->iLojaPadrao}, {"VCL", conta}, {"NUM", numero}, {"CVA", cva}})
        == TMDDatabase::rsOk;
}

// Situation F takes the account out of the searches for situation A in Cliente and abrirConta, so
// a later payment in advance opens a new account.
bool PagamentoCliente::quitarConta(int conta)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACLIENTE SET VCL_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL"),
                                   0, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"VCL", conta}})
        == TMDDatabase::rsOk;
}

// Three results have to be told apart: 0 when there is no surplus to cover, the voucher's number
// when one was created, and -1 on failure, because the 0 that incluirContraVale returns on failure
// would read as no voucher needed. The time is set only when a voucher is due.
int PagamentoCliente::contraValeDoExcesso(QDateTime &hora)
{
    if (m_cvale <= Currency())
        return 0;
    hora = MDDatabase->DataHoraServidor();
    const int cva = incluirContraVale(m_cvale, hora);
    return cva > 0 ? cva : -1;
}

// The order matters: the account must exist before it can be locked, the lock comes before the
// balance is read, and the payment number before the rows that carry it. Every failure after the
// transaction begins returns without confirmar, so payment, method lines, closing and voucher are
// never confirmed in part.
bool PagamentoCliente::gravar()
{
    const int loja = MDIdentity->iLojaPadrao;
    // An account opened here remains even if the payment fails afterwards; m_conta keeps its
    // number, and the next attempt uses it instead of opening another.
    if (m_modo != QLatin1String("O") && m_conta <= 0)
        m_conta = abrirConta();
    if (m_conta <= 0)
        return false;
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    // The account is held while the payment is stored: a payment made meanwhile at another
    // terminal is seen below, and a debt is never paid twice over.
    if (!MDDatabase->TravaRegistro(QStringLiteral("VENDACLIENTE"), QStringLiteral("VCL_SITUACAO = VCL_SITUACAO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL"), false, TMDDatabase::ibtPrincipal,
                                   {{"LOJ", loja}, {"VCL", m_conta}}))
        return false;
    // Read through ibtPrincipal, the transaction that holds the lock. From here on this figure
    // decides the limit and the closing of the account, and it is the one the receipt shows.
    const std::optional<Currency> saldo = TMDContaCliente::SaldoCliente(loja, m_cliente, TMDDatabase::ibtPrincipal);
    if (!saldo)
        return false;
    // Repeats the limit of ValorPagar on the fresh balance: 80.00 accepted against -80.00 is
    // refused here if another terminal has paid 30.00 meanwhile and only -50.00 is left.
    if (m_modo == QLatin1String("O") && r2(m_valor) > r2(*saldo).abs()) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("PagamentoCliente"),
                                QStringLiteral("Pagamento recusado: o saldo da conta %1 mudou durante o pagamento.").arg(m_conta));
        return false;
    }
    m_saldo = *saldo;
    // The amount credited and the amount handed over are stored apart. For 100.00 paid with 120.00
    // and change, valor is 100.00, pago 120.00, troco 20.00 and contraVale 0.
    const int numero = TMDContaCliente::IncluirPagtoCliente(
        m_conta, MDIdentity->dCAI_DATA, {.valor = r2(m_valor), .pago = r2(m_total), .troco = r2(m_troco), .contraVale = r2(m_cvale)},
        TMDDatabase::ibtPrincipal);
    if (numero <= 0)
        return false;
    // Lines count from 1 in list order and hold the amounts as entered, so they add up to pago,
    // surplus included, and not to valor.
    int n = 0;
    for (const Forma &f : m_formas)
        if (!gravarForma(m_conta, numero, ++n, f, f.valor))
            return false;
    // The account closes only when debt and payment cancel out: -100.00 plus 100.00 closes it,
    // while -100.00 plus 60.00 leaves it open, and so does a resulting credit.
    if (r2(m_saldo + m_valor) == Currency() && !quitarConta(m_conta))
        return false;
    QDateTime hora;
    const int cva = contraValeDoExcesso(hora);
    if (cva < 0 || (cva > 0 && !vincularContraVale(m_conta, numero, cva)))
        return false;
    tr.confirmar();
    // Filled in only after confirmar, so a failed attempt leaves m_cvaCodigo at 0 and
    // FinalizarPagto has no voucher to print.
    m_numPagto = numero;
    m_cvaCodigo = cva;
    m_cvaHora = hora;
    return true;
}

// The setting picks one of two receipts, S the fiscal printer and anything else the text printer.
// Both read the payment from the members, so they have to run before LimparCliente or LimparValor.
void PagamentoCliente::imprimirComprovante() const
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_CTACLIENTEIMPPAGTOECF")).trimmed().toUpper() == QLatin1String("S"))
        imprimirComprovanteFiscal();
    else
        imprimirComprovante(QStringLiteral("PAGAMENTO DE CLIENTE"), 25);
}

// The text carries no line breaks. Each piece is fitted to whole printer lines, and the layout
// relies on AcertaTexto returning exactly the width asked for: at 48 columns that is 96 characters
// for the customer and 48 for each of the three amounts, 240 in all.
QString PagamentoCliente::textoComprovanteFiscal(int colunas) const
{
    using Untfuncoes::AcertaTexto;
    const auto linha = [colunas](const QString &rotulo, const QString &valor) {
        return AcertaTexto(AcertaTexto(rotulo, QLatin1Char('E'), 18) + QLatin1Char(' ') + AcertaTexto(valor, QLatin1Char('D'), 18),
                           QLatin1Char('E'), colunas);
    };
    return AcertaTexto(QStringLiteral("Ctrl: ") + QString::number(m_conta) + QStringLiteral(" Cliente: ") + QString::number(m_cliente)
                           + QLatin1Char(' ') + m_nome.trimmed(),
                       QLatin1Char('E'), 2 * colunas)
           + linha(QStringLiteral("Saldo Atual"), m_saldo.format(QStringLiteral("###,##0.00")))
           + linha(QStringLiteral("(+) Valor Pago"), m_valor.format(QStringLiteral("#####0.00")))
           + linha(QStringLiteral("Saldo Remanescente"), (m_saldo + m_valor).format(QStringLiteral("#####0.00")));
}

void PagamentoCliente::imprimirComprovanteFiscal() const
{
    const Ganchos &g = Ganchos::instancia();
    const Recurso recurso{true, QStringLiteral("O comprovante na impressora fiscal")};
    // The text cannot be laid out without the printer's width, so no answer from the hook ends the
    // receipt here; the stored payment is not affected.
    const std::optional<int> colunas = chamarOuAvisar(g.colunasECF, recurso);
    if (!colunas)
        return;
    // The two lists run in parallel: the amount at one position belongs to the method description
    // at the same position.
    QStringList valores, formas;
    for (const Forma &f : m_formas) {
        valores << f.valor.format(QStringLiteral("0.00"));
        formas << f.formaFiscal;
    }
    // The payment is already stored: a receipt the printer refused is told, and the payment stays.
    const std::optional<bool> emitido =
        chamarOuAvisar(g.recebimentoNaoFiscal, recurso, MDSettings->LerConfiguracao(QStringLiteral("CFG_CTACLIENTETOTALIZADORPAGTO")).trimmed(),
                       textoComprovanteFiscal(*colunas), valores, formas);
    // An empty result means the hook gave no answer, and that case is left to chamarOuAvisar; only
    // an explicit false is reported here.
    if (emitido && !*emitido)
        aviso(QStringLiteral("A impressora fiscal não emitiu o comprovante do pagamento."));
}

void PagamentoCliente::imprimirComprovante(const QString &titulo, int larguraRotulo) const
{
    using namespace CupomLayout;
    tImpressora imp;
    Untfuncoes::DadosImpressora(kRelPagtoCliente, imp);
    // Without a selected printer or a port the receipt is skipped silently, as the payment is
    // already stored.
    if (!imp.ImpressoraSelecionada || imp.Porta.isEmpty())
        return;
    ArquivoImpressao F;
    if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true))
        return;
    const int W = imp.TipoColuna == 1 ? 40 : 48;
    int linha = 0;
    // The store header opens the receipt on a thermal printer; on any other it is written at the
    // very end, after the cutter.
    if (termica(imp))
        Untfuncoes::CabecalhoCupom(F, linha, imp);
    const QDateTime agora = QDateTime::currentDateTime();
    nova(F, linha, QStringLiteral("PDV: ") + QString::number(MDIdentity->iPDV_CODIGO).rightJustified(2, QLatin1Char('0'))
                       + QStringLiteral(" ABER: ") + QString::number(MDIdentity->iCAI_ABERTURA) + QStringLiteral(" DT: ")
                       + data(MDIdentity->dCAI_DATA) + QStringLiteral(" HR: ") + agora.toString(QStringLiteral("HH:mm")));
    nova(F, linha, tracos(W));
    nova(F, linha, imp.AExpandido + centro(titulo, 24) + imp.DExpandido);
    nova(F, linha, tracos(W));
    nova(F, linha, QStringLiteral("Ctrl...: ") + dir(QString::number(m_conta), 6));
    // The name gets what the line has left: label, code and space take 9 + 6 + 1 = 16 columns,
    // which leaves 24 of 40 or 32 of 48.
    nova(F, linha, QStringLiteral("Cliente: ") + dir(QString::number(m_cliente), 6) + QLatin1Char(' ') + esq(m_nome, W - 16));
    nova(F, linha, QString());
    // M_saldo is still the balance before this payment, as gravar read it, so the remainder is
    // added up for the print: -100.00 and 60.00 paid give -40.00.
    nova(F, linha, esq(QStringLiteral("Saldo Atual"), 20) + QLatin1Char(' ') + dir(valor(m_saldo, "###,##0.00"), 18));
    // The expanded print is switched off on the same line, so it covers the amount alone and does
    // not run on into the lines below.
    nova(F, linha, esq(QStringLiteral("(+) Valor Pago"), larguraRotulo) + QLatin1Char(' ') + imp.AExpandido + dir(valor(m_valor, "#####0.00"), 9)
                       + imp.DExpandido);
    nova(F, linha, esq(QStringLiteral("Saldo Remanescente"), larguraRotulo) + QLatin1Char(' ') + imp.AExpandido
                       + dir(valor(m_saldo + m_valor, "#####0.00"), 9) + imp.DExpandido);
    nova(F, linha, tracos(W));
    nova(F, linha, QStringLiteral("FORMA DE PAGAMENTO        VALOR"));
    for (const Forma &f : m_formas)
        nova(F, linha, esq(f.nome, 20) + QLatin1Char(' ') + dir(valor(f.valor, "###,###,##0.00"), 10));
    nova(F, linha, brancos(20) + QLatin1Char(' ') + tracos(10));
    // This is the sum handed over and may exceed the amount paid; the line below explains the
    // difference, as in 120.00 with 20.00 change. At most one of the two lines appears, because
    // FinalizarPagto sets either m_troco or m_cvale.
    nova(F, linha, esq(QStringLiteral("TOTAL PAGO"), 20) + QLatin1Char(' ') + dir(valor(m_total, "###,###,##0.00"), 10));
    if (m_troco > Currency())
        nova(F, linha, esq(QStringLiteral("TROCO"), 16) + QLatin1Char(' ') + imp.AExpandido + dir(valor(m_troco, "###0.00"), 7)
                           + imp.DExpandido);
    if (m_cvale > Currency())
        nova(F, linha, esq(QStringLiteral("CONTRA-VALE"), 16) + QLatin1Char(' ') + imp.AExpandido + dir(valor(m_cvale, "###0.00"), 7)
                           + imp.DExpandido);
    Untfuncoes::RodapeCupom(F, linha, imp);
    // The blank lines move the paper on before the cut, as many as the profile's AjusteBobina
    // says; a profile without a cutter command gets neither.
    if (!imp.CMDGuilhotina.isEmpty()) {
        for (int i = 0; i < imp.AjusteBobina; ++i)
            nova(F, linha, QString());
        nova(F, linha, imp.CMDGuilhotina);
        nova(F, linha, QStringLiteral("."));
    }
    if (!termica(imp))
        Untfuncoes::CabecalhoCupom(F, linha, imp);
    Untfuncoes::FecharImpressao(F);
}
