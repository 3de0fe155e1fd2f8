#include "customers/PagamentoConvenio.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"

namespace {

Currency aCentavos(Currency v) { return Untfuncoes::Arredondar(v, 2); }
void avisoConvenio(const QString &texto, const QString &titulo = kAtencao) { Untfuncoes::Mensagem(titulo, texto); }

// valor x parte / todo to the cent, halves up, from the exact product (never a rounded share).
Currency proporcao(Currency valor, Currency parte, Currency todo)
{
    if (todo.raw() <= 0)
        return Currency();
    const __int128 num = __int128(valor.raw()) * parte.raw();
    const __int128 den = __int128(todo.raw()) * 100;
    const __int128 centavos = (num * 2 + (num < 0 ? -den : den)) / (den * 2);
    return Currency::fromRaw(qint64(centavos) * 100);
}

// The open accounts of the agreement's customers, for a sub-select.
const char *const kContasConvenio = "SELECT VC.VCL_CONTROLE FROM VENDACLIENTE VC JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO "
                                    "AND C.CLI_CODIGO = VC.CLI_CODIGO WHERE VC.LOJ_CODIGO = :LOJC AND VC.VCL_SITUACAO = 'A' "
                                    "AND C.CNV_CODIGO = :CNV";

} // namespace

bool PagamentoConvenio::Abrir()
{
    if (!permitir(QStringLiteral("frmPagtoConvenio")))
        return false;
    // The value to pay is never above the agreement's debt, whatever the store's account mode.
    m_modo = QStringLiteral("O");
    LimparCliente();
    return true;
}

std::optional<Currency> PagamentoConvenio::SaldoConvenio(int CNV_CODIGO, quint8 Componente)
{
    // The payments less the finished sales of every open account of the agreement: what its
    // accounts owe, with the sign turned.
    const std::optional<std::vector<Conta>> contas = Contas(CNV_CODIGO, Componente);
    if (!contas)
        return std::nullopt;
    Currency saldo;
    for (const Conta &c : *contas)
        saldo -= c.saldo;
    return saldo;
}

std::optional<std::vector<PagamentoConvenio::Conta>> PagamentoConvenio::Contas(int CNV_CODIGO, quint8 Componente)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT VC.CLI_CODIGO, VC.VCL_CONTROLE, "
                           "(SELECT COALESCE(SUM(V.VEN_VLRTOTAL), 0) FROM VENDA V WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO "
                           "AND V.VCL_CONTROLE = VC.VCL_CONTROLE AND V.VEN_SITUACAO = 'F') - "
                           "(SELECT COALESCE(SUM(VP.VCP_VALOR), 0) FROM VENDACLIENTEPAGTO VP WHERE VP.LOJ_CODIGO = VC.LOJ_CODIGO "
                           "AND VP.VCL_CONTROLE = VC.VCL_CONTROLE AND VP.VCP_CANCELADO = 'N') AS SALDO "
                           "FROM VENDACLIENTE VC JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                           "WHERE VC.LOJ_CODIGO = :LOJ AND VC.VCL_SITUACAO = 'A' AND C.CNV_CODIGO = :CNV "
                           "ORDER BY VC.LOJ_CODIGO, C.CNV_CODIGO, VC.CLI_CODIGO, VC.VCL_CONTROLE"),
            ds, Componente, {{"LOJ", MDIdentity->iLojaPadrao}, {"CNV", CNV_CODIGO}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Conta> contas;
    for (ds->First(); !ds->Eof(); ds->Next())
        contas.push_back({int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()),
                          int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger()),
                          ds->FieldByName(QStringLiteral("SALDO")).asCurrency()});
    return contas;
}

std::vector<PagamentoConvenio::Parte> PagamentoConvenio::Repartir(const std::vector<Conta> &contas,
                                                                 const TMDContaCliente::ValoresPagto &total)
{
    // Only accounts that owe are paid, each by its share of what they owe together; an account in
    // credit takes nothing, and the last debtor takes the rounding remainders, so no account is
    // ever paid more than it owes and the parts always add up to the payment.
    Currency devido;
    int devedoras = 0;
    for (const Conta &c : contas)
        if (c.saldo > Currency()) {
            devido += c.saldo;
            ++devedoras;
        }
    std::vector<Parte> partes;
    TMDContaCliente::ValoresPagto soma;
    for (const Conta &c : contas) {
        if (c.saldo <= Currency())
            continue;
        TMDContaCliente::ValoresPagto v;
        if (int(partes.size()) + 1 == devedoras) {
            v = {aCentavos(total.valor - soma.valor), aCentavos(total.pago - soma.pago), aCentavos(total.troco - soma.troco),
                 aCentavos(total.contraVale - soma.contraVale)};
        } else {
            v = {proporcao(total.valor, c.saldo, devido), proporcao(total.pago, c.saldo, devido),
                 proporcao(total.troco, c.saldo, devido), proporcao(total.contraVale, c.saldo, devido)};
            soma = {soma.valor + v.valor, soma.pago + v.pago, soma.troco + v.troco, soma.contraVale + v.contraVale};
        }
        partes.push_back({c, v});
    }
    return partes;
}

bool PagamentoConvenio::Cliente(const QString &texto)
{
    LimparCliente();
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok) {
        avisoConvenio(QStringLiteral("Código inválido."));
        return false;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CNV_CODIGO, CNV_NOME FROM CADCONVENIO WHERE LOJ_CODIGO = :LOJ AND CNV_CODIGO = :CNV"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CNV", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->Eof()) {
        avisoConvenio(QStringLiteral("Convênio não cadastrado."), QStringLiteral("AVISO"));
        return false;
    }
    const QString nome = ds->FieldByName(QStringLiteral("CNV_NOME")).asString();
    const std::optional<Currency> saldo = SaldoConvenio(codigo);
    if (!saldo)
        return false;
    if (*saldo > Currency()) {
        avisoConvenio(QStringLiteral("Convênio sem pendência."));
        return false;
    }
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDA WHERE LOJ_CODIGO = :LOJ AND VEN_SITUACAO IN ('A', 'E') "
                                             "AND VCL_CONTROLE IN (")
                                  + QString::fromLatin1(kContasConvenio) + QStringLiteral(")"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"LOJC", MDIdentity->iLojaPadrao}, {"CNV", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->Eof()) {
        avisoConvenio(QStringLiteral("Existe venda em aberto com transferência de cliente deste convênio. "), QStringLiteral("AVISO"));
        return false;
    }
    m_cliente = codigo;
    m_nome = nome;
    m_saldo = *saldo;
    return true;
}

bool PagamentoConvenio::haContasAPagar()
{
    const std::optional<std::vector<Conta>> contas = Contas(m_cliente);
    return contas && !contas->empty();
}

bool PagamentoConvenio::gravar()
{
    const int loja = MDIdentity->iLojaPadrao;
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    // Every open account of the agreement is held while the payment is stored: a payment made
    // meanwhile at another terminal (into the agreement or one of its customers) is seen below,
    // and the agreement's debt is never paid twice over.
    if (!MDDatabase->TravaRegistro(QStringLiteral("VENDACLIENTE"), QStringLiteral("VCL_SITUACAO = VCL_SITUACAO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND VCL_CONTROLE IN (") + QString::fromLatin1(kContasConvenio)
                                       + QStringLiteral(")"),
                                   false, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"LOJC", loja}, {"CNV", m_cliente}}))
        return false;
    const std::optional<Currency> saldo = SaldoConvenio(m_cliente, TMDDatabase::ibtPrincipal);
    const std::optional<std::vector<Conta>> contas = Contas(m_cliente, TMDDatabase::ibtPrincipal);
    if (!saldo || !contas || contas->empty())
        return false;
    if (!aCentavos(*saldo).isNegative() || aCentavos(m_valor) > aCentavos(*saldo).abs()) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("PagamentoConvenio"),
                                QStringLiteral("Pagamento recusado: o saldo do convênio %1 mudou durante o pagamento.").arg(m_cliente));
        return false;
    }
    m_saldo = *saldo;
    const std::vector<Parte> partes = Repartir(*contas, {aCentavos(m_valor), aCentavos(m_total), aCentavos(m_troco), aCentavos(m_cvale)});
    if (partes.empty())
        return false;
    QDateTime hora;
    const int cva = contraValeDoExcesso(hora);
    if (cva < 0)
        return false;
    int numero = 0;
    for (const Parte &p : partes) {
        const int vcl = p.conta.VCL_CONTROLE;
        numero = TMDContaCliente::IncluirPagtoCliente(vcl, MDIdentity->dCAI_DATA, p.valores, TMDDatabase::ibtPrincipal);
        if (numero <= 0)
            return false;
        // What the account received is spread over the methods handed over, in their proportion;
        // the last method takes the remainder.
        Currency posto;
        int n = 0;
        for (size_t i = 0; i < m_formas.size(); ++i) {
            const Currency v = i + 1 == m_formas.size() ? p.valores.pago - posto : proporcao(m_formas[i].valor, p.valores.pago, m_total);
            posto += v;
            if (v > Currency() && !gravarForma(vcl, numero, ++n, m_formas[i], v))
                return false;
        }
        // An account closes when what it received covers its own debt, not whenever the payment
        // reaches the agreement's balance: an account in credit lowers that balance, and closing
        // the debtors then would drop the rest of their debts (closed accounts count no more)
        // while the credit stayed, the agreement owing less than its customers spent.
        if (aCentavos(p.conta.saldo - p.valores.valor) <= Currency() && !quitarConta(vcl))
            return false;
        if (cva > 0 && !vincularContraVale(vcl, numero, cva))
            return false;
        m_conta = vcl;
    }
    tr.confirmar();
    m_numPagto = numero;
    m_cvaCodigo = cva;
    m_cvaHora = hora;
    return true;
}

void PagamentoConvenio::imprimirComprovante() const
{
    PagamentoCliente::imprimirComprovante(QStringLiteral("PAGAMENTO DE CONVENIO"), 20);
}
